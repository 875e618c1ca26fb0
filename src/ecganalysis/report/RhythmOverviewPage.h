#pragma once
// The rhythm overview page: the heart-rate trend of the whole record, the RR histogram, the RR scatter
// plot and a table of 22 rows that shows along the record's time axis where each kind of event lies.
#include "ecganalysis/report/ReportCharts.h"
#include "ecganalysis/report/ReportFrame.h"
#include "ecganalysis/report/ReportRecord.h"
#include "platform/core/PageSink.h"

#include <array>
#include <vector>

namespace zeph::ecganalysis {

inline constexpr int kOverviewRows = 22;  // the 21 overview rows of the analysis and the time axis
inline constexpr int kOverviewPrintRow = 20;
inline constexpr int kOverviewTimeRow = 21;

// The 10-beat heart rate (bpm, at most 255) after every beat, from the tenth interval on and again
// from the tenth interval after an artefact zone, into `bins` bins across the record.
HrTrendBins ComputeHrTrendBins(const ReportRecord& record, int bins);

// Which bins of each table row hold an event, by the beat it belongs to or, for a tachycardia or
// bradycardia episode, the sample it began on; as many bins as the row's strip is wide.
struct EventDensity {
  std::int64_t samplesPerBin = 1;
  std::array<std::vector<bool>, kOverviewRows> rows;
};

EventDensity CountEventDensity(const ReportRecord& record, int bins);

// The page; false when it could not be begun or put out.
bool PrintRhythmOverviewPage(platform::PageSink& sink, ReportContext& context, const ReportRecord& record);

}  // namespace zeph::ecganalysis
