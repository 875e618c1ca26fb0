/*
 * Builds ChartModel values from per-second stress trends or ECG captures and paints them with
 * QPainter. drawChart takes its plot rectangle from chartPlotArea, which reserves room for the
 * title, the legend and the axis labels; chartAxisLabels and chartValueAt use the same layout, so
 * labels and positions match the drawing for the same area and font. Line series are drawn as one
 * joined path, and range bars are filled from points[i].y() down to lows[i]. Each trend builder
 * leaves out seconds or values held at 0 by its own rule, so a missing sample adds no point
 * instead of a drop to zero.
 */
#include "online/stress/StressCharts.h"

#include "online/stress/StressTexts.h"
#include "shell/core/Language.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zeph::online {

namespace {

const QColor kBrowserCanvas(196, 199, 217);
const QColor kStLevelColour(128, 0, 255);
const QColor kStSlopeColour(0, 255, 64);

ChartSeries line(const QString& title, const QColor& colour) { return {title, colour, ChartSeries::Kind::Line, {}, {}}; }

ChartSeries pressureBars(const QString& title, const QColor& colour) {
  return {title, colour, ChartSeries::Kind::RangeBar, {}, {}};
}

// Both pressures at 0 mean no reading and add no bar; otherwise the larger value is the top, so
// 80/120 still draws from 80 to 120. points and lows grow together, keeping index i paired.
void addBar(ChartSeries& bars, double x, int systolic, int diastolic) {
  if (systolic == 0 && diastolic == 0) return;
  bars.points.emplace_back(x, std::max(systolic, diastolic));
  bars.lows.push_back(std::min(systolic, diastolic));
}

// A second's ST level and slope; a level of 0.0 and a slope of -10.0 are the trends' "none".
void addStPoints(ChartSeries& level, ChartSeries& slope, int second, float levelValue, float slopeValue) {
  // Level and slope are filtered separately, so either can be drawn without the other.
  if (levelValue != 0.0f) level.points.emplace_back(second, levelValue);
  if (slopeValue != SecondTrends::kNoSlope) slope.points.emplace_back(second, slopeValue);
}

// The legend row is reserved and drawn only when legend is on and at least one series has a title;
// the untitled single-series summary charts and ecgChart get no legend row.
bool titled(const ChartModel& chart) {
  return chart.legend && std::any_of(chart.series.begin(), chart.series.end(), [](const ChartSeries& s) { return !s.title.isEmpty(); });
}

QString xLabelOf(const ChartModel& chart, double x) {
  // With no xLabel function, the rounded value goes through minutesAxisLabel, so 240 reads 4 and
  // 250 stays 250.
  return chart.xLabel ? chart.xLabel(x) : minutesAxisLabel(QString::number(std::llround(x)));
}

QPen pen(const ChartModel& chart, const QColor& colour) {
  QPen p(colour);
  p.setWidthF(chart.lineWidth);
  // A width of 0 or less makes the pen cosmetic, so its width stays in device pixels whatever the
  // painter's scale.
  p.setCosmetic(chart.lineWidth <= 0);
  return p;
}

void drawLegend(QPainter& painter, const QRectF& row, const ChartModel& chart) {
  const QFontMetricsF fm(painter.font());
  double x = row.left() + fm.averageCharWidth();
  for (const ChartSeries& s : chart.series) {
    if (s.title.isEmpty()) continue;
    // Each titled series gets a square swatch 0.7 of the ascent tall and then its title, laid out
    // left to right with two average characters between entries; nothing wraps when the row is too
    // short.
    const double box = fm.ascent() * 0.7;
    painter.fillRect(QRectF(x, row.center().y() - box / 2, box, box), s.color);
    x += box + fm.averageCharWidth() * 0.5;
    painter.setPen(chart.ink);
    painter.drawText(QPointF(x, row.center().y() + fm.ascent() / 2 - fm.descent() / 2), s.title);
    x += fm.horizontalAdvance(s.title) + fm.averageCharWidth() * 2;
  }
}

// The smallest stride of 1, 2, 5, 10, 20, 50 ... steps that puts labels `room` apart when one step
// spans `stepLength`.
long long labelStride(double stepLength, double room) {
  // Written as !(x > 0) so that NaN, as well as zero or negative lengths, falls back to a stride
  // of 1.
  if (!(stepLength > 0)) return 1;
  for (long long decade = 1; decade < 1000000; decade *= 10) {
    for (long long m : {1, 2, 5}) {
      // With steps 4 px long and room 15: 1 × 4 and 2 × 4 fall short, and 5 × 4 = 20 reaches it,
      // so the stride is 5.
      if (static_cast<double>(m * decade) * stepLength >= room) return m * decade;
    }
  }
  // The largest stride tried is 5 × 100000; beyond that, 1000000 is returned.
  return 1000000;
}

// The values from `from` to `to` at `step`, every `stride`-th counted from 0.
std::vector<double> labelledValues(double from, double to, double step, long long stride) {
  std::vector<double> values;
  if (!(step > 0)) return values;
  // The 1e-9 slack keeps `to` when repeated adding of step lands just below it.
  for (double v = from; v <= to + 1e-9; v += step) {
    // The index is v/step rounded, so from -5 with step 1 and stride 2 labels -4, -2, 0, 2, 4; -5
    // is skipped because -5 % 2 is -1.
    if (std::llround(v / step) % stride == 0) values.push_back(v);
  }
  return values;
}

void drawAxes(QPainter& painter, const QRectF& area, const QRectF& plot, const ChartModel& chart) {
  const QFontMetricsF fm(painter.font());
  painter.setPen(pen(chart, chart.ink));
  painter.drawRect(plot);
  if (chart.xStep > 0) {
    for (double x = chart.xMin; x <= chart.xMax + 1e-9; x += chart.xStep) {
      const double px = plot.left() + (x - chart.xMin) / (chart.xMax - chart.xMin) * plot.width();
      // Ticks go at every step; only the labels are thinned by stride.
      painter.drawLine(QPointF(px, plot.bottom()), QPointF(px, plot.bottom() + fm.height() * 0.2));
    }
  }
  // Labels are computed from area and font just as chartAxisLabels reports them to other callers,
  // so text drawn and text reported match.
  for (const AxisLabel& label : chartAxisLabels(area, chart, painter.font())) {
    painter.drawText(QPointF(label.box.left(), label.box.top() + fm.ascent()), label.text);
  }
}

void drawSeries(QPainter& painter, const QRectF& plot, const ChartModel& chart) {
  painter.save();
  // The clip cuts anything outside the plot frame, and restore removes the clip and the brush
  // change afterwards.
  painter.setClipRect(plot);
  auto xAt = [&](double x) { return plot.left() + (x - chart.xMin) / (chart.xMax - chart.xMin) * plot.width(); };
  auto yAt = [&](double y) { return plot.bottom() - (y - chart.yMin) / (chart.yMax - chart.yMin) * plot.height(); };
  // Bars are three x units wide but never narrower than 1/300 of the plot: 600 px over 1800 units
  // would give 1 px, so the floor makes it 2 px.
  const double barWidth = std::max(plot.width() / (chart.xMax - chart.xMin) * 3.0, plot.width() / 300.0);
  for (const ChartSeries& s : chart.series) {
    if (s.kind == ChartSeries::Kind::RangeBar) {
      // Only indexes present in both points and lows are drawn.
      for (std::size_t i = 0; i < s.points.size() && i < s.lows.size(); ++i) {
        const double x = xAt(s.points[i].x());
        painter.fillRect(QRectF(QPointF(x - barWidth / 2, yAt(s.points[i].y())), QPointF(x + barWidth / 2, yAt(s.lows[i]))), s.color);
      }
      continue;
    }
    // An empty line series draws nothing.
    if (s.points.empty()) continue;
    QPainterPath path(QPointF(xAt(s.points.front().x()), yAt(s.points.front().y())));
    for (std::size_t i = 1; i < s.points.size(); ++i) path.lineTo(xAt(s.points[i].x()), yAt(s.points[i].y()));
    painter.setPen(pen(chart, s.color));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
  painter.restore();
}

}  // namespace

QString minutesAxisLabel(const QString& label) {
  static const char* const kSeconds[] = {"120", "240", "360", "480", "600", "720", "840"};
  for (int i = 0; i < 7; ++i) {
    // Maps the second counts 120 to 840 to minutes 2 to 14, so "360" becomes "6"; any other text,
    // such as "60" or "900", is returned unchanged.
    if (label == QLatin1String(kSeconds[i])) return QString::number(2 * (i + 1));
  }
  return label;
}

QRectF chartPlotArea(const QRectF& area, const ChartModel& chart, const QFont& font) {
  const QFontMetricsF fm(font);
  // Half a line of margin, plus one line for the title and one for the legend when each is shown.
  double top = area.top() + fm.height() * 0.5;
  if (!chart.title.isEmpty()) top += fm.height();
  if (titled(chart)) top += fm.height();
  double labelWidth = 0;
  // Every y step is measured, not only the labelled ones, so the left margin does not depend on
  // the stride.
  if (chart.yStep > 0) {
    for (double y = chart.yMin; y <= chart.yMax + 1e-9; y += chart.yStep) {
      labelWidth = std::max(labelWidth, fm.horizontalAdvance(QString::number(y, 'g', 6)));
    }
  }
  // Room for the value labels, and for half of the first time label; at the right for half of the last
  // time label and a character more: a text drawn at a fractional scale (1.5x) can run a little wider
  // than its measure.
  const double left = area.left() + std::max(labelWidth + fm.averageCharWidth() * 1.5, fm.averageCharWidth() * 3);
  // Only the label at xMax is measured for the right margin; with no x step there are no time
  // labels to allow for.
  const double lastLabel = chart.xStep > 0 ? fm.horizontalAdvance(xLabelOf(chart, chart.xMax)) : 0;
  const double right = area.right() - std::max(fm.averageCharWidth() * 2, lastLabel / 2 + fm.averageCharWidth());
  // 1.4 lines under the plot hold the 0.2-line ticks and the time labels.
  const double bottom = area.bottom() - fm.height() * 1.4;
  // The plot is kept at least 1 unit wide and high, so a very small area never yields an inverted
  // rectangle.
  return QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
}

std::vector<AxisLabel> chartAxisLabels(const QRectF& area, const ChartModel& chart, const QFont& font) {
  const QFontMetricsF fm(font);
  const QRectF plot = chartPlotArea(area, chart, font);
  std::vector<AxisLabel> labels;
  // A zero yStep, as in ecgChart, or an empty range gives no value labels.
  if (chart.yStep > 0 && chart.yMax > chart.yMin) {
    const double stepLength = chart.yStep / (chart.yMax - chart.yMin) * plot.height();
    for (double y : labelledValues(chart.yMin, chart.yMax, chart.yStep, labelStride(stepLength, fm.height()))) {
      const QString text = QString::number(y, 'g', 6);
      const double width = fm.horizontalAdvance(text);
      const double middle = plot.bottom() - (y - chart.yMin) / (chart.yMax - chart.yMin) * plot.height();
      // Each value label ends half a character left of the plot and is centred on its value.
      labels.push_back({text, QRectF(plot.left() - width - fm.averageCharWidth() * 0.5, middle - fm.height() / 2, width, fm.height())});
    }
  }
  if (chart.xStep > 0 && chart.xMax > chart.xMin) {
    double widest = 0;
    for (double x = chart.xMin; x <= chart.xMax + 1e-9; x += chart.xStep) widest = std::max(widest, fm.horizontalAdvance(xLabelOf(chart, x)));
    const double stepLength = chart.xStep / (chart.xMax - chart.xMin) * plot.width();
    // The stride uses the widest time label plus one character, so kept labels never touch.
    const long long stride = labelStride(stepLength, widest + fm.averageCharWidth());
    for (double x : labelledValues(chart.xMin, chart.xMax, chart.xStep, stride)) {
      const QString text = xLabelOf(chart, x);
      const double width = fm.horizontalAdvance(text);
      const double px = plot.left() + (x - chart.xMin) / (chart.xMax - chart.xMin) * plot.width();
      // Centred under its tick, but kept inside the chart at its ends, half a character from its edges.
      const double inset = fm.averageCharWidth() / 2;
      const double left =
          std::clamp(px - width / 2, area.left() + inset, std::max(area.left() + inset, area.right() - width - inset));
      const QRectF box(left, plot.bottom() + fm.height() * 0.2, width, fm.height());
      // A time label in the corner under the lowest value label is left out.
      if (std::none_of(labels.begin(), labels.end(), [&](const AxisLabel& value) { return value.box.intersects(box); })) {
        labels.push_back({text, box});
      }
    }
  }
  return labels;
}

double chartValueAt(const QRectF& area, const ChartModel& chart, const QFont& font, double px) {
  const QRectF plot = chartPlotArea(area, chart, font);
  // Positions left or right of the plot clamp to xMin or xMax; halfway across a 0 to 900 plot
  // gives 450.
  const double fraction = std::clamp((px - plot.left()) / plot.width(), 0.0, 1.0);
  return chart.xMin + fraction * (chart.xMax - chart.xMin);
}

void drawChart(QPainter& painter, const QRectF& area, const ChartModel& chart) {
  painter.save();
  painter.fillRect(area, chart.background);
  const QFontMetricsF fm(painter.font());
  const QRectF plot = chartPlotArea(area, chart, painter.font());
  // The title starts 0.2 line from the top, inside the margin that chartPlotArea reserved.
  double top = area.top() + fm.height() * 0.2;
  painter.setPen(chart.ink);
  if (!chart.title.isEmpty()) {
    painter.drawText(QRectF(area.left(), top, area.width(), fm.height()), Qt::AlignCenter, chart.title);
    top += fm.height();
  }
  if (titled(chart)) drawLegend(painter, QRectF(area.left(), top, area.width(), fm.height()), chart);
  // Axes come before the series, so lines and bars are painted over the frame.
  drawAxes(painter, area, plot, chart);
  drawSeries(painter, plot, chart);
  painter.restore();
}

ChartModel liveLoadChart(const SecondTrends& t, int seconds) {
  ChartModel chart;
  ChartSeries bars = pressureBars("BP[mm/Hg]", Qt::blue);
  ChartSeries load = line("Power[W]", Qt::yellow);
  ChartSeries heart = line("HR[bpm]", Qt::red);
  // Seconds beyond kTrendSeconds are dropped, and a load or heart rate of 0 is left out as no
  // sample.
  for (int i = 0; i < std::min(seconds, kTrendSeconds); ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (t.LoadTrend[k] != 0) load.points.emplace_back(i, t.LoadTrend[k]);
    addBar(bars, i, t.SysTrend[k], t.DiaTrend[k]);
    if (t.HrTrend[k] != 0) heart.points.emplace_back(i, t.HrTrend[k]);
  }
  chart.series = {bars, load, heart};
  return chart;
}

ChartModel liveStChart(const SecondTrends& t, int seconds, int ecgChannel) {
  ChartModel chart;
  chart.yMin = -5;
  chart.yMax = 5;
  chart.yStep = 1;
  // Any channel other than 2 shows the first channel's trends.
  const bool second = ecgChannel == 2;
  ChartSeries level = second ? line("STL2", QColor(128, 0, 255)) : line("STL1", Qt::green);
  ChartSeries slope = second ? line("SLP2", QColor(255, 0, 255)) : line("SLP1", Qt::yellow);
  const auto& levels = second ? t.StLevel2Trend : t.StLevel1Trend;
  const auto& slopes = second ? t.StSlope2Trend : t.StSlope1Trend;
  for (int i = 0; i < std::min(seconds, kTrendSeconds); ++i) {
    const auto k = static_cast<std::size_t>(i);
    addStPoints(level, slope, i, levels[k], slopes[k]);
  }
  chart.series = {level, slope};
  return chart;
}

ChartModel browserTrendChart(const SecondTrends& t) {
  ChartModel chart;
  chart.background = kBrowserCanvas;
  ChartSeries bars = pressureBars("Blood Pressure", Qt::blue);
  ChartSeries load = line("Load", Qt::yellow);
  ChartSeries heart = line("HeartRate", Qt::red);
  for (int i = 0; i < kTrendSeconds; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // A second without a heart rate is skipped for all three series; within a kept second, a load
    // of 0 is still plotted.
    if (t.HrTrend[k] == 0) continue;
    addBar(bars, i, t.SysTrend[k], t.DiaTrend[k]);
    load.points.emplace_back(i, t.LoadTrend[k]);
    heart.points.emplace_back(i, t.HrTrend[k]);
  }
  chart.series = {bars, load, heart};
  return chart;
}

ChartModel browserStChart(const SecondTrends& t, int channel) {
  ChartModel chart;
  chart.background = kBrowserCanvas;
  chart.yMin = -5;
  chart.yMax = 5;
  chart.yStep = 1;
  const bool second = channel == 2;
  ChartSeries level = line(second ? "STL2" : "STL1", kStLevelColour);
  ChartSeries slope = line(second ? "STSL2" : "STSL1", kStSlopeColour);
  for (int i = 0; i < kTrendSeconds; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (t.HrTrend[k] == 0) continue;
    addStPoints(level, slope, i, second ? t.StLevel2Trend[k] : t.StLevel1Trend[k], second ? t.StSlope2Trend[k] : t.StSlope1Trend[k]);
  }
  chart.series = {level, slope};
  return chart;
}

ChartModel ecgChart(const StressRecord& record, int from, int end) {
  ChartModel chart;
  chart.background = kBrowserCanvas;
  chart.xMin = 0;
  chart.xMax = kEcgChartSamples;
  chart.xStep = 128;
  chart.yMin = -60;
  chart.yMax = 320;
  chart.yStep = 0;
  chart.legend = false;
  // Labels count samples from the start of the record: with from 1280, x = 256 reads
  // minutesSecondsText(12).
  chart.xLabel = [from](double x) { return minutesSecondsText((from + std::llround(x)) / 128); };
  ChartSeries first = line({}, Qt::red);
  ChartSeries second = line({}, Qt::blue);
  // Indexing stays below the captured count and kCaptureCapacity, and a negative from starts at
  // sample 0 while x stays counted from from.
  const int last = std::min({end, record.captureCount, kCaptureCapacity});
  for (int i = std::max(from, 0); i < last; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The first trace is raised by 50 and the second lowered by 50, so the two sit 100 apart on
    // the shared -60 to 320 axis.
    first.points.emplace_back(i - from, record.capture1[k] + 50);
    second.points.emplace_back(i - from, record.capture2[k] - 50);
  }
  chart.series = {first, second};
  return chart;
}

std::vector<ChartModel> summaryCharts(const SecondTrends& t) {
  std::vector<ChartModel> charts(5);
  charts[0].title = byLanguage("Натоварване [W]", "Load [W]");
  charts[1].title = byLanguage("Пулсова честота [bpm]", "Heart Rate [bpm]");
  charts[2].title = byLanguage("Кръвно налягане [mm/Hg]:", "Blood pressure [mm/Hg]");
  charts[3].title = byLanguage("ST1 ниво /наклон", "ST1 lavel/slope");
  charts[4].title = byLanguage("ST2 ниво/наклон", "ST2 lavel/slope");
  ChartSeries load = line({}, Qt::black), heart = line({}, Qt::black), bars = pressureBars({}, Qt::black);
  ChartSeries level1 = line(byLanguage("ST1 ниво", "ST1 level"), Qt::black);
  ChartSeries slope1 = line(byLanguage("ST1 наклон", "ST1 slope"), Qt::gray);
  ChartSeries level2 = line(byLanguage("ST2 ниво", "ST2 level"), Qt::black);
  ChartSeries slope2 = line(byLanguage("ST2 наклон", "ST2 slope"), Qt::gray);
  // Only the first 900 seconds are read; a second with load 0 is skipped for every chart, and a
  // kept second plots its heart rate even when it is 0.
  for (int i = 0; i < 900; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (t.LoadTrend[k] == 0) continue;
    load.points.emplace_back(i, t.LoadTrend[k]);
    heart.points.emplace_back(i, t.HrTrend[k]);
    addBar(bars, i, t.SysTrend[k], t.DiaTrend[k]);
    addStPoints(level1, slope1, i, t.StLevel1Trend[k], t.StSlope1Trend[k]);
    addStPoints(level2, slope2, i, t.StLevel2Trend[k], t.StSlope2Trend[k]);
  }
  charts[0].series = {load};
  charts[1].series = {heart};
  charts[2].series = {bars};
  charts[3].series = {level1, slope1};
  charts[4].series = {level2, slope2};
  // Only the two ST charts get a fixed -5 to 5 range with unit steps; the others keep ChartModel's
  // defaults.
  for (int c = 3; c < 5; ++c) {
    charts[static_cast<std::size_t>(c)].yMin = -5;
    charts[static_cast<std::size_t>(c)].yMax = 5;
    charts[static_cast<std::size_t>(c)].yStep = 1;
  }
  return charts;
}

}  // namespace zeph::online
