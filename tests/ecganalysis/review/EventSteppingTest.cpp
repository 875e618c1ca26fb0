// Stepping the strip through the events of the selected row on a hand-made mark stream.
#include "ecganalysis/review/EventStepping.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/review/OverviewRows.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zeph::ecganalysis;

namespace {

// Record length in samples; with the 100-sample strip below, the scroll maximum becomes 10000 -
// 100 = 9900.
constexpr std::int32_t kLength = 10000;

struct SteppingFixture : ::testing::Test {
  std::vector<std::uint8_t> marks = std::vector<std::uint8_t>(kLength, 0);
  ReviewState r;
  void SetUp() override {
    // The strip starts at the scroll minimum, 100 wide at one sample each, so Samples() is the 100
    // that the expected offsets below are derived from.
    r.Strip = {kStripScrollMin, 100, 1};
    r.ScrollMax = kLength - r.Strip.Samples();
    for (std::int32_t at : {500, 2000, 7000, 9950}) marks[at] = kCodeVes;  // 9950 lies in the last strip
    // Episode records and single-byte extreme markers share the stream with the beat codes, so
    // each row's search has to pass over the others' bytes.
    WriteMarkRecord(marks, 3000, kPause, 3);
    WriteMarkRecord(marks, 5000, kPrintMark, 1);
    marks[4000] = kMinRr;
    marks[6000] = kMinHr;
  }
  void Select(int row) { r.SelectedRowKey = RowKey(row, r.PrintMarkMode); }
  // Returns the sample found, or -1 when the row has no further event that way; the fixture's
  // ReviewState carries position and offset from one call to the next.
  std::int64_t Step(StepDirection d) { return StepToEvent(r, marks, d); }
};

}  // namespace

TEST_F(SteppingFixture, ForwardStepsVisitTheRowsBeatsInOrderAndStopBeforeTheLastFullStrip) {
  Select(kRowVes);
  const std::int64_t expected[] = {500, 2000, 7000};
  for (std::int64_t at : expected) {
    EXPECT_EQ(Step(StepDirection::Forward), at);
    // Half of the 100-sample strip, which puts Position at the event minus 50.
    EXPECT_EQ(r.EventOffset, 50) << "a beat stands in the middle of the strip";
    EXPECT_EQ(r.Strip.Position, at - 50);
    EXPECT_EQ(r.PageAnchor, at - 50);
    EXPECT_TRUE(r.EventPlayForward);
  }
  EXPECT_EQ(Step(StepDirection::Forward), -1) << "the beat at 9950 is inside the last full strip";
  EXPECT_EQ(r.Strip.Position, 7001) << "the strip stays one sample past the event last shown";
  EXPECT_FALSE(r.EventPlayForward) << "the next playback runs backwards";
}

TEST_F(SteppingFixture, BackwardStepsReturnThroughTheSameBeatsAndNeverReachSampleZero) {
  Select(kRowVes);
  marks[0] = kCodeVes;
  // Position 6950 with offset 50 means 7000 was the last event shown, so the backward search
  // starts below it and finds 2000, then 500, whose 500 - 50 = 450 is compared with the scroll
  // minimum.
  r.Strip.Position = 6950;
  r.EventOffset = 50;  // 7000 was shown last
  for (std::int64_t at : {2000, 500}) {
    EXPECT_EQ(Step(StepDirection::Backward), at);
    EXPECT_EQ(r.Strip.Position, std::max<std::int64_t>(at - 50, kStripScrollMin));
  }
  // The beat at sample 0 is never returned, and this failed backward search leaves the next
  // playback running forward.
  EXPECT_EQ(Step(StepDirection::Backward), -1);
  EXPECT_TRUE(r.EventPlayForward);
  // From the scroll minimum with no offset, sample 1 is still found, so only sample 0 is out of
  // reach.
  marks[1] = kCodeVes;
  r.Strip.Position = kStripScrollMin;
  r.EventOffset = 0;
  EXPECT_EQ(Step(StepDirection::Backward), 1);
}

TEST_F(SteppingFixture, EpisodesLandATenthOfTheStripFromTheLeftAndTheirValueBytesNeverMatch) {
  Select(kRowPause);
  EXPECT_EQ(Step(StepDirection::Forward), 3000);
  // A tenth of the 100-sample strip: the pause at 3000 puts Position at 3000 - 10 = 2990.
  EXPECT_EQ(r.EventOffset, 10);
  EXPECT_EQ(r.Strip.Position, 2990);
  EXPECT_EQ(Step(StepDirection::Forward), -1);
  // A row key equal to a value byte's value finds nothing: value bytes are 192 or more.
  EXPECT_FALSE(MatchesRowKey(0xC3, 0x43));
}

TEST_F(SteppingFixture, RowZeroVisitsTheExtremeMarkersWithTheirOwnPlacement) {
  Select(kRowRr);
  EXPECT_EQ(Step(StepDirection::Forward), 4000);
  EXPECT_EQ(r.EventOffset, 50) << "an RR extreme is centred";
  EXPECT_EQ(r.LastExtremeCode, kMinRr);
  // An RR extreme moves the page anchor as a beat does, to 4000 - 50, and LastExtremeCode records
  // which marker was visited last.
  EXPECT_EQ(r.PageAnchor, 3950);
  EXPECT_EQ(Step(StepDirection::Forward), 6000);
  EXPECT_EQ(r.EventOffset, 10) << "a heart-rate extreme lands a tenth from the left";
  EXPECT_EQ(r.LastExtremeCode, kMinHr);
}

TEST_F(SteppingFixture, PrintMarkModeStepsThroughPrintMarkRecords) {
  r.PrintMarkMode = true;
  Select(kRowFound);
  // A page anchor that no step here would produce, so any change to it would show.
  r.PageAnchor = 77;
  EXPECT_EQ(Step(StepDirection::Forward), 5000);
  EXPECT_EQ(r.Strip.Position, 4950);
  EXPECT_EQ(r.PageAnchor, 77) << "a print mark does not move the page anchor";
}

// A step moves by the half window of 17 when it keeps the last direction and by twice that when it
// turns, while VesStepNumber counts net steps: 1000 + 17 = 1017, turn back 1017 - 34 = 983, on to
// 966, turn again 966 + 34 = 1000.
TEST(VesGroupStep, SearchStartMovesByTheHalfWindowAndTwiceThatWhenTheDirectionTurns) {
  ReviewState r;
  r.VesStepPos = 1000;
  struct Case {
    StepDirection direction;
    std::int32_t position;
    std::int16_t number;
  };
  const Case cases[] = {
      {StepDirection::Forward, 1017, 1},  {StepDirection::Backward, 983, 0}, {StepDirection::Backward, 966, -1},
      {StepDirection::Forward, 1000, 0},  {StepDirection::Forward, 1017, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdvanceVesGroupStep(r, c.direction, 17), c.position);
    EXPECT_EQ(r.VesStepNumber, c.number);
  }
  r.VesStepPos = 20;
  r.VesLastStepForward = false;
  // From 20 a backward step gives 20 - 17 = 3; the next would reach -14 and instead stays at 3.
  EXPECT_EQ(AdvanceVesGroupStep(r, StepDirection::Backward, 17), 3);
  EXPECT_EQ(AdvanceVesGroupStep(r, StepDirection::Backward, 17), 3) << "never below the start";
}
