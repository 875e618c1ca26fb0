#include "online/stress/StressCharts.h"

#include <QFont>

#include <algorithm>

#include <gtest/gtest.h>

using namespace zeph::online;

namespace {

// Seconds 0..9 with a heart rate; the ST of ECG1 measured from second 5 (a level of 0.0 and a slope
// of -10.0 stand for "none"), a load from second 3, one pressure at second 7, and a load at second
// 950, after the summary's 900 seconds.
SecondTrends trends() {
  SecondTrends t;
  t.clear();
  for (int i = 0; i < 10; ++i) t.HrTrend[i] = 120;
  for (int i = 3; i < 10; ++i) t.LoadTrend[i] = 50;
  for (int i = 5; i < 10; ++i) {
    t.StLevel1Trend[i] = -1.0f;
    t.StSlope1Trend[i] = 0.5f;
  }
  t.SysTrend[7] = 150;
  t.DiaTrend[7] = 85;
  t.LoadTrend[950] = 25;
  t.HrTrend[950] = 100;
  return t;
}

std::vector<double> xs(const ChartSeries& series) {
  std::vector<double> x;
  for (const QPointF& p : series.points) x.push_back(p.x());
  return x;
}

}  // namespace

TEST(StressCharts, NoChartDrawsTheTrendsNoneValues) {
  const SecondTrends t = trends();
  const std::vector<double> measured{5, 6, 7, 8, 9};
  const ChartModel live = liveStChart(t, 900, 1), browser = browserStChart(t, 1);
  const std::vector<ChartModel> summary = summaryCharts(t);
  for (const ChartModel* chart : {&live, &browser, &summary[3]}) {
    EXPECT_EQ(xs(chart->series[0]), measured) << chart->series[0].title.toStdString();
    EXPECT_EQ(xs(chart->series[1]), measured) << chart->series[1].title.toStdString();
  }
}

TEST(StressCharts, EachChartTakesItsSeconds) {
  const SecondTrends t = trends();
  EXPECT_EQ(xs(liveLoadChart(t, 900).series[1]), (std::vector<double>{3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(xs(browserTrendChart(t).series[1]), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 950}));
  EXPECT_EQ(xs(summaryCharts(t)[0].series[0]), (std::vector<double>{3, 4, 5, 6, 7, 8, 9}));
  const ChartModel browser = browserTrendChart(t);
  const ChartSeries& pressure = browser.series[0];
  ASSERT_EQ(pressure.points.size(), 1u);
  EXPECT_EQ(pressure.points[0], QPointF(7, 150));
  EXPECT_EQ(pressure.lows[0], 85);
}

TEST(StressCharts, AClickGivesTheAxisValueAndStaysOnTheAxis) {
  ChartModel chart;
  const QRectF area(0, 0, 1000, 300);
  const QFont font;
  const QRectF plot = chartPlotArea(area, chart, font);
  EXPECT_NEAR(chartValueAt(area, chart, font, plot.left() + plot.width() / 2), 450.0, 1e-9);
  EXPECT_EQ(chartValueAt(area, chart, font, plot.left() - 20), 0.0);
  EXPECT_EQ(chartValueAt(area, chart, font, area.right() + 50), 900.0);
}

// The browser's ST charts are small: at the screen's font and at one and a half times it no two axis
// labels overlap, none leaves the chart, the base line keeps its "0", and a chart with room labels
// every step.
TEST(StressCharts, AxisLabelsNeverOverlapAtAnyFontSize) {
  const SecondTrends t = trends();
  const ChartModel st = browserStChart(t, 1);
  const ChartModel load = browserTrendChart(t);
  const ChartModel ecg = ecgChart(StressRecord{}, 0, kEcgChartSamples);
  for (double points : {9.0, 13.5}) {
    QFont font;
    font.setPointSizeF(points);
    for (const ChartModel* chart : {&st, &load, &ecg}) {
      for (const QRectF area : {QRectF(0, 0, 420, 150), QRectF(0, 0, 260, 110), QRectF(0, 0, 1200, 140)}) {
        SCOPED_TRACE(testing::Message() << points << " pt, " << area.width() << "x" << area.height());
        const std::vector<AxisLabel> labels = chartAxisLabels(area, *chart, font);
        for (std::size_t i = 0; i < labels.size(); ++i) {
          for (std::size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(labels[i].box.intersects(labels[j].box))
                << labels[i].text.toStdString() << " over " << labels[j].text.toStdString();
          }
        }
        for (const AxisLabel& label : labels) {
          EXPECT_GE(label.box.left(), area.left()) << label.text.toStdString();
          EXPECT_LE(label.box.right(), area.right()) << label.text.toStdString();
        }
        if (chart->yStep > 0) {
          EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const AxisLabel& l) { return l.text == "0"; }));
        }
      }
    }
  }
  const QRectF roomyArea(0, 0, 800, 600);
  const std::vector<AxisLabel> roomy = chartAxisLabels(roomyArea, st, QFont());
  const double plotLeft = chartPlotArea(roomyArea, st, QFont()).left();
  EXPECT_EQ(std::count_if(roomy.begin(), roomy.end(), [&](const AxisLabel& l) { return l.box.right() <= plotLeft; }), 11)
      << "-5 .. 5 each labelled";
}
