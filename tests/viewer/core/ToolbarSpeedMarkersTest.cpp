#include "viewer/core/Markers.h"
#include "viewer/core/SpeedCodes.h"
#include "viewer/core/SpeedSteps.h"

#include <gtest/gtest.h>

namespace zeph::viewer {
namespace {

TEST(ToolbarSpeedSteps, EveryCodeStepsBothWays) {
  struct Case {
    int code;
    int afterDecrease;
    int afterIncrease;
  };
  // 125, 100, 75, 50, 25, 10, 5, 2, 0.5 mm/s, then codes outside the table.
  const Case cases[] = {{-5, -4, -2}, {-4, -3, -2}, {-3, -2, -2}, {-2, 1, -2}, {1, 2, -2}, {2, 2, 1},
                        {3, 2, 2},    {4, 2, 3},    {5, 2, 4},    {0, 1, -2},  {-1, 1, -2}, {9, 2, 5}, {-9, -4, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(StepSpeedCode(c.code, SpeedStep::Decrease), c.afterDecrease);
    EXPECT_EQ(StepSpeedCode(c.code, SpeedStep::Increase), c.afterIncrease);
    EXPECT_TRUE(SpeedCaption(StepSpeedCode(c.code, SpeedStep::Decrease)).has_value());
    EXPECT_TRUE(SpeedCaption(StepSpeedCode(c.code, SpeedStep::Increase)).has_value());
  }
}

TEST(ToolbarSpeedSteps, CaptionsAndLegendsOnlyForCodesOfTheTable) {
  EXPECT_EQ(SpeedCaption(5).value(), " 0.5mm/s");
  EXPECT_EQ(SpeedCaption(-5).value(), " 125mm/s");
  EXPECT_EQ(SpeedLegend(-2), "50mm/s");
  EXPECT_FALSE(SpeedCaption(0));
  EXPECT_FALSE(SpeedCaption(-1));
  EXPECT_TRUE(SpeedLegend(0).isEmpty());
}

TEST(ToolbarMarkers, IntervalAndRateReadoutsInBothLanguages) {
  const float screenPixelsPerMm = 3.7795f;  // 96 pixels per inch
  const auto english = MarkerInterval(20, 170, screenPixelsPerMm, PaperSpeed(1), 1);
  ASSERT_TRUE(english);
  EXPECT_EQ(english->intervalLine, "T = 1587 ms");
  EXPECT_EQ(english->rate.value(), "37 bpm");
  const auto bulgarian = MarkerInterval(170, 20, screenPixelsPerMm, PaperSpeed(1), 0);
  EXPECT_EQ(bulgarian->intervalLine, "T = 1587 ms");
  EXPECT_EQ(bulgarian->rate.value(), QString::fromUtf8("37 уд./мин."));

  const auto fast = MarkerInterval(20, 170, screenPixelsPerMm, PaperSpeed(-2), 1);
  EXPECT_EQ(fast->intervalLine, "T = 793 ms");
  EXPECT_EQ(fast->rate.value(), "75 bpm");

  const auto same = MarkerInterval(40, 40, screenPixelsPerMm, PaperSpeed(1), 1);
  EXPECT_EQ(same->intervalLine, "T = 0 ms");
  EXPECT_FALSE(same->rate);

  // 736 pixels at 2 mm/s are 97 s: no beat's interval, so no rate (not "0 bpm").
  const auto slow = MarkerInterval(20, 756, screenPixelsPerMm, PaperSpeed(4), 1);
  ASSERT_TRUE(slow);
  EXPECT_EQ(slow->intervalLine, "T = 97367 ms");
  EXPECT_FALSE(slow->rate);

  EXPECT_FALSE(MarkerInterval(20, 170, screenPixelsPerMm, PaperSpeed(0), 1));
  EXPECT_FALSE(MarkerInterval(20, 170, 0.0f, PaperSpeed(1), 1));
}

TEST(ToolbarMarkers, GrabZoneIsTwoPixelsEachSideExclusive) {
  for (int x : {99, 100, 101}) EXPECT_TRUE(InMarkerGrabZone(100, x)) << x;
  for (int x : {98, 102, 0}) EXPECT_FALSE(InMarkerGrabZone(100, x)) << x;
}

TEST(ToolbarBeatPicking, PickAndUnpickAtTheToleranceEdges) {
  struct Case {
    int speedCode;
    int inside;   // a click this far from the pick removes it
    int outside;  // this far adds a second pick
  };
  for (const Case c : {Case{-2, 19, 20}, Case{1, 9, 10}, Case{2, 4, 5}}) {
    SCOPED_TRACE(c.speedCode);
    const int t = BeatPickTolerance(c.speedCode);
    SelectedBeatArray beats{};
    std::uint8_t count = 0;
    EXPECT_EQ(PickBeat(beats, count, 300, t).added.value(), 300);
    const BeatPick second = PickBeat(beats, count, 300 + c.outside, t);
    EXPECT_TRUE(second.removed.empty());
    EXPECT_EQ(count, 2);
    const BeatPick third = PickBeat(beats, count, 300 - c.inside, t);
    EXPECT_EQ(third.removed, std::vector<std::int32_t>{300});
    EXPECT_FALSE(third.added);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(beats[1], 300 + c.outside);
  }
  EXPECT_EQ(BeatPickTolerance(3), 0);
}

TEST(ToolbarBeatPicking, ClicksBeyondTheLastEntryAreIgnored) {
  // At 5 mm/s the tolerance is 0, so every click adds a pick, even on the same pixel.
  SelectedBeatArray beats{};
  std::uint8_t count = 0;
  for (int i = 0; i < 150; ++i) PickBeat(beats, count, 7, BeatPickTolerance(3));
  EXPECT_EQ(count, 99);
  EXPECT_EQ(beats[99], 7);
  EXPECT_EQ(beats[0], 0);
  const BeatPick ignored = PickBeat(beats, count, 8, 0);
  EXPECT_FALSE(ignored.added);
  EXPECT_TRUE(ignored.removed.empty());
  // A click within a frame still unpicks from a full list.
  EXPECT_EQ(PickBeat(beats, count, 8, 5).removed.size(), 99u);
  EXPECT_EQ(count, 0);
}

TEST(ToolbarCursorTime, FoldsPastMidnightInBothLanguages) {
  EXPECT_EQ(CursorTimeText(AddSecondsToStart(23, 59, 75), 1), "Time 0:00:15");
  EXPECT_EQ(CursorTimeText(AddSecondsToStart(9, 4, 67), 0), QString::fromUtf8("Време 9:05:07"));
  EXPECT_EQ(CursorTimeText(AddSecondsToStart(23, 0, 25 * 3600), 1), "Time 0:00:00");
}

}  // namespace
}  // namespace zeph::viewer
