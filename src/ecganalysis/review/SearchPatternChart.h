#pragma once
// The search-pattern chart of the search's detail panel: the slope template of the last similar-beat
// search between its two tolerance lines (red), and the record's slopes from 2 W before the event the
// strip stepped to (blue), so that a reviewer sees how each found beat fits the pattern.
#include "ecganalysis/review/SimilarSearch.h"
#include "platform/core/Canvas.h"

#include <QColor>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

namespace zeph::ecganalysis {

inline constexpr int kPatternChartPoints = 54;

// One line of the chart: x runs 0, 1, ... along the template.
struct PatternSeries {
  QColor color;
  std::vector<QPoint> points;
};

struct SearchPatternChart {
  PatternSeries Series12{QColor(255, 0, 0), {}};  // template point + tolerance
  PatternSeries Series13{QColor(255, 0, 0), {}};  // template point - tolerance
  PatternSeries Series14{QColor(0, 0, 255), {}};  // the searched channel's slopes from s - 2 W
};

// True when a forward step with this row key shows the pattern beside the event: every key but the
// extreme values' and the print marks'.
bool StepShowsPattern(std::uint8_t rowKey);

// The three series anew for the event at sample `s`. The template lines hold the points the search
// compared (the slopes of the picked stretch, at most kPatternChartPoints); the record's line holds
// the kPatternChartPoints slopes from s - 2 W on that lie inside the record.
void FillPatternChart(SearchPatternChart& chart, const SimilarSearch& search, std::int64_t s, int w);

// The three lines over the plot, the points spread over its width and the values over its height.
void DrawPatternChart(platform::Canvas& canvas, const QRect& plot, const SearchPatternChart& chart);

}  // namespace zeph::ecganalysis
