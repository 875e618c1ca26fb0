/*
 * Builds and draws the chart of the last similarity search: its slope template widened both ways
 * by the tolerance, laid over the record's slopes around an event. FillPatternChart must run
 * before DrawPatternChart, which puts all three series on one shared value axis and spreads them
 * over the plot's width.
 */
#include "ecganalysis/review/SearchPatternChart.h"

#include "ecganalysis/review/HeartRateCharts.h"
#include "ecganalysis/review/OverviewRows.h"

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

// From the lowest to the highest value of the three lines, one slope unit of room at each end.
TrendAxis ValueRange(const SearchPatternChart& chart) {
  int low = INT32_MAX, high = INT32_MIN;
  for (const PatternSeries* series : {&chart.Series12, &chart.Series13, &chart.Series14})
    for (const QPoint& p : series->points) {
      low = std::min(low, p.y());
      high = std::max(high, p.y());
    }
  // Without any points, low stays above high and the axis falls back to 0..255.
  if (low > high) return {0, 255};
  // Values from 100 to 140 give the axis 99..141.
  return {low - 1, high + 1};
}

void DrawLine(platform::Canvas& canvas, const QRect& plot, const TrendAxis& axis, const PatternSeries& series) {
  canvas.pen = platform::Pen{series.color};
  auto at = [&](const QPoint& p) {
    // The divisor is one less than the point count, so x 0 lands on the plot's left edge and x 53
    // on its right edge.
    return QPoint(plot.left() + p.x() * (plot.width() - 1) / (kPatternChartPoints - 1), PixelOf(plot, axis, p.y()));
  };
  for (std::size_t i = 0; i < series.points.size(); ++i) {
    const QPoint to = at(series.points[i]);
    // The line starts at its first point; the points are neighbours, x one apart.
    if (i == 0) canvas.MoveTo(to.x(), to.y());
    else canvas.LineTo(to.x(), to.y());
  }
}

}  // namespace

bool StepShowsPattern(std::uint8_t rowKey) { return rowKey != kKeyExtremes && rowKey != kKeyPrintMarks; }

void FillPatternChart(SearchPatternChart& chart, const SimilarSearch& search, std::int64_t s, int w) {
  for (PatternSeries* series : {&chart.Series12, &chart.Series13, &chart.Series14}) series->points.clear();
  // The red lines stop at the compared length, so a short pattern draws them shorter than the blue
  // line.
  const int compared = std::min(search.TemplateLength, kPatternChartPoints);
  for (int k = 0; k < compared; ++k) {
    const int point = search.SearchSlopePattern[static_cast<std::size_t>(k)];
    chart.Series12.points.emplace_back(k, point + search.SearchTolerance);
    chart.Series13.points.emplace_back(k, point - search.SearchTolerance);
  }
  const auto& slopes = search.SlopeBuffer;
  for (int k = 0; k < kPatternChartPoints; ++k) {
    // The record's slopes start 2 W before the event. Indices outside the buffer are skipped, so
    // the blue line can have fewer than 54 points.
    const std::int64_t i = s - 2 * static_cast<std::int64_t>(w) + k;
    if (i >= 0 && i < static_cast<std::int64_t>(slopes.size())) chart.Series14.points.emplace_back(k, slopes[static_cast<std::size_t>(i)]);
  }
}

void DrawPatternChart(platform::Canvas& canvas, const QRect& plot, const SearchPatternChart& chart) {
  const platform::Pen savedPen = canvas.pen;
  const TrendAxis axis = ValueRange(chart);
  for (const PatternSeries* series : {&chart.Series12, &chart.Series13, &chart.Series14}) DrawLine(canvas, plot, axis, *series);
  canvas.pen = savedPen;
}

}  // namespace zeph::ecganalysis
