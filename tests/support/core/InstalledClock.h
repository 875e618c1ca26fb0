#pragma once
// A fake clock that is the program's clock for its lifetime: the real clock comes back when it goes,
// whatever the test's assertions did.
#include "platform/core/Clock.h"

namespace zeph::test {

class InstalledClock : public zeph::platform::FakeClock {
 public:
  explicit InstalledClock(QDateTime start = QDateTime(QDate(2013, 5, 7), QTime(14, 9, 5)), std::uint32_t ticks = 0)
      : FakeClock(start, ticks) {
    zeph::platform::setClock(this);
  }
  ~InstalledClock() override { zeph::platform::setClock(nullptr); }
  InstalledClock(const InstalledClock&) = delete;
  InstalledClock& operator=(const InstalledClock&) = delete;
};

}  // namespace zeph::test
