/*
 * Checks the SO2 and R-R histograms drawn by DrawHistogram: banding SO2 samples into twenty 2%
 * bands, bar heights as shares of the kept samples, the labels on the time axis, the outcome when
 * no value is usable, and the R-R slots, legends and the details box shown only on screen. Each
 * drawing test lays out the histogram frame with DiagramLayout first and then reads the draw log:
 * bars are found by their pen colour and axis labels by the y they are written at.
 */
#include "DiagramFixture.h"
#include "diagrams/core/DiagramLayout.h"
#include "diagrams/core/Histogram.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zeph::diagrams;
using zeph::diagrams::test::Sheet;

namespace {

// Builds an SO2 channel image: the fixed six header bytes followed by one byte per sample.
std::vector<std::uint8_t> so2Image(const std::vector<int>& samples) {
  std::vector<std::uint8_t> image = {'S', 3, 0x07, 0x05, 0x22, 0x30};
  for (int v : samples) image.push_back(std::uint8_t(v));
  return image;
}

// Keeps the matching rectangles in drawing order, so index k is the k-th bar.
std::vector<DrawnItem> rectangles(const DrawLog& log, QColor pen) {
  std::vector<DrawnItem> out;
  for (const DrawnItem& item : log.items)
    if (item.kind == DrawnItem::Kind::Rectangle && item.color == pen) out.push_back(item);
  return out;
}

// Texts written on the time axis below the frame.
std::vector<QString> axisLabels(const DrawLog& log, int y) {
  std::vector<QString> out;
  for (const DrawnItem& item : log.texts())
    if (item.from.y() == y) out.push_back(item.text);
  return out;
}

}  // namespace

TEST(So2Histogram, KeepsSixtyToHundredAndBandsTwoPercentEach) {
  // Only 60 to 100 are kept; 59, 101, 255 and 0 are dropped. Band (v - 60) / 2 puts 60 and 61 in
  // band 0, 62 in band 1, and 98 and 99 in band 19.
  const auto image = so2Image({59, 101, 60, 61, 100, 62, 99, 98, 255, 0});
  const So2Bands bands = CountSo2Bands(image);
  EXPECT_EQ(bands.kept, 6);  // 60, 61, 100, 62, 99, 98
  EXPECT_EQ(bands.counts[0], 2);
  EXPECT_EQ(bands.counts[1], 1);
  EXPECT_EQ(bands.counts[19], 2);
  std::int64_t banded = 0;
  for (auto c : bands.counts) banded += c;
  EXPECT_EQ(banded, 5);  // 100 is counted in the total only
  // An image holding only its header keeps nothing.
  EXPECT_EQ(CountSo2Bands(so2Image({})).kept, 0);
}

TEST(So2Histogram, BarsAreSharesOfTheKeptSamplesAndTheAxisRunsTo100) {
  std::vector<int> samples(300, 97);  // band 18
  samples.insert(samples.end(), 100, 61);  // band 0
  samples.insert(samples.end(), 100, 100);  // total only
  Sheet t(1600, 900);
  DiagramLayout(t.frame, t.surface, zeph::diagrams::Target::Screen, Shape::Histogram, {TrendKind::Pulse, true, false, 1600});
  HistogramInput in;
  in.so2 = true;
  const auto image = so2Image(samples);
  in.image = image;
  EXPECT_EQ(DrawHistogram(t.surface, t.frame, in), HistogramOutcome::Drawn);
  // Ten rows of 25 below a top of 100; bar height = H * count / kept, so 100 of 500 kept gives 50
  // and 300 of 500 gives 150.
  const int H = 10 * 25, bottom = 100 + H;
  const auto bars = rectangles(t.log, Qt::yellow);
  ASSERT_EQ(bars.size(), 20u);
  EXPECT_EQ(bars[0].to.y() - bars[0].from.y(), H * 100 / 500);
  EXPECT_EQ(bars[18].to.y() - bars[18].from.y(), H * 300 / 500);
  EXPECT_EQ(bars[5].to.y() - bars[5].from.y(), 0);
  // The first bar's right edge is at 80 + 24, on the bottom line.
  EXPECT_EQ(bars[0].to, QPoint(80 + 24, bottom));
  // Labels sit 5 below the bottom line; twenty of them run from 62 to 100 in steps of 2.
  const auto labels = axisLabels(t.log, bottom + 5);
  ASSERT_EQ(labels.size(), 20u);
  EXPECT_EQ(labels.front(), "62");
  EXPECT_EQ(labels.back(), "100");
  EXPECT_NE(t.log.findText("[%SO2]"), nullptr);
  EXPECT_NE(t.log.findText("100"), nullptr);
  EXPECT_NE(t.log.findText("Oxygen Saturation Histogram"), nullptr);
}

TEST(So2Histogram, AChannelWithoutSamplesFromSixtyToHundredDrawsNoBars) {
  Sheet t(1600, 900);
  DiagramLayout(t.frame, t.surface, zeph::diagrams::Target::Screen, Shape::Histogram, {TrendKind::Pulse, true, false, 1600});
  HistogramInput in;
  in.so2 = true;
  const auto image = so2Image(std::vector<int>(500, 40));
  in.image = image;
  // Every sample is below 60: the outcome is NoSo2Values and no yellow bar is drawn, while the
  // axes still are.
  EXPECT_EQ(DrawHistogram(t.surface, t.frame, in), HistogramOutcome::NoSo2Values);
  EXPECT_TRUE(rectangles(t.log, Qt::yellow).empty());
  EXPECT_EQ(axisLabels(t.log, 100 + 250 + 5).back(), "100");  // the frame and its axes stay
}

TEST(RrHistogram, FortyOneSlotsFitOnScreenAndTheAxisRunsFromPointOneToTwoSeconds) {
  Sheet t(1600, 900);
  DiagramLayout(t.frame, t.surface, zeph::diagrams::Target::Screen, Shape::Histogram, {});
  // Slots 0 to 39 hold 1 to 40 and slot 40 holds 0; 41 white slots are expected, so the zero slot
  // still gets a zero-height rectangle.
  std::vector<std::int32_t> bars(100, 0);
  for (int k = 0; k < 40; ++k) bars[std::size_t(k)] = 1 + k;
  bars[40] = 0;
  HistogramInput in;
  in.rrBars = bars;
  // 30.5 minutes, shown below as 30 min.
  in.recordLengthMs = 30.5f * 60000;
  in.start = {7, 5, 2013, 22, 30};
  DrawHistogram(t.surface, t.frame, in);
  const auto barSlots = rectangles(t.log, Qt::white);
  ASSERT_EQ(barSlots.size(), 41u);
  const int bottom = 100 + 7 * 25;
  for (int k = 0; k < 41; ++k) {
    EXPECT_EQ(barSlots[std::size_t(k)].to.y(), bottom);
    EXPECT_EQ(barSlots[std::size_t(k)].to.y() - barSlots[std::size_t(k)].from.y(), k < 40 ? k + 1 : 0) << k;
    // Slots are 12 apart: slot k's left edge is at 80 + (k + 1) * 12 - 7.
    EXPECT_EQ(barSlots[std::size_t(k)].from.x(), 80 + (k + 1) * 12 - 1 - 6);
  }
  const auto labels = axisLabels(t.log, bottom + 5);
  // Twenty time labels every 0.1 s from 0.1 to 2; index 9 reads 1.
  ASSERT_EQ(labels.size(), 20u);
  EXPECT_EQ(labels[0], "0.1");
  EXPECT_EQ(labels[9], "1");
  EXPECT_EQ(labels[19], "2");
  for (const char* value : {"10", "50", "100", "500", "1000", "5000", "10000"})
    EXPECT_NE(t.log.findText(value), nullptr) << value;
  EXPECT_NE(t.log.findText("7/5/2013     22:30"), nullptr);
  EXPECT_NE(t.log.findText("Record Length  => 30 min."), nullptr);
  EXPECT_NE(t.log.findText("No valid ECG data"), nullptr);  // the details box beside it on screen
}

TEST(RrHistogram, OnPaperTheDetailsBoxIsLeftOut) {
  Sheet page = Sheet::page(150);
  // PrintScale 0.5 matches a 150-dpi page.
  page.frame.PrintScale = 0.5f;
  DiagramLayout(page.frame, page.surface, zeph::diagrams::Target::Printer, Shape::Histogram, {});
  std::vector<std::int32_t> bars(100, 3);
  HistogramInput in;
  in.rrBars = bars;
  in.printing = true;
  // Language index 0 selects the Bulgarian title checked below.
  in.languageIndex = 0;
  DrawHistogram(page.surface, page.frame, in);
  EXPECT_EQ(page.log.findText("No valid ECG data"), nullptr);
  EXPECT_NE(page.log.findText(QString::fromUtf8("R-R  Хистограма")), nullptr);
  EXPECT_EQ(page.canvas.Pixel(2, 2), QColor(Qt::white));  // the page is not cleared with a border
}
