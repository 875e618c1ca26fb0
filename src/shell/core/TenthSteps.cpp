/*
 * Steps a limit by whole tenths and formats it with one decimal.
 */
#include "shell/core/TenthSteps.h"

#include <algorithm>
#include <cmath>

namespace zeph::shell {

float stepTenth(float value, bool up, TenthRange range) {
  const double nearest = std::isfinite(value) ? std::round(static_cast<double>(value) * 10.0) : range.minTenths;
  // Bounding to one past each end keeps the int cast defined for huge values. For example, 7.0
  // stepped down in kPauseRange gives 70, bounded to 51, minus one is 50, so 5.0.
  const double clampedNearest = std::clamp(nearest, static_cast<double>(range.minTenths) - 1.0,
                                           static_cast<double>(range.maxTenths) + 1.0);
  const int tenths = std::clamp(static_cast<int>(clampedNearest) + (up ? 1 : -1), range.minTenths, range.maxTenths);
  return static_cast<float>(tenths / 10.0);
}

QString oneDecimal(float value) { return QString::number(static_cast<double>(value), 'f', 1); }

}  // namespace zeph::shell
