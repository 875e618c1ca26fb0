#pragma once
// The small charts of the stress test, one drawing for the monitor window's live charts, the
// browser's charts and the printed summary: line series and pressure bars over a time axis of
// seconds labelled in minutes, or the ECG over its samples.
#include "online/stress/StressRecord.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace zeph::online {

struct ChartSeries {
  enum class Kind { Line, RangeBar };
  QString title;
  QColor color;
  Kind kind = Kind::Line;
  std::vector<QPointF> points;  // (x, y); a range bar runs from its low to y
  std::vector<double> lows;     // range bars only, one per point
};

struct ChartModel {
  QString title;
  QColor background = Qt::white;
  QColor ink = Qt::black;
  double xMin = 0, xMax = 900, xStep = 120;
  double yMin = 0, yMax = 260, yStep = 50;
  bool legend = true;       // the titled series named above the plot
  double lineWidth = 0;     // in the painter's units; 0 one device pixel
  // The label of a time-axis value; none given: the seconds by the minutes rule.
  std::function<QString(double)> xLabel;
  std::vector<ChartSeries> series;
};

// The time axis's label rule: exactly "120", "240" ... "840" (seconds) read "2", "4" ... "14"
// (minutes); every other label stays as it is.
QString minutesAxisLabel(const QString& label);

// Draws the chart into `area` of the painter's current coordinates, its texts in the painter's font.
// A value step of 0 leaves that axis without labels.
void drawChart(QPainter& painter, const QRectF& area, const ChartModel& chart);
// The plot inside `area` when the chart's texts are in `font`.
QRectF chartPlotArea(const QRectF& area, const ChartModel& chart, const QFont& font);
// An axis label and where it is written.
struct AxisLabel {
  QString text;
  QRectF box;  // the text's box
};
// The labels of both axes of the chart drawn into `area` in `font`. Where the plot is too small for a
// label at every step, every second, fifth, tenth ... step is labelled (always one that reads 0 when
// the axis holds it), so that no two labels overlap at any font size; a time label that would touch
// the lowest value label in the corner is left out.
std::vector<AxisLabel> chartAxisLabels(const QRectF& area, const ChartModel& chart, const QFont& font);
// The time-axis value under x = `px` of the chart drawn into `area`, clamped to the axis.
double chartValueAt(const QRectF& area, const ChartModel& chart, const QFont& font, double px);

// The monitor window's live charts over the seconds of the test: load, heart rate and pressure; and
// the ST level and slope of the channel shown in the complex window (1 or 2).
ChartModel liveLoadChart(const SecondTrends& trends, int seconds);
ChartModel liveStChart(const SecondTrends& trends, int seconds, int ecgChannel);

// The browser's charts of a loaded record over the seconds with a heart rate.
ChartModel browserTrendChart(const SecondTrends& trends);
ChartModel browserStChart(const SecondTrends& trends, int channel);
// The browser's ECG chart: `from` up to `end` (exclusive) of both captured channels.
ChartModel ecgChart(const StressRecord& record, int from, int end);
inline constexpr int kEcgChartSamples = 1280;  // ten seconds

// The printed summary's five charts over seconds 0..899 with a load.
std::vector<ChartModel> summaryCharts(const SecondTrends& trends);

}  // namespace zeph::online
