#pragma once
// The three charts of the rhythm overview page: the heart-rate trend of the whole record, the RR
// histogram and the RR scatter plot (each RR interval against the one before it). The caller frames
// the chart's rectangle; the axes' texts stand outside it.
#include "ecganalysis/engine/RecordClock.h"
#include "ecganalysis/report/ReportFrame.h"
#include "ecganalysis/report/ReportRecord.h"

#include <array>
#include <vector>

namespace zeph::ecganalysis {

// The full hours of the record's clock along a time axis of `bins` bins, at the bin where each begins;
// the axis's left end, where the start hour stands, gets none.
std::vector<HourTick> AxisHourTicks(const RecordStart& start, std::int64_t samplesPerBin, int bins);

// Grid step of the histogram's count axis: a fifth of the top count, lowered to the next of 20000,
// 10000, 5000, 1000, 500, 250 or 100 below it; at least 1.
int HistogramGridStep(int top);

// Heart-rate trend bins: per bin the highest, the lowest and the mean of the 10-beat heart rates that
// fell into it (the mean 0 where none did).
struct HrTrendBins {
  std::vector<std::uint8_t> max, min, avg;
  std::int64_t samplesPerBin = 1;  // at least 1, also for a record shorter than the bins

  // Whether a rate was measured in the bin (its lowest rate starts at 255, its highest at 0).
  bool HasRate(std::size_t bin) const { return bin < min.size() && bin < max.size() && min[bin] <= max[bin]; }
};

// Rates further apart than this (three seconds at 7.8 ms a sample) are not joined by the trend's line:
// the gap holds no measured rate (the first ten beats, an artefact zone and the ten beats after it).
inline constexpr std::int64_t kTrendJoinSamples = 385;

// Mode 1: the mean heart rate of the trend bins (bpm per dot, one bin per dot across the chart) on a
// 0..255 bpm scale. The line joins the bins that hold a rate and breaks where none was measured; a
// rate standing alone is a dot.
void DrawHeartRateTrend(platform::PageCanvas& canvas, const ReportContext& context, const HrTrendBins& trend,
                        const ReportRect& chart);
// Mode 2: the RR intervals 0..1999 ms, one column per dot. Without intervals no count axis is drawn.
void DrawRrHistogram(platform::PageCanvas& canvas, const ReportContext& context,
                     const std::array<std::uint16_t, 2000>& histogram, const ReportRect& chart);
// Mode 3: each RR interval (0..2000 ms) against the one before it. The first beat of the record has
// no interval and the second only the first one, so the plot starts at the third beat.
void DrawRrScatter(platform::PageCanvas& canvas, const ReportContext& context, const ReportRecord& record,
                   const ReportRect& chart);

}  // namespace zeph::ecganalysis
