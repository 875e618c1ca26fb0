#pragma once
// The three charts of the rhythm overview page: the heart-rate trend of the whole record, the RR
// histogram and the RR scatter plot (each RR interval against the one before it). The caller frames
// the chart's rectangle; the axes' texts stand outside it.
#include "ecganalysis/core/ReportFrame.h"
#include "ecganalysis/core/ReportRecord.h"

#include <array>
#include <vector>

namespace zeph::ecganalysis {

// Hours from the record's start of a trend or density bin, at 7.8 ms a sample.
int HoursOfBin(std::int64_t samplesPerBin, std::int64_t bin);
// The clock hour `hours` after the record's start hour.
int ClockHour(const RecordStart& start, int hours);

// Grid step of the histogram's count axis: a fifth of the top count, lowered to the next of 20000,
// 10000, 5000, 1000, 500, 250 or 100 below it; at least 1.
int HistogramGridStep(int top);

// Mode 1: the trend `data` (bpm per dot, one bin per dot across the chart) on a 0..255 bpm scale.
void DrawHeartRateTrend(platform::PageCanvas& canvas, const ReportContext& context, const std::vector<std::uint8_t>& data,
                        std::int64_t samplesPerBin, const ReportRect& chart);
// Mode 2: the RR intervals 0..1999 ms, one column per dot. Without intervals no count axis is drawn.
void DrawRrHistogram(platform::PageCanvas& canvas, const ReportContext& context,
                     const std::array<std::uint16_t, 2000>& histogram, const ReportRect& chart);
// Mode 3: each RR interval (0..2000 ms) against the one before it. The first beat of the record has
// no interval and the second only the first one, so the plot starts at the third beat.
void DrawRrScatter(platform::PageCanvas& canvas, const ReportContext& context, const ReportRecord& record,
                   const ReportRect& chart);

}  // namespace zeph::ecganalysis
