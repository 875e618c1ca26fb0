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
  QString ExtremeSeconds;
  std::int16_t MaxPerHour = 0;
  QString PerHourText;  // "ср." + the count per hour of the record (PerHourAverage) + "/ч"
  QString MaxPerHourText;
};

struct ReportStatistics {
  QString StartTime, EndTime, Duration, PacedTime;
  std::int32_t NnCount = 0, PmCount = 0, PacedSamples = 0, ArtefactCount = 0;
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
void CollectReportStatistics(ReportStatistics& stats, MarkSpan marks, int w, RecordStart start,
                             HeartRateExtremes heartRates);
// Mean heart rate (bpm) of the beats in the span; 0 without a beat.
std::int32_t MeanHrOfSpan(MarkSpan marks, std::int64_t start, std::uint16_t length);
// Events per hour of a record of `samples` samples: the count over the record's length in hours on its
// clock (128 samples a second), rounded to the nearest whole number (halves up); 0 for no samples.
std::int64_t PerHourAverage(std::int64_t count, std::int64_t samples);
// The text of a sample offset on the record's clock: mode 0 the time it takes (RecordSpanText), mode 1
// the time of day (RecordClockText).
QString ClockText(std::int64_t sample, int mode, RecordStart start);

}  // namespace zeph::ecganalysis
