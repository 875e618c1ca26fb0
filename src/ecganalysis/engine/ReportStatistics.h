#pragma once
// The statistics of an analysed record that the printed report and the event search read: counts,
// the eight extreme values and twelve episode statistics, collected by one scan of the mark stream.
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/engine/RecordClock.h"

#include <QString>

#include <array>
#include <cstdint>

namespace zeph::ecganalysis {

struct ExtremeValue {
  std::int32_t Position = 0;
  std::int32_t Value = 0;  // bpm, or ms for the RR extremes
  QString Time;
};

struct EpisodeStatistics {
  std::int32_t Count = 0;
  std::int32_t LongestSeconds = 0;
  std::int32_t LongestHr = 0;
  QString LongestTime;
  std::int32_t ExtremeHr = 0;
  QString ExtremeTime;
  QString ExtremeSeconds;  // whole seconds, as LongestSeconds
  std::int64_t PerHour = 0;      // the count an hour of the record (PerHourAverage)
  std::int16_t MaxPerHour = 0;   // the largest count in one clock hour (ClockHourOf)
  int MaxPerHourClockHour = 0;   // that clock hour, 0..23 (the first of equal ones); read while MaxPerHour > 0
};

struct ReportStatistics {
  QString StartTime, EndTime, Duration, PacedTime;
  std::int32_t NnCount = 0, PmCount = 0, PacedSamples = 0, ArtefactCount = 0;
  std::int32_t MeanHr = 0;  // bpm over the intervals between beats (MeanHeartRate); 0 without an interval
  ExtremeValue MaxSinusHr, MinSinusHr, MinSinusRr, MaxSinusRr, MaxHr, MinHr, MinRr, MaxRr;
  EpisodeStatistics Bradycardia, Tachycardia, Pause, Ves, VTachycardia, VCouplet, VTriplet, VBigeminy, VTrigeminy,
      VQuadrigeminy, Sves, STachycardia;

  // The twelve episode kinds in their fixed order.
  std::array<EpisodeStatistics*, 12> Episodes();
};

struct HeartRateExtremes {
  std::uint16_t Max = 0, Min = 0, SinusMax = 0, SinusMin = 0;
};

void ResetReportStatistics(ReportStatistics& stats);
// One scan of the mark stream from W to N - W. The mean heart rate takes every interval between two
// consecutive beats but the one across an artefact zone; the hourly maxima count every clock hour,
// the record's first and last, partly recorded ones with what they hold.
void CollectReportStatistics(ReportStatistics& stats, MarkSpan marks, int w, RecordStart start,
                             HeartRateExtremes heartRates);
// Where the rate of a span that runs `length` samples to a beat ends.
enum class SpanEnd {
  ClosingBeat,     // on that beat: a series' span, from its first extra beat to its last
  LastBeatBefore,  // on the last beat before it: a tachycardia's or bradycardia's, which that beat ended
};
// Mean heart rate (bpm) of the RR intervals of the span that opens at `start` (its first beat, or the end
// of an artefact zone) and ends where `end` says: its intervals over its samples, at 7.8 ms a sample,
// truncated. A span kept at 65535 samples ends on its last beat inside. 0 without a beat.
std::int32_t MeanHrOfSpan(MarkSpan marks, std::int64_t start, std::uint16_t length, SpanEnd end);
// The mean heart rate (bpm, to the nearest) of `intervals` RR intervals that take `samples` samples
// together at 7.8 ms a sample, as every RR interval: the beats over the time they span; 0 without one.
std::int32_t MeanHeartRate(std::int64_t intervals, std::int64_t samples);
// The clock hour a sample lies in, counted from the one the record starts in: a record starting at
// 9:30 has 9:30 to 9:59 in hour 0 and 10:00 to 10:59 in hour 1, on the record's clock.
std::int64_t ClockHourOf(std::int64_t sample, RecordStart start);
// Events per hour of a record of `samples` samples: the count over the record's length in hours on its
// clock (128 samples a second), rounded to the nearest whole number (halves up); 0 for no samples.
std::int64_t PerHourAverage(std::int64_t count, std::int64_t samples);
// The text of a sample offset on the record's clock: mode 0 the time it takes (RecordSpanText), mode 1
// the time of day (RecordClockText).
QString ClockText(std::int64_t sample, int mode, RecordStart start);

}  // namespace zeph::ecganalysis
