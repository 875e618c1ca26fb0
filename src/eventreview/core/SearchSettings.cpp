/*
 * Fits a level template around a clicked position and charts it. FindLevelTemplate centres the
 * template on whichever level extreme lies nearer the position and copies the levels around that
 * centre. TemplateChartPoints turns the record and the template into three series: the record, its
 * samples inside the template in red, and the lower and upper tolerance bands. DrawLineChart
 * scales any such series onto a framed canvas.
 */
#include "eventreview/core/SearchSettings.h"

#include <algorithm>

namespace zeph::eventreview {

namespace {

const QColor kBlue(0, 0, 0xFF), kRed(0xFF, 0, 0), kGreen(0, 0x80, 0), kBlack(0, 0, 0);

int LevelAt(std::span<const std::uint8_t> ld, std::int64_t i) {
  // Reads outside the record give 128, so windows near either end still have values.
  return i >= 0 && i < static_cast<std::int64_t>(ld.size()) ? ld[static_cast<std::size_t>(i)] : 128;
}

}  // namespace

LevelTemplate FindLevelTemplate(std::span<const std::uint8_t> ld, std::int64_t at) {
  // The strict comparisons keep the first maximum and the first minimum on ties.
  std::int64_t maxAt = at - kTemplateHalf, minAt = at - kTemplateHalf;
  for (std::int64_t j = at - kTemplateHalf; j < at + kTemplateHalf; ++j) {
    if (LevelAt(ld, j) > LevelAt(ld, maxAt)) maxAt = j;
    if (LevelAt(ld, j) < LevelAt(ld, minAt)) minAt = j;
  }
  // The distances are kept in one byte, as the settings panel always has.
  const auto distance = [at](std::int64_t p) { return static_cast<std::uint8_t>(p > at ? p - at : at - p); };
  LevelTemplate t;
  // The nearer extreme becomes the centre; at equal distance the maximum wins.
  t.centre = distance(maxAt) <= distance(minAt) ? maxAt : minAt;
  for (int i = 0; i < kTemplateLength; ++i) t.values[i] = LevelAt(ld, t.centre - kTemplateHalf + i);
  return t;
}

TemplateChart TemplateChartPoints(std::span<const std::uint8_t> ld, const LevelTemplate& templ, int up, int dn) {
  TemplateChart chart;
  const std::int64_t c = templ.centre, n = static_cast<std::int64_t>(ld.size());
  const auto inRecord = [n](std::int64_t i) { return i >= 0 && i < n; };
  int t = 0;
  // The chart covers 120 samples, c - 60 to c + 59; the two samples exactly at c ± kTemplateHalf
  // fall in neither branch and are skipped.
  for (std::int64_t x = c - 60; x < c + 60; ++x) {
    if (x < c - kTemplateHalf || x > c + kTemplateHalf) {
      if (inRecord(x)) chart.series1.push_back({x, LevelAt(ld, x), kBlue});
    } else if (x > c - kTemplateHalf && x < c + kTemplateHalf) {
      // Inside the template the record is read one sample earlier, at x - 1.
      if (inRecord(x - 1)) chart.series1.push_back({x, LevelAt(ld, x - 1), kRed});
      // t walks the template's values in step with x; the green band lies dn below them and the
      // black band up above them.
      chart.series2.push_back({x, templ.values[t] - dn, kGreen});
      chart.series3.push_back({x, templ.values[t] + up, kBlack});
      ++t;
    }
  }
  return chart;
}

void DrawLineChart(zeph::platform::Canvas& canvas, const std::vector<std::vector<ChartPoint>>& series,
                   std::int64_t xFirst, std::int64_t xLast) {
  canvas.Clear(Qt::white);
  canvas.pen = {QColor(0x80, 0x80, 0x80), 1, zeph::platform::PenStyle::Solid, zeph::platform::PenMode::Copy};
  canvas.brush = {Qt::white, zeph::platform::BrushStyle::Clear};
  canvas.Rectangle(0, 0, canvas.width(), canvas.height());
  // The span is at least 1, so equal x bounds don't divide by zero.
  const std::int64_t span = std::max<std::int64_t>(xLast - xFirst, 1);
  const int w = canvas.width() - 3, h = canvas.height() - 3;
  const auto at = [&](const ChartPoint& p) {
    // x maps linearly onto the inner width, and y is clamped to 0..255 and flipped: with xFirst 0,
    // span 100 and width 103, x 50 goes to pixel 51, while y 255 goes to row 1 and y 0 to row 1 +
    // h.
    return QPoint(1 + static_cast<int>((p.x - xFirst) * w / span), 1 + h - std::clamp(p.y, 0, 255) * h / 255);
  };
  for (const std::vector<ChartPoint>& points : series) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      const QPoint to = at(points[i]);
      canvas.pen.color = points[i].color;
      // Each series starts with MoveTo, so consecutive series are not joined.
      if (i == 0) {
        canvas.MoveTo(to.x(), to.y());
        canvas.SetPixel(to.x(), to.y(), points[i].color);
      } else {
        canvas.LineTo(to.x(), to.y());
        canvas.SetPixel(to.x(), to.y(), points[i].color);
      }
    }
  }
}

}  // namespace zeph::eventreview
