#pragma once
// The arithmetic of the main timer's duties, free of widgets so that tests can drive it tick by tick.
#include <QDateTime>

#include <array>
#include <cstdint>
#include <ctime>

namespace zeph::shell {

// The six clock bytes sent to a recorder: seconds, minutes, hours in BCD, day and month as plain
// numbers, and the year code, the BCD of (year + 48) modulo 256 (= year - 2000 for 2000..2099).
std::array<std::uint8_t, 6> setTimeBytes(const QDateTime& when);

// The broken-down local time of the C library.
std::tm brokenDownTime(const QDateTime& when);

// The C library's standard date text without its line end: "Tue May  7 14:09:05 2013" (always
// English names, whatever the locale).
QString standardDateText(const std::tm& when);

// One tick of the notice countdown. Subtracts the interval while more than it remains; returns true
// on the tick that ends a running countdown (and sets it to 0). A countdown of 0 never ends.
bool noticeCountdownTick(std::int32_t& hideMs, int intervalMs);

// One tick of a breath-threshold settle count: counts up while below 40; true on the tick where it
// reaches 39, which happens once per movement of the threshold bar (the bar sets the count to 0).
bool thresholdSettleTick(std::int16_t& ticks);

}  // namespace zeph::shell
