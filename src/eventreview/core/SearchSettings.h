#pragma once
// GR1's search settings: the level template of the beat under the cursor, cut from the level
// differences around their largest or smallest value near the click, and the chart that shows it
// with its tolerance band; the tolerances and the similarity factor from their scroll bars.
#include "eventreview/core/SimilarBeats.h"
#include "platform/core/Canvas.h"

#include <QColor>

#include <cstdint>
#include <span>
#include <vector>

namespace zeph::eventreview {

struct LevelTemplate {
  std::int64_t centre = 0;  // LevelTemplateCentre
  std::array<int, kTemplateLength> values{};
};

// Around `at` (P + w): the first largest and the first smallest difference of [at - 15, at + 15);
// the template centres on the nearer of the two (the largest on a tie). Differences outside the
// record read as 128, no difference.
LevelTemplate FindLevelTemplate(std::span<const std::uint8_t> levelDiff, std::int64_t at);

struct ChartPoint {
  std::int64_t x = 0;
  int y = 0;
  QColor color;
};
struct TemplateChart {
  std::vector<ChartPoint> series1, series2, series3;  // the differences, the lower and the upper edge
};

// The 120 samples around the centre: blue differences outside the template, red ones (shifted one
// sample) beside the template's green lower and black upper edge inside it. Samples outside the
// record get no point.
TemplateChart TemplateChartPoints(std::span<const std::uint8_t> levelDiff, const LevelTemplate& templ, int upLimit,
                                  int dnLimit);

// Draws series as lines on a white chart whose left axis runs from 0 (bottom) to 255 (top) and whose
// bottom axis runs from xFirst to xLast; a segment takes the colour of the point it ends at.
void DrawLineChart(zeph::platform::Canvas& canvas, const std::vector<std::vector<ChartPoint>>& series, std::int64_t xFirst,
                   std::int64_t xLast);

// The upper tolerance is 30 less the position of its (upward-growing) scroll bar.
inline constexpr int kToleranceMax = 30;
inline int UpLimitOf(int scrollPosition) { return kToleranceMax - scrollPosition; }

}  // namespace zeph::eventreview
