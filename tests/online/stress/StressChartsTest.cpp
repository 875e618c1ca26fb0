#include "online/stress/StressCharts.h"

#include <QFont>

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
