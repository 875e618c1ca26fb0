#pragma once
// The record's clock: every time the analysis shows or prints as "h:mm:ss" (a time of day, or the
// time a stretch of the record takes) comes from a sample count at 128 samples a second. Lengths in
// seconds or milliseconds (episodes, pauses, RR intervals, zones) count 7.8 ms a sample instead
// (kMsPerSample): they are measured and stored that way.
#include <QString>

#include <cstdint>
#include <vector>

namespace zeph::ecganalysis {

inline constexpr std::int64_t kClockSamplesPerSecond = 128;

// Clock time of the record's first sample.
struct RecordStart {
  int Hour = 0;
  int Minute = 0;
};

struct ClockTime {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
};

// The time of day of a sample: the record's start plus the whole seconds the sample lies after it.
ClockTime RecordClock(std::int64_t sample, RecordStart start);
// The same as "h:mm:ss" (the hour without a leading zero).
QString RecordClockText(std::int64_t sample, RecordStart start);
// "h:mm:ss" of the time `samples` take on the record's clock.
QString RecordSpanText(std::int64_t samples);
// "h:mm:ss" of hours, minutes and seconds.
QString HmsText(int hours, int minutes, int seconds);
// The first sample at which the clock reads `seconds` after the record's start.
constexpr std::int64_t ClockSampleOf(std::int64_t seconds) { return seconds * kClockSamplesPerSecond; }

// The night band of a record of `length` samples: twelve hours on the record's clock from 19:59 of
// the start day (a negative start when the record starts later), each end at most the record's length.
struct NightSpan {
  std::int32_t start = 0, end = 0;
};
NightSpan NightSpanOf(RecordStart start, std::int32_t length);

// Every full hour the clock reads within a record of `length` samples (the start included when it is a
// full hour), at the column of its first sample (`samplesPerColumn` samples a column), with the hour.
struct HourTick {
  int x = 0;
  int hour = 0;
};
std::vector<HourTick> HourTicks(std::int64_t length, std::uint32_t samplesPerColumn, int startHour, int startMinute);

}  // namespace zeph::ecganalysis
