#pragma once
// The rhythm strip pages of the report: for every beat the reviewer marked for printing, one strip per
// event kind it stands for, collected in nineteen passes by event code, three strips to a page. A
// tachycardia or bradycardia episode that began at the end of an artefact zone stands for the first
// beat after it.
#include "ecganalysis/report/ReportStrip.h"
#include "platform/core/PageSink.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace zeph::ecganalysis {

// The nineteen passes in their order; the first six print when the extreme-value section is chosen,
// the others with the rhythm section.
inline constexpr std::array<std::uint8_t, 19> kStripPassCodes = {17, 18, 19, 20, 21, 22, 11, 10, 9, 98,
                                                                 67, 85, 86, 84, 81, 82, 83, 33, 164};
inline constexpr int kExtremePasses = 6;
inline constexpr int kStripsPerPage = 3;

// Where a strip stands: from the event's beat R on (starting 8 mm before the beat ahead of R, so that R
// and its RR interval are printed), or centred on R.
enum class StripPlacement { FromBeat, Centred };

// How the strip of one event code is printed.
struct StripKind {
  std::uint8_t code = 0;
  BilingualText name;
  int speed = 25;            // mm/s
  int valueOffset = 0;       // where the event record with the length lies, from R; 0: no length
  bool valueInSamples = false;  // the record's value counts samples (else seconds)
  StripPlacement placement = StripPlacement::FromBeat;
};

// The kind of a pass code; nullptr for a code no pass prints.
const StripKind* StripKindOf(std::uint8_t code);

// The strip of the beat at R for the event code: name, speed, length, placement, time and heart rate.
ReportStrip StripForBeat(const ReportContext& context, const ReportRecord& record, std::int64_t r, const StripKind& kind);

// The heart rate after the beat at R: the mean of the (at most ten) RR intervals that follow it, as
// trunc(60 / (mean x 1/128 s)); "-" when no beat follows.
QString HeartRateAfter(const ReportRecord& record, std::int64_t r);

// Every strip of the chosen passes, in the order they print; a tachycardia or bradycardia strip from
// the sample its episode began on.
std::vector<ReportStrip> CollectReportStrips(const ReportContext& context, const ReportRecord& record,
                                             bool extremes, bool rhythm);

// One page of one to three strips, both channels of each on one grid; false when the page could not
// be begun or put out.
bool PrintStripPage(platform::PageSink& sink, ReportContext& context, const ReportRecord& record,
                    std::span<const ReportStrip> strips);

}  // namespace zeph::ecganalysis
