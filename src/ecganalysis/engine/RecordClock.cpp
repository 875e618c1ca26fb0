/*
 * Turns sample counts into clock readings at 128 samples a second: times of day from the record's
 * start, elapsed spans, the twelve-hour night band, and the hour ticks over overview columns.
 * Partial seconds are always truncated.
 */
#include "ecganalysis/engine/RecordClock.h"

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

// Adds the colon and pads single digits, so 7 becomes ":07".
QString TwoDigits(int value) { return (value < 10 ? QStringLiteral(":0") : QStringLiteral(":")) + QString::number(value); }

}  // namespace

ClockTime RecordClock(std::int64_t sample, RecordStart start) {
  // Negative samples read as the start, and sample 300 is 2 whole seconds.
  const std::int64_t seconds = std::max<std::int64_t>(sample, 0) / kClockSamplesPerSecond;
  const std::int64_t sinceMidnight = (start.Hour * 60LL + start.Minute) * 60 + seconds;
  // Wraps past midnight: a 23:30 start plus 3600 s reads 0:30:00.
  return {static_cast<int>(sinceMidnight / 3600 % 24), static_cast<int>(sinceMidnight / 60 % 60),
          static_cast<int>(sinceMidnight % 60)};
}

QString HmsText(int hours, int minutes, int seconds) {
  return QString::number(hours) + TwoDigits(minutes) + TwoDigits(seconds);
}

QString RecordClockText(std::int64_t sample, RecordStart start) {
  const ClockTime t = RecordClock(sample, start);
  return HmsText(t.hour, t.minute, t.second);
}

QString RecordSpanText(std::int64_t samples) {
  const std::int64_t seconds = std::max<std::int64_t>(samples, 0) / kClockSamplesPerSecond;
  // Hours are not wrapped, so a 25-hour span reads 25:00:00.
  return HmsText(static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

NightSpan NightSpanOf(RecordStart start, std::int32_t length) {
  // For a start at 8:30 this is 11 h and 29 min, 41340 s to 19:59. A later start makes it
  // negative.
  const std::int64_t secondsToEvening = (19LL - start.Hour) * 3600 + (59LL - start.Minute) * 60;
  const std::int64_t night = ClockSampleOf(secondsToEvening);
  // Only the upper bound is clamped, so a negative start stays negative.
  return {static_cast<std::int32_t>(std::min<std::int64_t>(night, length)),
          static_cast<std::int32_t>(std::min<std::int64_t>(night + ClockSampleOf(12 * 3600), length))};
}

std::vector<HourTick> HourTicks(std::int64_t length, std::uint32_t samplesPerColumn, int startHour, int startMinute) {
  std::vector<HourTick> ticks;
  const std::uint32_t perColumn = std::max<std::uint32_t>(1, samplesPerColumn);
  // Minutes to the next full hour: 15 for a start at :45, and 0 for a start on the hour.
  for (std::int64_t minutes = (60 - startMinute % 60) % 60;; minutes += 60) {
    const std::int64_t sample = ClockSampleOf(minutes * 60);
    if (sample >= length) break;
    ticks.push_back({static_cast<int>(sample / perColumn), RecordClock(sample, {startHour, startMinute}).hour});
  }
  return ticks;
}

}  // namespace zeph::ecganalysis
