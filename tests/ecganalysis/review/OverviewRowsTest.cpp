// The overview rows: shading of the density strips, the print-mark colour, the columns a row paints
// and the selected row's histogram.
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/engine/MarkStreamBuilder.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace zeph::ecganalysis;

namespace {

// A white RGB32 image the size of a row box, 11 pixels high unless told otherwise; the tests paint
// into it and read pixels back.
QImage RowImage(int width, int height = 11) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

}  // namespace

// The cases fit 30 plus 255 times the whole percentage over 100, truncated and capped at 255: 1 of
// 3 is 33 %, 30 + 84 = 114; 1 of 4 is 25 %, 30 + 63 = 93; 9 of 10 is 90 %, 30 + 229 = 259, capped.
// A zero maximum also gives 30.
TEST(OverviewRows, ShadeRunsFromThirtyForAnEmptyColumnToFullForTheFullestOne) {
  struct Case {
    unsigned count, maximum;
    int shade;
  };
  const Case cases[] = {
      {0, 7, 30}, {7, 7, 255}, {1, 2, 157}, {1, 4, 93}, {1, 3, 114}, {2, 3, 198},
      {0, 0, 30},      // a row without events
      {9, 10, 255},    // 90 % reads 259, capped
      {32767, 32767, 255},
  };
  for (const Case& c : cases) EXPECT_EQ(RowShade(c.count, c.maximum), c.shade) << c.count << "/" << c.maximum;
}

TEST(OverviewRows, ColumnColoursFollowTheRowStyleAndAPrintMarkIsGreenWhateverItsCount) {
  EXPECT_EQ(DensityColour(4, 4, RowStyle::Blue), QColor(0, 0, 255));
  EXPECT_EQ(DensityColour(4, 4, RowStyle::Red), QColor(255, 0, 0));
  EXPECT_EQ(DensityColour(4, 4, RowStyle::Magenta), QColor(255, 0, 255));
  // A zero count in a red row gives the lightest tint of red, not white.
  EXPECT_EQ(DensityColour(0, 4, RowStyle::Red), QColor(255, 225, 225));
  // The print flag overrides both the count and the row style with dark green.
  EXPECT_EQ(DensityColour(kDensityPrintFlag | 1, 4, RowStyle::Red), QColor(0, 128, 0));
  EXPECT_EQ(DensityColour(kDensityPrintFlag, 4, RowStyle::Blue), QColor(0, 128, 0));
}

TEST(OverviewRows, RowWithOneEventPaintsItsColumnFullAndTheOthersLightest) {
  zeph::test::MarkStreamBuilder b(10000);
  b.state.RowDensity[kRowVes][5] = 1;
  b.state.RowDensity[kRowVes][9] = kDensityPrintFlag | 1;
  QImage box = RowImage(60);
  // Column 5 holds the row's only count, so it is the fullest column and is painted full red;
  // column 9 carries the print flag, and column 20 has no count and gets the lightest tint.
  PaintEventRow(box, b.state, kRowVes, true);
  EXPECT_EQ(box.pixelColor(5, 5), QColor(255, 0, 0));
  EXPECT_EQ(box.pixelColor(9, 5), QColor(0, 128, 0));
  EXPECT_EQ(box.pixelColor(20, 5), QColor(255, 225, 225));
  // The grey frame takes the top line and reaches the bottom-right pixel of the box.
  EXPECT_EQ(box.pixelColor(20, 0), QColor(192, 192, 192)) << "the frame above the lines";
  EXPECT_EQ(box.pixelColor(59, 10), QColor(192, 192, 192));
}

// A row shows density only where its events lie and only once the run has counted them.
TEST(OverviewRows, DensityShowsWhereEventsLieOnceTheRunCountedThem) {
  zeph::test::MarkStreamBuilder b(10000);
  QImage withoutEvents = RowImage(40);
  PaintEventRow(withoutEvents, b.state, kRowSves, true);
  // With no counts at all, nothing is shaded and the box colour shows.
  EXPECT_EQ(withoutEvents.pixelColor(10, 5), RowBoxColour(kRowSves));

  b.state.RowDensity[kRowSves][10] = 3;
  QImage beforeTheRun = RowImage(40);
  // The last argument false leaves density undrawn even where counts exist.
  PaintEventRow(beforeTheRun, b.state, kRowSves, false);
  EXPECT_EQ(beforeTheRun.pixelColor(10, 5), RowBoxColour(kRowSves));

  QImage counted = RowImage(40);
  PaintEventRow(counted, b.state, kRowSves, true);
  EXPECT_NE(counted.pixelColor(10, 5), RowBoxColour(kRowSves)) << "the column with events is shaded";
  EXPECT_NE(counted.pixelColor(20, 5), counted.pixelColor(10, 5)) << "a column without events is not";
}

TEST(OverviewRows, PaintingAndHistogramStopAtTheColumnsKeptWhateverTheWidth) {
  zeph::test::MarkStreamBuilder b(10000);  // 100 columns kept
  b.state.RowDensity[kRowPause][99] = 2;
  QImage wide = RowImage(3500);
  PaintEventRow(wide, b.state, kRowPause, true);
  // Column 99 is the last of the 100 kept columns, and its 2 is the row's maximum, so the pause
  // row's magenta is at full strength.
  EXPECT_EQ(wide.pixelColor(99, 5), QColor(255, 0, 255));
  EXPECT_EQ(wide.pixelColor(150, 5), RowBoxColour(kRowPause)) << "no column is read past the kept ones";
  // The shown columns are the smaller of the kept column count and the width.
  EXPECT_EQ(ShownColumns(b.state, 3500), 100);
  EXPECT_EQ(ShownColumns(b.state, 40), 40);

  // The histogram is capped the same way: 3200 wide still gives 100 bars.
  const RowHistogram histogram = RowHistogramOf(b.state, kRowPause, 3200);
  EXPECT_EQ(histogram.bars.size(), 100u);
  EXPECT_EQ(histogram.bars[99], 2u);
  EXPECT_EQ(histogram.axisMaximum, 2u);
}

TEST(OverviewRows, HistogramCountsWithoutThePrintFlagAndItsAxisRunsToThreeForASingleEvent) {
  zeph::test::MarkStreamBuilder b(10000);
  b.state.RowDensity[kRowVes][3] = kDensityPrintFlag | 1;
  const RowHistogram histogram = RowHistogramOf(b.state, kRowVes, 50);
  EXPECT_EQ(histogram.bars.size(), 50u);
  // The histogram strips the print flag, leaving a count of 1, and stretches the axis to 3 for it.
  EXPECT_EQ(histogram.bars[3], 1u);
  EXPECT_EQ(histogram.axisMaximum, 3u);
}

TEST(OverviewRows, KeysOfTheRows) {
  EXPECT_EQ(RowKey(0, false), kKeyExtremes);
  // Row keys differ from row indices, and in print-mark mode row 20 gets its own key.
  EXPECT_EQ(RowKey(2, false), 9);
  EXPECT_EQ(RowKey(12, false), 67);
  EXPECT_EQ(RowKey(19, false), 164);
  EXPECT_EQ(RowKey(20, false), 134);
  EXPECT_EQ(RowKey(20, true), 49);
  EXPECT_EQ(RowHistogramColour(5), QColor(0, 0, 255));
  EXPECT_EQ(RowHistogramColour(20), QColor(255, 0, 0));
}

TEST(OverviewRows, SelectingARowSetsItsKeyAndWhereStepsPlaceItsEvents) {
  ReviewState r;
  // The return value is false for the pause and RR rows and true for the VES row; RowIsEpisode
  // decides whether a later step puts the event a tenth in or centres it.
  EXPECT_FALSE(SelectRow(r, kRowPause));
  EXPECT_EQ(r.SelectedRowKey, 9);
  EXPECT_TRUE(r.RowIsEpisode);
  // Selecting row 0 leaves RowIsEpisode as the previous row set it.
  EXPECT_FALSE(SelectRow(r, kRowRr)) << "row 0 keeps the episode flag";
  EXPECT_TRUE(r.RowIsEpisode);
  EXPECT_EQ(r.SelectedRowKey, kKeyExtremes);
  EXPECT_TRUE(SelectRow(r, kRowVes));
  EXPECT_FALSE(r.RowIsEpisode);
  r.PrintMarkMode = true;
  SelectRow(r, kRowFound);
  EXPECT_EQ(r.SelectedRowKey, kKeyPrintMarks);
}

TEST(ReviewStart, TheStripStartsAtTheScrollMinimumWithTheLastFullStripAsMaximum) {
  ReviewState r;
  r.Strip.Decimation = 3;
  r.Start(100000, 1200);
  EXPECT_EQ(r.Strip.Width, 1200);
  // The scroll maximum is the start of the last full strip: 100000 - 1200 × 3 = 96400 samples.
  EXPECT_EQ(r.ScrollMax, 100000 - 3600);
  EXPECT_EQ(r.Strip.Position, kStripScrollMin);
  EXPECT_TRUE(r.RowDensityReady);
  r.Start(2000, 1200);  // shorter than one strip
  // A record shorter than one strip of 3600 samples pins the maximum at the scroll minimum.
  EXPECT_EQ(r.ScrollMax, kStripScrollMin);
}
