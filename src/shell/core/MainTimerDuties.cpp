/*
 * Turns a date and time into the recorder's clock bytes, a C broken-down time and its standard
 * text, and runs the main timer's per-tick counters. Apart from the counter passed by reference,
 * each function holds no state, so the caller keeps the counters between ticks.
 */
#include "shell/core/MainTimerDuties.h"

#include "recorder/formats/Bcd.h"

namespace zeph::shell {

using zeph::recorder::toPackedBcd;

std::array<std::uint8_t, 6> setTimeBytes(const QDateTime& when) {
  const QTime time = when.time();
  const QDate date = when.date();
  return {toPackedBcd(time.second()),
          toPackedBcd(time.minute()),
          toPackedBcd(time.hour()),
          static_cast<std::uint8_t>(date.day()),
          static_cast<std::uint8_t>(date.month()),
          toPackedBcd((date.year() + 48) % 256)};
}

std::tm brokenDownTime(const QDateTime& when) {
  std::tm result{};
  const QDate date = when.date();
  const QTime time = when.time();
  result.tm_sec = time.second();
  result.tm_min = time.minute();
  result.tm_hour = time.hour();
  result.tm_mday = date.day();
  result.tm_mon = date.month() - 1;
  result.tm_year = date.year() - 1900;
  // Qt numbers Monday 1 to Sunday 7; modulo 7 turns Sunday into 0, as tm_wday counts.
  result.tm_wday = date.dayOfWeek() % 7;
  result.tm_yday = date.dayOfYear() - 1;
  result.tm_isdst = -1;
  return result;
}

QString standardDateText(const std::tm& when) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Clamping keeps the name tables indexed in range even for a hand-filled tm.
  const int weekday = std::clamp(when.tm_wday, 0, 6);
  const int month = std::clamp(when.tm_mon, 0, 11);
  return QString::asprintf("%s %s%3d %.2d:%.2d:%.2d %d", kDays[weekday], kMonths[month], when.tm_mday,
                           when.tm_hour, when.tm_min, when.tm_sec, when.tm_year + 1900);
}

bool noticeCountdownTick(std::int32_t& hideMs, int intervalMs) {
  if (intervalMs < hideMs) hideMs -= intervalMs;
  // For 250 ms at 100 ms a tick: the first tick leaves 150 and gives false; the second leaves 50,
  // which the interval covers, so it sets 0 and gives true.
  if (hideMs != 0 && intervalMs >= hideMs) {
    hideMs = 0;
    return true;
  }
  return false;
}

bool thresholdSettleTick(std::int16_t& ticks) {
  // The count stops at 40, so 39 is reached once per reset; counting from 0, that is on the 39th
  // tick.
  if (ticks < 40) ++ticks;
  return ticks == 39;
}

}  // namespace zeph::shell
