/*
 * Checks the heart-rate charts: the trend axis and trend line drawn from the per-column rate
 * extremes in RhythmState, the pairing of successive RR intervals taken from a mark stream and
 * their scatter dots, the mapping of a click on the trend to a sample, and the RR histogram. Each
 * function gets small hand-set inputs, and the expected pixels follow from them.
 */
#include "ReviewFixture.h"
#include "ecganalysis/review/HeartRateCharts.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;

TEST(HeartRateCharts, TheAxisRunsOverTheRatesAndIgnoresEmptyColumns) {
  RhythmState rhythm;
  rhythm.SizeTrend(6);  // highest 0 and lowest 255 mean "no rate"
  const int highs[] = {0, 90, 120, 0, 80, 200};  // the last column lies beyond the chart
  const int lows[] = {255, 60, 70, 255, 45, 10};
  for (int c = 0; c < 6; ++c) {
    rhythm.HrColumnMax[c] = static_cast<std::uint8_t>(highs[c]);
    rhythm.HrColumnMin[c] = static_cast<std::uint8_t>(lows[c]);
  }
  // Only the first 5 columns are read, so column 5's 200 and 10 are ignored, and the sentinel
  // columns 0 and 3 add nothing: 120 comes from column 2 and 45 from column 4.
  const TrendAxis axis = TrendAxisRange(rhythm, 5);
  EXPECT_EQ(axis.maximum, 120);
  EXPECT_EQ(axis.minimum, 45);

  RhythmState empty;
  empty.SizeTrend(5);
  // With no rate at all the axis falls back to 0 to 1.
  const TrendAxis none = TrendAxisRange(empty, 5);
  EXPECT_EQ(none.minimum, 0);
  EXPECT_EQ(none.maximum, 1);

  zeph::platform::Canvas canvas(QSize(20, 100), Qt::white);
  DrawTrend(canvas, QRect(0, 0, 20, 100), rhythm, 5, {false, false, false}, axis, 0);
  EXPECT_EQ(canvas.image(), zeph::platform::Canvas(QSize(20, 100), Qt::white).image()) << "all lines off: nothing drawn";
  DrawTrend(canvas, QRect(0, 0, 20, 100), rhythm, 5, {true, false, false}, axis, 0);
  bool nearTop = false;  // the line rises to the highest rate (column 2 of 5, at x 8) at the top
  for (int y = 0; y < 12; ++y) nearTop = nearTop || canvas.Pixel(7, y) == QColor(255, 0, 0);
  EXPECT_TRUE(nearTop);
  for (int y = 0; y < 100; ++y) ASSERT_NE(canvas.Pixel(12, y), QColor(255, 0, 0)) << "no rate in column 3: no line to it";
}

TEST(HeartRateCharts, ScatterDotsPairEachIntervalWithTheOneBefore) {
  std::vector<std::uint8_t> marks(2000, 0);
  marks[100] = kCodeNn;
  marks[200] = kCodeVes;   // 780 ms
  marks[250] = kCodeSves;  // 390 ms
  marks[260] = kCodeFound;  // found beats are not beats of a class
  marks[378] = kCodePm;     // 998.4 ms
  // Intervals come from sample distances between class beats: 100 samples read 780 ms and 50 read
  // 390, and the 128 samples from 250 to 378 give 998.4 ms, kept as 998; the found beat at 260
  // breaks nothing.
  const auto pairs = RrScatterPairs(marks);
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[1].intervalMs, 780);
  EXPECT_EQ(pairs[1].previousMs, 780);
  EXPECT_EQ(pairs[2].intervalMs, 390);
  EXPECT_EQ(pairs[2].previousMs, 780);
  EXPECT_EQ(pairs[3].intervalMs, 998);
  EXPECT_EQ(pairs[3].previousMs, 390);

  const QRect plot(10, 20, 201, 101);  // 200 x 100 pixels between the corners
  // Both axes run 0 to 2000 ms over 200 by 100 pixels with y growing downwards: 1000 gives x 10 +
  // 100 = 110 and y 120 - 50 = 70, and 1999 truncates to column 209.
  EXPECT_EQ(ScatterDot({1000, 1000}, plot), QPoint(110, 70)) << "the middle of both axes";
  EXPECT_EQ(ScatterDot({0, 0}, plot), QPoint(10, 120));
  EXPECT_EQ(ScatterDot({1999, 10}, plot), QPoint(209, 120));
  EXPECT_EQ(ScatterDot({2000, 500}, plot), std::nullopt) << "outside the axes";
  EXPECT_EQ(ScatterDot({500, 2400}, plot), std::nullopt);

  zeph::platform::Canvas canvas(QSize(230, 140), Qt::white);
  DrawRrScatter(canvas, plot, {{1000, 500}});
  // The pair (1000, 500) sits at x 110, y 120 - 25 = 95, while (60, 95) is where 500 meets 500 on
  // the diagonal.
  EXPECT_EQ(canvas.Pixel(110, 95), QColor(0xA6, 0xCA, 0xF0));
  EXPECT_EQ(canvas.Pixel(60, 95), QColor(0xC0, 0xDC, 0xC0)) << "the diagonal of equal intervals";
}

TEST(HeartRateCharts, AClickMovesTheStripToItsColumn) {
  EXPECT_EQ(TrendClickPosition(250, 1000, 1000, 11059), 250 * 11059);
  // Halving the second argument sends the same click twice as far, 250 × 1000 / 500 = column 500,
  // and a negative x clamps to sample 0.
  EXPECT_EQ(TrendClickPosition(250, 500, 1000, 11059), 500 * 11059) << "the columns spread over the plot";
  EXPECT_EQ(TrendClickPosition(-3, 1000, 1000, 11059), 0);
}

TEST(HeartRateCharts, TheHistogramDrawsABarPerMillisecond) {
  std::array<std::uint16_t, 2000> histogram{};
  histogram[800] = 40;
  histogram[400] = 10;
  zeph::platform::Canvas canvas(QSize(2100, 120), Qt::white);
  // Bars stand at x = 50 + milliseconds and scale to the largest count: 40 fills the 100-pixel
  // height from y 10, and 10 is a quarter of it, staying below y 60.
  DrawRrHistogram(canvas, QRect(50, 10, 2000, 101), histogram);
  EXPECT_EQ(canvas.Pixel(850, 10), QColor(255, 0, 0)) << "the largest bar reaches the top";
  EXPECT_EQ(canvas.Pixel(450, 100), QColor(255, 0, 0));
  EXPECT_NE(canvas.Pixel(450, 60), QColor(255, 0, 0)) << "a quarter of the height";
}
