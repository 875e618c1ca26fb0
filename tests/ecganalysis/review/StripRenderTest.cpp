// The strip traces drawn into an image: class colours, gaps at markers, decimated columns, records
// shorter than the strip, and the highlighted picks.
#include "ecganalysis/review/StripRender.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

using namespace zeph::ecganalysis;

namespace {

struct StripImage : ::testing::Test {
  const QRect plot{10, 10, 200, 255};
  // Channel 1 over channel 2, each a band of 256 pixels: a sample's row is its value from the bottom.
  const StripBands bands{QRect(10, 10, 200, 256), QRect(10, 300, 200, 256)};
  std::vector<std::uint8_t> ch1, ch2, marks;
  ReviewState r;
  QImage image{230, 560, QImage::Format_RGB32};

  void Record(std::int64_t n) {
    ch1.assign(n, 100);
    ch2.assign(n, 60);
    marks.assign(n, 0);
    r.Strip = {10, 200, 1};
  }
  void Fill(std::int64_t from, std::int64_t to, std::uint8_t byte) {
    for (std::int64_t s = from; s < to; ++s) marks[s] = byte;
  }
  void Draw() {
    image.fill(kStripBackground);
    QPainter painter(&image);
    DrawStripTraces(painter, plot, bands, {ch1, ch2, marks}, r);
  }
  QColor Upper(int x, std::uint8_t value = 100) const { return image.pixelColor(x, TraceY(bands.channel1, value)); }
  QColor Lower(int x) const { return image.pixelColor(x, TraceY(bands.channel2, 60)); }
};

}  // namespace

TEST_F(StripImage, EachSampleTakesTheColourOfItsClassFill) {
  Record(400);
  Fill(20, 30, kFillNn);
  Fill(40, 50, kFillVes);
  Fill(60, 70, kFillSves);
  Fill(80, 90, kFillPm);
  Fill(100, 110, 0x80);
  Draw();
  // Position 10 and left edge 10: sample s is drawn at x = s.
  struct Probe {
    int x;
    QColor colour;
  };
  const Probe probes[] = {{15, Qt::black},          {25, QColor(0, 0, 255)},   {45, QColor(255, 0, 0)},
                          {65, QColor(228, 108, 232)}, {85, QColor(255, 128, 0)}, {105, QColor(0, 128, 0)},
                          {150, Qt::black}};
  for (const Probe& p : probes) {
    EXPECT_EQ(Upper(p.x), p.colour) << "x " << p.x;
    EXPECT_EQ(Lower(p.x), p.colour) << "x " << p.x;
  }
}

TEST_F(StripImage, ValueBytesTakeTheColourDrawnBeforeThemAndMarkersLeaveNoPoint) {
  Record(400);
  Fill(110, 130, kFillVes);
  marks[115] = 19;  // a single-byte marker: no point, the line joins its neighbours
  marks[120] = 9;   // a record code and its three value bytes
  Fill(121, 124, 0xC5);
  ch1[115] = 0;     // would be far off the line if it were drawn
  Draw();
  EXPECT_EQ(Upper(115), QColor(255, 0, 0)) << "the line runs straight through the marker";
  EXPECT_EQ(Upper(115, 0), kStripBackground);
  EXPECT_EQ(Upper(122), QColor(255, 0, 0));
  EXPECT_EQ(ColourBefore(marks, 122), QColor(255, 0, 0)) << "a window starting on value bytes";
  EXPECT_EQ(ColourBefore(marks, 20), QColor(Qt::black));
}

TEST_F(StripImage, DecimationDrawsTheSamplesOfAColumnAsOneVerticalRun) {
  Record(2000);
  r.Strip.Decimation = 5;
  const std::uint8_t column[] = {0, 50, 100, 150, 200};
  for (int k = 0; k < 5; ++k) ch1[10 + k] = column[k];
  Draw();
  for (int value : {0, 50, 100, 150, 200}) EXPECT_EQ(Upper(10, value), Qt::black) << value;
  EXPECT_EQ(StripColumn(r.Strip, 14), 0);
  EXPECT_EQ(StripColumn(r.Strip, 15), 1);
  EXPECT_EQ(Upper(209), Qt::black) << "200 columns of 5 samples reach the right edge";
}

TEST_F(StripImage, ARecordShorterThanTheStripIsDrawnAsFarAsItGoes) {
  Record(150);
  Draw();
  EXPECT_EQ(Upper(149), Qt::black);
  EXPECT_EQ(Upper(160), kStripBackground);
  const SampleRange visible = VisibleSamples(r.Strip, 150);
  EXPECT_EQ(visible.first, 10);
  EXPECT_EQ(visible.end, 150);
}

TEST_F(StripImage, PicksAreHighlightedOnTheTraceOfTheirChannel) {
  Record(400);
  r.SelectionSpans[0] = {30, 40, 1};
  r.SelectionSpans[1] = {60, 70, 2};
  r.SelectionCount = 2;
  Draw();
  EXPECT_EQ(Upper(35), kHighlightColour);
  EXPECT_EQ(Upper(65), Qt::black);
  EXPECT_EQ(Lower(65), kHighlightColour);
  EXPECT_EQ(Upper(27), Qt::black) << "the highlight starts after the span's start";
}

TEST(HighlightRuns, TheRunStopsAtTheFirstSpanWithoutSamplesInView) {
  ReviewState r;
  r.Strip = {1000, 100, 1};
  r.SelectionSpans[0] = {1010, 1020, 1};
  r.SelectionSpans[1] = {5000, 5020, 1};  // out of view: ends the pass
  r.SelectionSpans[2] = {1050, 1060, 1};
  r.SelectionCount = 3;
  auto runs = HighlightRuns(r, 10000);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].samples.first, 1011);
  EXPECT_EQ(runs[0].samples.end, 1020);

  r.SelectionSpans[1] = {1030, 1040, 2};
  EXPECT_EQ(HighlightRuns(r, 10000).size(), 3u);
  r.SelectionSpans[0] = {1090, 1130, 1};  // runs past the window: the scan never passes its end
  EXPECT_EQ(HighlightRuns(r, 10000).size(), 1u);
  EXPECT_EQ(FirstSpanInView(r), 1);
}
