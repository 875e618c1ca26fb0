/*
 * Checks the page view, which lays the record out as rows of columns, each column standing for
 * compression samples. The tests cover page counts and starts, changes of page number and
 * compression with page playback, the point drawn for each column, the zone dragged over several
 * rows, the click that moves the strip, and what DrawPage paints. Geometry gives one pixel per
 * column and 50-pixel rows, so a page of 10 rows at compression 5 holds 10 × 1000 × 5 = 50,000
 * samples.
 */
#include "ReviewFixture.h"
#include "ecganalysis/review/PageView.h"
#include "ecganalysis/review/PaperGrid.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;
using zeph::test::ReviewFixture;

namespace {

// A page of 1000 columns over a plot of 1000 x 500 pixels: one pixel a column, rows 50 pixels high.
PageGeometry Geometry(int compression = 5) { return {QRect(50, 0, 1000, 500), 1000, compression}; }

}  // namespace

TEST(PageView, PagesCoverTheWholeRecordFromPageOne) {
  const PageGeometry g = Geometry();
  // 2,000,000 / 50,000 = 40 pages, and page n starts at (n - 1) × 50,000.
  EXPECT_EQ(PageCountOf(2'000'000, g), 40);
  EXPECT_EQ(PageStartOf(1, g), 0) << "page 1 is the record's first page";
  EXPECT_EQ(PageStartOf(40, g), 1'950'000) << "and page 40 its last, ending at the record's end";
  EXPECT_EQ(PageCountOf(2'000'001, g), 41) << "a partial last page is a page";
  EXPECT_EQ(PageCountOf(30'000, g), 1) << "so is a record shorter than a page";
  const std::pair<std::int64_t, int> pages[] = {{0, 1}, {49'999, 1}, {50'000, 2}, {1'999'999, 40}, {5'000'000, 40}};
  // Samples past the end map to the last page, given as the third argument.
  for (auto [sample, page] : pages) EXPECT_EQ(PageOfSample(sample, g, 40), page) << sample;
  EXPECT_EQ(PageMinutesLabel(5, 1000), 5) << "nine rows of 5 x 1000 samples: 5.86 minutes";
  EXPECT_EQ(PageMinutesLabel(10, 854), 10) << "76,860 samples: 10.01 minutes on the record's clock";
}

TEST(PageView, ScrollBarsKeepThePageInsideTheRecordAndPlaybackStopsAtTheLastPage) {
  PageView view;
  view.PageRect = QRect(50, 0, 1000, 500);
  // Page 45 clamps to 40, and the call returns that page's first sample.
  EXPECT_EQ(ChangePageNumber(view, 45, 2'000'000, 1000), 1'950'000);
  EXPECT_EQ(view.PageNumber, 40);
  EXPECT_EQ(view.PageCount, 40);
  // At compression 10 a page holds 100,000 samples, so there are 20 pages; the page number clamps
  // to 20 and its start is 19 × 100,000.
  EXPECT_EQ(ChangePageCompression(view, 10, 2'000'000, 1000), 1'900'000);
  EXPECT_EQ(view.PageCount, 20);
  EXPECT_EQ(view.PageNumber, 20);
  EXPECT_FALSE(NextPlaybackPage(view)) << "the last page ends the playback";
  ChangePageNumber(view, 19, 2'000'000, 1000);
  // From page 19, playback can still advance, and it moves to 20.
  EXPECT_TRUE(NextPlaybackPage(view));
  EXPECT_EQ(view.PageNumber, 20);
}

TEST(PageView, AColumnPointIsTheHighestSampleOfItsGroupInItsClassColour) {
  ReviewFixture f(20000);
  const PageGeometry g = Geometry();
  const std::uint8_t values[] = {10, 50, 50, 20, 0};
  // The group at 6000 holds 10, 50, 50, 20, 0. Its highest value, 50, first occurs at 6001, and
  // that sample's VES mark colours the point red and its channel 2 value is reported with it.
  for (int k = 0; k < 5; ++k) f.state.Channel1[6000 + k] = values[k];
  f.state.Channel2[6001] = 140;
  f.marks[6001] = kCodeVes;
  const PageColumnPoint point = PageColumnPointOf(f.state, 1000, 1, g);  // row 1: 1000 + 5000
  ASSERT_TRUE(point.present);
  EXPECT_EQ(point.sample, 6001) << "the first of equal highs";
  EXPECT_EQ(point.colour, QColor(255, 0, 0));
  EXPECT_EQ(point.channel1, 50);
  EXPECT_EQ(point.channel2, 140);
  // Row 1 spans y 50 to 100, and channel 1 rises from 25 above the row's bottom by v × 50 / 512:
  // 100 - 25 - 4 = 71.
  EXPECT_EQ(PagePixelOf(g, 1, 1, 50), 100 - 25 - 50 * 50 / 512) << "channel 1 in the upper half of row 1";
  EXPECT_EQ(PagePixelOf(g, 1, 2, 255), 100 - 24) << "channel 2 keeps below the band's middle";

  for (int k = 0; k < 5; ++k) f.state.Channel1[11000 + k] = 0;
  EXPECT_EQ(PageColumnPointOf(f.state, 1000, 2, g).sample, 11000) << "a flat zero group gives its first sample";
  // A group starting 2 samples before the end still yields a point, while row 1 starts 5000
  // samples later, wholly past the record.
  EXPECT_EQ(PageColumnPointOf(f.state, 19998, 0, g).sample, 19998) << "a group at the end reads inside the record";
  EXPECT_FALSE(PageColumnPointOf(f.state, 19998, 1, g).present) << "past the end nothing is drawn";

  const std::pair<std::uint8_t, QColor> colours[] = {
      {0x20, QColor(0, 0, 255)}, {kCodeNn, QColor(0, 0, 255)},   {0x40, QColor(255, 0, 0)},
      {0x60, QColor(255, 128, 0)}, {kCodeSves, QColor(255, 128, 0)}, {0x80, QColor(0, 128, 0)},
      {kCodeFound, QColor(0, 128, 0)}, {kCodePm, QColor(255, 128, 0)}, {0, QColor(0, 0, 0)},
      {23, QColor(0, 0, 0)}};
  // Each mark byte maps to one colour, and bytes outside the classes, such as 0 and 23, are drawn
  // black.
  for (auto [mark, colour] : colours) EXPECT_EQ(PageClassColour(mark), colour) << int(mark);
}

TEST(PageView, AZoneDraggedOverRowsRunsFromThePressToTheRelease) {
  PageView view;
  const PageGeometry g = Geometry();
  const std::int64_t anchor = 100'000;
  // The press is at column 200 (x 250 minus the plot's left 50) of row 2 (y 110 / 50).
  ZonePress(view, g, QPoint(250, 2 * 50 + 10));
  EXPECT_TRUE(ZoneMove(view, g, QPoint(600, 5 * 50 + 20)));
  // The outline goes from the press to the row's right end, down to the top of release row 5,
  // across to the release column, down to that row's bottom, back to the left edge, and up to the
  // top of row 3.
  const std::array<QPoint, 8> corners = {QPoint(250, 100), QPoint(1050, 100), QPoint(1050, 250), QPoint(600, 250),
                                         QPoint(600, 300), QPoint(50, 300),   QPoint(50, 150),   QPoint(250, 150)};
  EXPECT_EQ(view.ZoneOutline, corners);
  const auto zone = ZoneRelease(view, g, anchor, 2'000'000);
  ASSERT_TRUE(zone.has_value());
  // Start and end are row × 5000 + column × 5 past the anchor: row 2, column 200 and row 5, column
  // 550.
  EXPECT_EQ(zone->start, anchor + 2 * 5000 + 200 * 5);
  EXPECT_EQ(zone->end, anchor + 5 * 5000 + 550 * 5);

  ZonePress(view, g, QPoint(300, 110));
  ZoneMove(view, g, QPoint(250, 20));  // left and up: the zone stays on the press row
  // A zone on one row closes after fewer corners and leaves the later entries empty.
  EXPECT_EQ(view.ZoneOutline[2], QPoint(250, 150));
  EXPECT_EQ(view.ZoneOutline[4], QPoint());
  const auto left = ZoneRelease(view, g, anchor, 2'000'000);
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(left->start, anchor + 2 * 5000 + 200 * 5);
  // Dragged leftwards, the ends come out ordered: release column 200 becomes the start and press
  // column 250 the end.
  EXPECT_EQ(left->end, anchor + 2 * 5000 + 250 * 5);

  ZonePress(view, g, QPoint(300, 110));
  EXPECT_EQ(ZoneRelease(view, g, anchor, 2'000'000), std::nullopt) << "a click marks no zone";
}

TEST(PageView, AClickCentresTheStripOnTheClickedSample) {
  PageView view;
  const PageGeometry g = Geometry();
  const std::int64_t anchor = 100'000;
  // The strip (1000 samples) spans 200 page columns, so a click at the left edge centres it 100 in.
  EXPECT_EQ(PageClick(view, g, anchor, QPoint(50, 3 * 50 + 5), 1), anchor + 3 * 5000 + 100 * 5 - 500);
  // The cursor covers the 200 columns the strip spans, within the clicked row.
  EXPECT_EQ(view.PageCursor, QRect(QPoint(50, 150), QPoint(250, 200)));
  // At column 600 of row 0 there is room to centre on the click, so the strip starts 500 samples
  // before it.
  EXPECT_EQ(PageClick(view, g, anchor, QPoint(650, 5), 1), anchor + 600 * 5 - 500);
}

TEST(PageView, APagePaintsItsRowsOnPaperAndNothingPastTheRecord) {
  ReviewFixture f(12000);  // two full rows and a part of the third
  // Every byte is the NN fill, so all drawn signal takes the NN colour, blue.
  std::fill(f.marks.begin(), f.marks.end(), kFillNn);
  f.state.RecordStartHour = 9;
  PageView view;
  view.PageRect = QRect(50, 0, 1000, 500);
  const PageGeometry g = Geometry();
  zeph::platform::Canvas canvas(QSize(1100, 520), Qt::white);
  DrawPage(canvas, f.state, view, g, 0, 96);

  const int rowZeroChannel1 = PagePixelOf(g, 0, 1, zeph::test::kBaseline);
  EXPECT_EQ(canvas.Pixel(500, rowZeroChannel1), QColor(0, 0, 255));
  const int rowTwoChannel1 = PagePixelOf(g, 2, 1, zeph::test::kBaseline);
  EXPECT_EQ(canvas.Pixel(200, rowTwoChannel1), QColor(0, 0, 255)) << "the third row up to the record's end";
  // Row 2 holds samples 10,000 to 14,999 but the record ends at 12,000, which is column 400 at x
  // 450, so x 200 is drawn and x 800 is not.
  EXPECT_NE(canvas.Pixel(800, rowTwoChannel1), QColor(0, 0, 255)) << "and no further";
  const int rowFiveChannel1 = PagePixelOf(g, 5, 1, zeph::test::kBaseline);
  EXPECT_NE(canvas.Pixel(500, rowFiveChannel1), QColor(0, 0, 255));
  // The clock of row 0 is found by scanning the 50-pixel margin left of the plot.
  bool clock = false;
  for (int x = 0; x < 50 && !clock; ++x)
    for (int y = 20; y < 50 && !clock; ++y) clock = canvas.Pixel(x, y) == QColor(0, 0, 255);
  EXPECT_TRUE(clock) << "row 0's clock in the left margin";
}
