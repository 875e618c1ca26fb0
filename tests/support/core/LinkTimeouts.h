#pragma once
// The read limits the tests give the recorder link: generous per byte, so that a loaded test machine
// never turns a late reply of the simulated recorder into a failure or a repeated command.
#include "platform/core/SerialPort.h"

namespace zeph::test {

inline constexpr zeph::platform::ReadTimeouts kTestTimeouts{300, 100, 0};

}  // namespace zeph::test
