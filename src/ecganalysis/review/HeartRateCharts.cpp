/*
 * Draws the heart-rate trend and the RR charts on a platform Canvas, using PixelOf to map the
 * trend's rates and the histogram's bar heights to pixels. TrendAxisRange is worked out from the
 * per-column rates and then passed to DrawTrend. RrScatterPairs turns the mark stream into
 * interval pairs, which DrawRrScatter places through ScatterDot. Each public drawing function
 * restores the canvas pen it found.
 */
#include "ecganalysis/review/HeartRateCharts.h"

#include "ecganalysis/engine/MarkStreamCodes.h"

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

void DrawLine(platform::Canvas& canvas, const QRect& plot, QPoint from, QPoint to) {
  // Points off the axis range are cut at the plot's top and bottom edges.
  const int top = plot.top(), bottom = plot.top() + plot.height() - 1;
  from.setY(std::clamp(from.y(), top, bottom));
  to.setY(std::clamp(to.y(), top, bottom));
  canvas.MoveTo(from.x(), from.y());
  canvas.LineTo(to.x(), to.y());
}

// A line through the columns that have a rate; a column without one (its highest rate 0) breaks it.
void DrawSeries(platform::Canvas& canvas, const QRect& plot, const RhythmState& rhythm,
                const std::vector<std::uint8_t>& values, int columns, const TrendAxis& axis, QColor colour) {
  canvas.pen.color = colour;
  const int count = std::min<int>({columns, static_cast<int>(values.size()), static_cast<int>(rhythm.HrColumnMax.size())});
  // Column c lies at c * width / columns, so with 300 columns on 600 pixels column 150 sits 300
  // pixels in.
  auto x = [&](int c) { return plot.left() + static_cast<int>(static_cast<std::int64_t>(c) * plot.width() / std::max(columns, 1)); };
  for (int c = 1; c < count; ++c) {
    // The gap test uses the highest rate even for the mean and lowest series, so all three lines
    // break at the same columns.
    if (rhythm.HrColumnMax[c - 1] == 0 || rhythm.HrColumnMax[c] == 0) continue;
    DrawLine(canvas, plot, QPoint(x(c - 1), PixelOf(plot, axis, values[c - 1])), QPoint(x(c), PixelOf(plot, axis, values[c])));
  }
}

}  // namespace

int PixelOf(const QRect& plot, const TrendAxis& axis, int value) {
  // A span of at least 1 keeps the division defined when minimum equals maximum.
  const int span = std::max(1, axis.maximum - axis.minimum);
  const int bottom = plot.top() + plot.height() - 1;
  // Top 10, height 101 and axis 50..150: value 100 gives 110 - 50 * 100 / 100 = 60.
  return bottom - static_cast<int>(static_cast<std::int64_t>(value - axis.minimum) * (plot.height() - 1) / span);
}

TrendAxis TrendAxisRange(const RhythmState& rhythm, int columns) {
  // maximum starts at 1 and minimum is set one below it, so the axis spans at least one unit
  // before the lowest rates pull it down.
  TrendAxis axis{0, 1};
  const int count = std::min<int>(columns, static_cast<int>(rhythm.HrColumnMax.size()));
  for (int c = 0; c < count; ++c) axis.maximum = std::max<int>(axis.maximum, rhythm.HrColumnMax[c]);
  axis.minimum = axis.maximum - 1;
  const int lows = std::min<int>(columns, static_cast<int>(rhythm.HrColumnMin.size()));
  for (int c = 0; c < lows; ++c) axis.minimum = std::min<int>(axis.minimum, rhythm.HrColumnMin[c]);
  return axis;
}

void DrawTrend(platform::Canvas& canvas, const QRect& plot, const RhythmState& rhythm, int columns,
               const TrendLines& lines, const TrendAxis& axis, int cursorX) {
  const platform::Pen savedPen = canvas.pen;
  // A default pen, so a width or mode left by the caller does not reach the lines.
  canvas.pen = platform::Pen{};
  if (lines.highest) DrawSeries(canvas, plot, rhythm, rhythm.HrColumnMax, columns, axis, QColor(255, 0, 0));
  if (lines.lowest) DrawSeries(canvas, plot, rhythm, rhythm.HrColumnMin, columns, axis, QColor(0, 0, 255));
  if (lines.mean) DrawSeries(canvas, plot, rhythm, rhythm.HrColumnMean, columns, axis, QColor(0, 128, 0));
  if (cursorX != 0) {
    // Xor drawing lets the same line drawn again at the same x erase the cursor.
    canvas.pen = platform::Pen{QColor(255, 255, 0), 1, platform::PenStyle::Solid, platform::PenMode::Xor};
    canvas.MoveTo(plot.left() + cursorX, plot.top() + 1);
    canvas.LineTo(plot.left() + cursorX, plot.top() + plot.height() - 1);
  }
  canvas.pen = savedPen;
}

std::int64_t TrendClickPosition(int offsetX, int plotWidth, int columns, std::uint32_t samplesPerRowPixel) {
  // offsetX is clamped to 0..plotWidth. Width 500, 1000 columns and offsetX 250 give column 500,
  // hence 500 * samplesPerRowPixel.
  const std::int64_t column = static_cast<std::int64_t>(std::clamp(offsetX, 0, std::max(plotWidth, 1))) * columns /
                              std::max(plotWidth, 1);
  return column * samplesPerRowPixel;
}

void DrawRrHistogram(platform::Canvas& canvas, const QRect& plot, const std::array<std::uint16_t, 2000>& histogram) {
  const platform::Pen savedPen = canvas.pen;
  // At least 1, so an all-zero histogram still gives PixelOf a valid axis.
  const int largest = std::max<int>(1, *std::max_element(histogram.begin(), histogram.end()));
  const TrendAxis axis{0, largest};
  canvas.pen = platform::Pen{QColor(255, 0, 0)};
  const int bottom = plot.top() + plot.height() - 1;
  for (int ms = 0; ms < kRrAxisMs; ++ms) {
    if (histogram[ms] == 0) continue;
    const int x = plot.left() + static_cast<int>(static_cast<std::int64_t>(ms) * plot.width() / kRrAxisMs);
    canvas.MoveTo(x, PixelOf(plot, axis, histogram[ms]));
    canvas.LineTo(x, bottom + 1);
  }
  canvas.font.setPointSize(6);
  canvas.fontColor = QColor(255, 0, 0);
  const auto savedStyle = canvas.brush.style;
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.TextOut(plot.left() + 5, plot.top() + 3, QStringLiteral("RR"));
  canvas.TextOut(plot.left() + plot.width() - 3 * 6, plot.top() + plot.height() - 10, QStringLiteral("[ms]"));
  canvas.brush.style = savedStyle;
  canvas.pen = savedPen;
}

std::vector<RrPair> RrScatterPairs(const std::vector<std::uint8_t>& marks) {
  std::vector<RrPair> pairs;
  std::int64_t lastBeat = 0;
  int previous = 0;
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(marks.size()); ++i) {
    if (!IsBeatCode(marks[i])) continue;
    // The first beat is measured from sample 0 and paired with a previous interval of 0. The
    // product is capped at INT32_MAX before the conversion to int.
    const auto interval = static_cast<int>(std::min<double>((i - lastBeat) * kMsPerSample, INT32_MAX));
    pairs.push_back({interval, previous});
    previous = interval;
    lastBeat = i;
  }
  return pairs;
}

std::optional<QPoint> ScatterDot(const RrPair& pair, const QRect& plot) {
  // Pairs with either interval at 2000 ms or more lie off the axes and get no dot.
  if (pair.intervalMs >= kRrAxisMs || pair.previousMs >= kRrAxisMs) return std::nullopt;
  const double xScale = static_cast<double>(plot.width() - 1) / kRrAxisMs;
  const double yScale = static_cast<double>(plot.height() - 1) / kRrAxisMs;
  // Width 201 gives (201 - 1) / 2000 = 0.1 pixel per ms, so 1000 ms lands 100 pixels right of the
  // left edge.
  return QPoint(plot.left() + static_cast<int>(pair.intervalMs * xScale),
                plot.top() + plot.height() - 1 - static_cast<int>(pair.previousMs * yScale));
}

void DrawRrScatter(platform::Canvas& canvas, const QRect& plot, const std::vector<RrPair>& pairs) {
  const platform::Pen savedPen = canvas.pen;
  canvas.pen = platform::Pen{QColor(0xA6, 0xCA, 0xF0)};  // sky blue
  for (const RrPair& pair : pairs) {
    if (const auto dot = ScatterDot(pair, plot)) {
      canvas.MoveTo(dot->x(), dot->y());
      // Each dot is a MoveTo and a LineTo one pixel down and to the right.
      canvas.LineTo(dot->x() + 1, dot->y() + 1);
    }
  }
  // The diagonal of equal intervals is drawn over the dots.
  canvas.pen.color = QColor(0xC0, 0xDC, 0xC0);
  canvas.MoveTo(plot.left(), plot.top() + plot.height() - 1);
  // From the bottom-left corner to the top-right one, where both intervals are equal.
  canvas.LineTo(plot.left() + plot.width() - 1, plot.top());
  canvas.pen = savedPen;
}

}  // namespace zeph::ecganalysis
