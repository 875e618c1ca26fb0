#pragma once
// One printed ECG strip of the report: a channel's trace on its band with the 1 mV calibration pulse;
// above the first channel the event's time, heart rate, name, speed and gain; on the second channel
// the beat letters, the RR and heart-rate figures between the beats and the event mark.
#include "ecganalysis/report/ReportFrame.h"
#include "ecganalysis/report/ReportRecord.h"

#include <span>

namespace zeph::ecganalysis {

struct ReportStrip {
  QString HrText;     // heart rate at the event, bpm, or "-"
  QString EventName;
  QString TimeText;   // clock time of the event's beat
  std::int32_t EventValue = 0;   // length in whole seconds printed with the strip, 0 for none
  std::int32_t StartSample = 0;  // first sample of the strip in the channels and the mark stream
  std::int32_t Gain = 5;         // mm/mV
  std::int32_t Speed = 25;       // mm/s
  std::int32_t MarkIndex = 0;    // sample of the strip where the event mark stands
};

enum class StripChannel { First, Second };

// Draws one channel of the strip inside `band`: `samples` are the channel's samples from the strip's
// StartSample on (fewer than a full strip at the record's end: the trace ends there).
void DrawEcgStripPrinted(platform::PageCanvas& canvas, const ReportContext& context, const ReportRecord& record,
                         std::span<const std::uint8_t> samples, const ReportStrip& strip, StripChannel channel,
                         const ReportRect& band);

// The heart-rate text of an RR interval of `samples` samples: trunc(60000 / (samples x 7.8)), "-" for
// no interval.
QString StripHeartRateText(std::int64_t samples);

}  // namespace zeph::ecganalysis
