// Picking on the strip: the span arithmetic at decimation 1 and 5 with its ends kept inside the
// record, beat and free-sample picks, clicks in artefact zones, a full table and the artefact span.
#include "ecganalysis/review/StripSelection.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/MarkStreamBuilder.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;

namespace {

// The plot's top is 10 and its height 200, so its middle line lies at y 110; its left edge 40 is
// where column 0 of the strip is drawn.
const QRect kPlot{40, 10, 600, 200};

struct Picking : ::testing::Test {
  zeph::test::MarkStreamBuilder b{5000};
  ReviewState r;
  // Every Picking test starts with the strip at sample 1000 and decimation 1, so a column number
  // and a sample differ by exactly 1000.
  void SetUp() override { r.Strip = {1000, 600, 1}; }
  // A click on the column that shows `sample`.
  PickOutcome Click(std::int64_t sample, std::uint8_t channel = 1) {
    // Inverts the strip's mapping: at decimation 1, sample 1100 lands on x 40 + 100 = 140, which
    // is then handed to PickOnStrip with the builder's state.
    const int x = kPlot.left() + static_cast<int>((sample - r.Strip.Position) / r.Strip.Decimation);
    return PickOnStrip(b.state, r, x, channel, kPlot);
  }
};

}  // namespace

TEST(PickSpan, WindowOfWholeColumnsAroundTheClickKeptInsideTheRecord) {
  struct Case {
    std::int32_t position;
    std::uint8_t decimation;
    int column;
    std::int32_t start, end;
  };
  const Case cases[] = {
      {1000, 1, 100, 1083, 1117},  // W 17 either side
      {1000, 5, 100, 1485, 1515},  // 17 / 5 = 3 columns of 5
      {10, 1, 2, 0, 29},           // would start at -5
      {10, 5, 1, 0, 30},           // would start at 0
      {4980, 1, 10, 4973, 5000},   // would end at 5007
      {4900, 5, 20, 4985, 5000},   // would end at 5015
  };
  for (const Case& c : cases) {
    ReviewState r;
    r.Strip = {c.position, 600, c.decimation};
    // The centre is the position plus the column times the decimation, and W 17 is cut down to
    // whole columns. Trace for {10, 5, 1}: centre 15, 17 / 5 = 3 columns, so 15 ± 15 gives 0..30.
    // For {4980, 1, 10}: centre 4990 gives 4973..5007, and only the end is cut back to 5000.
    const SelectionSpan span = PickSpan(r, c.column, 17, 2, 5000);
    EXPECT_EQ(span.Start, c.start) << c.position << " d" << int(c.decimation);
    EXPECT_EQ(span.End, c.end) << c.position << " d" << int(c.decimation);
    EXPECT_EQ(span.Channel, 2);
  }
}

TEST_F(Picking, TheFirstBeatInTheSpanIsPicked) {
  b.beat(1105, kCodeVes);
  // Set beforehand so that the last expectation shows a beat pick clearing the template channel.
  r.TemplateChannel = 2;
  EXPECT_EQ(Click(1100), PickOutcome::Beat);
  // The beat's own byte is overwritten by the picked code, and its former class survives only in
  // SelectedBeatCode.
  EXPECT_EQ(b.marks[1105], kCodePicked);
  EXPECT_EQ(r.SelectedBeatCode, kCodeVes);
  EXPECT_EQ(r.SelectedBeatColumn, 1105 / b.state.SamplesPerRowPixel);
  EXPECT_EQ(r.SelectionCount, 1);
  // The span is taken around the click at 1100, not around the beat at 1105: 1100 - 17 = 1083.
  EXPECT_EQ(r.SelectionSpans[0].Start, 1083);
  EXPECT_EQ(r.SelectedChannel, 1);
  EXPECT_EQ(r.TemplateChannel, 0);
}

TEST_F(Picking, AFreePickTakesOnlyAByteWithoutMeaningOfItsOwn) {
  struct Case {
    const char* what;
    std::uint8_t byteAtClick;
    std::int64_t picked;  // -1: nothing picked
  };
  const Case cases[] = {
      {"no mark", 0, 2000},
      {"NN fill", kFillNn, 2000},
      {"PM fill", kFillPm, 2000},
      {"found-beat fill", 0x80, 2000},
      {"record value byte", 0xC7, 2001},
      {"strip marker", kChosenStrip, 2001},
  };
  for (const Case& c : cases) {
    zeph::test::MarkStreamBuilder fresh(5000);
    // Each case begins from a fresh state and an empty review state, so earlier picks neither fill
    // the table nor leave picked bytes behind.
    b.state = fresh.state;
    r = ReviewState{};
    r.Strip = {1000, 600, 1};
    b.marks[2000] = c.byteAtClick;
    // With the byte before the click taken, a pick that can't use the clicked byte has to move to
    // 2001, which fixes the expected sample of each case.
    b.marks[1999] = 0xC1;  // the nearest free byte lies after the click
    EXPECT_EQ(Click(2000), PickOutcome::FreeSample) << c.what;
    EXPECT_EQ(b.marks[c.picked], kCodePicked) << c.what;
    EXPECT_EQ(r.SelectedBeatCode, 0) << c.what;
    if (c.picked != 2000) {
      EXPECT_EQ(b.marks[2000], c.byteAtClick) << c.what << " is left as it was";
    }
  }
}

TEST_F(Picking, NoFreeByteNearTheClickRefusesThePick) {
  // All hundred samples around the click, 1950 to 2049, carry a byte that can't be picked.
  for (std::int64_t s = 1950; s < 2050; ++s) b.marks[s] = 0xC3;
  EXPECT_EQ(Click(2000), PickOutcome::NoFreeSample);
  EXPECT_EQ(r.SelectionCount, 0);
}

TEST_F(Picking, AClickInsideAnArtefactZoneWarnsAndPicksNothing) {
  b.beat(1500, kCodeNn);
  // The record sits nine samples after the beat at 1500 that opens the zone, the placement
  // MarkArtefactZone gives in the zone tests.
  WriteMarkRecord(b.marks, 1509, kArtefactZone, 5);
  EXPECT_EQ(Click(2000), PickOutcome::ArtefactZone);
  EXPECT_TRUE(r.ArtefactWarning);
  EXPECT_EQ(r.SelectionCount, 0);
  EXPECT_EQ(b.marks[2000], 0);
}

TEST_F(Picking, TwoPicksInViewOfferTheArtefactSpanAndAThirdWithdrawsIt) {
  b.beat(1200, kCodeNn).beat(1400, kCodeNn).beat(1600, kCodeNn);
  r.SearchEnabled = true;
  // The picks are made at 1400 and then at 1200, yet the span below runs in sample order, from
  // 1200 - 17 to 1400 + 17.
  Click(1400);
  EXPECT_TRUE(r.SearchEnabled);
  EXPECT_FALSE(r.ArtefactItemEnabled);
  Click(1200);
  EXPECT_FALSE(r.SearchEnabled) << "the search takes one pick only";
  EXPECT_TRUE(r.ArtefactItemEnabled);
  EXPECT_EQ(r.ArtefactSpanStart, 1183) << "from the earlier pick's start";
  EXPECT_EQ(r.ArtefactSpanEnd, 1417) << "to the later pick's end";
  Click(1600);
  EXPECT_FALSE(r.ArtefactItemEnabled);
}

TEST_F(Picking, TheTableHoldsFiftyPicksAndRefusesMore) {
  // The clicks at 1010, 1020, …, 1500 all land on unmarked samples inside the strip, and each
  // takes a free-sample pick.
  for (int k = 0; k < kMaxSelectionSpans; ++k) EXPECT_NE(Click(1010 + 10 * k), PickOutcome::Full);
  EXPECT_EQ(r.SelectionCount, kMaxSelectionSpans);
  EXPECT_EQ(Click(1900), PickOutcome::Full);
  // A refused pick writes nothing into the marks.
  EXPECT_EQ(b.marks[1900], 0);
}

TEST(BackgroundClick, UpperHalfIsChannelOneLowerHalfChannelTwoTheMiddleLineNeither) {
  EXPECT_EQ(ChannelOfBackgroundClick(20, kPlot), 1);
  EXPECT_EQ(ChannelOfBackgroundClick(109, kPlot), 1);
  // y 110 is the plot's middle line (10 + 200 / 2) and belongs to neither channel.
  EXPECT_EQ(ChannelOfBackgroundClick(110, kPlot), 0);
  EXPECT_EQ(ChannelOfBackgroundClick(111, kPlot), 2);
}
