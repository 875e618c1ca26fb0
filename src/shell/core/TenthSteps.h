#pragma once
// Limits edited in steps of a tenth (the pause and ST-level limits): stepped on whole tenths so that
// ten steps never drift (no 1.2999999), and shown with one decimal ("1.5", "1.0").
#include <QString>

namespace zeph::shell {

struct TenthRange {
  int minTenths;
  int maxTenths;
};
inline constexpr TenthRange kPauseRange{10, 50};    // 1.0 to 5.0 s
inline constexpr TenthRange kStLevelRange{5, 30};   // 0.5 to 3.0 mm

// The value one tenth up or down, on the nearest whole tenth and kept inside the range.
float stepTenth(float value, bool up, TenthRange range);

// One decimal in the C locale: 1.5 -> "1.5", 1 -> "1.0".
QString oneDecimal(float value);

}  // namespace zeph::shell
