/*
 * These tests drive the strip's range selection by replaying Qt mouse-event sequences.
 * StripHandlersFor maps each event to the strip's handlers in order, and the state is carried from
 * one gesture to the next. Each handler returns effects, which Play gathers: scroll targets,
 * speed-step arms, refreshes and pick clears. The scroll targets are press positions in panel
 * pixels times 99, and completed ranges are converted to samples at 100 per strip pixel.
 */
#include "eventreview/core/StripRange.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zeph::eventreview;

namespace {

constexpr std::int64_t N = 75000;
constexpr int kStripWidth = 750, kPanelWidth = 752;  // 100 samples per strip pixel, 99 per panel pixel

struct Input {
  QtMouseEvent kind;
  int x = 0;
  StripButton button = StripButton::Left;
};

// A user's double click as Qt reports it.
std::vector<Input> DoubleClick(int x) {
  // By StripHandlersFor, the DoubleClick event runs MouseDown and then DblClick, so a double click
  // presses twice and clicks twice.
  return {{QtMouseEvent::Press, x}, {QtMouseEvent::Release, x}, {QtMouseEvent::DoubleClick, x}, {QtMouseEvent::Release, x}};
}
std::vector<Input> Press(int x, StripButton button = StripButton::Left) {
  return {{QtMouseEvent::Press, x, button}, {QtMouseEvent::Release, x, button}};
}

struct Outcome {
  StripRangeState state;
  std::vector<std::int32_t> scrolls;
  int armed = 0, refreshes = 0, clears = 0;
};

// MouseDown is given the panel width and DblClick the strip width. Any handler the event list does
// not name is not run.
Outcome Play(const std::vector<std::vector<Input>>& gestures, StripRangeState start = {}) {
  Outcome o;
  o.state = start;
  // The boolean effects are summed, so the counts in the result tell how many handler calls raised
  // each one.
  const auto take = [&](const StripEffects& e) {
    o.scrolls.insert(o.scrolls.end(), e.scrollTo.begin(), e.scrollTo.end());
    o.armed += e.armSpeedStep;
    o.refreshes += e.refresh;
    o.clears += e.clearPicks;
  };
  for (const auto& gesture : gestures) {
    for (const Input& in : gesture) {
      for (StripHandler h : StripHandlersFor(in.kind)) {
        if (h == StripHandler::MouseDown) take(StripMouseDown(o.state, in.button, in.x, N, kPanelWidth));
        if (h == StripHandler::Click) take(StripClick(o.state));
        if (h == StripHandler::DblClick) take(StripDblClick(o.state, N, kStripWidth));
      }
    }
  }
  return o;
}

// Only the on-screen ends, the click count and the pending jump are set. The per-pixel and sample
// fields stay at their defaults.
StripRangeState Range(std::int32_t start, std::int32_t end, std::uint8_t count, std::uint8_t pending) {
  StripRangeState s;
  s.StripSelStart = start;
  s.StripSelEnd = end;
  s.StripClickCount = count;
  s.StripJumpPending = pending;
  return s;
}

}  // namespace

TEST(StripRange, QtEventsRunTheHandlersInTheStripsOrder) {
  EXPECT_EQ(StripHandlersFor(QtMouseEvent::Press), std::vector<StripHandler>{StripHandler::MouseDown});
  EXPECT_EQ(StripHandlersFor(QtMouseEvent::Release), std::vector<StripHandler>{StripHandler::Click});
  EXPECT_EQ(StripHandlersFor(QtMouseEvent::DoubleClick),
            (std::vector<StripHandler>{StripHandler::MouseDown, StripHandler::DblClick}));
}

TEST(StripRange, StateMachine) {
  struct Case {
    const char* name;
    StripRangeState start;
    std::vector<std::vector<Input>> gestures;
    std::int32_t selStart, selEnd;
    std::uint8_t count, pending;
    int armed;
    std::int32_t lastScroll;
  };
  // A finished range from pixel 100 to 400, converted at 100 samples per pixel into samples 10000
  // to 40000, with its jump still pending.
  const StripRangeState complete = [] {
    StripRangeState s = Range(100, 400, 2, 1);
    s.StripSamplesPerPixel = 100;
    s.StripSelStartSample = 10000;
    s.StripSelEndSample = 40000;
    return s;
  }();
  // In the first case the ends come at 400 and then 100 and are stored in order as 100 and 400.
  // The last scroll comes from the second double click's press at 100, giving 9900. A right press
  // on a complete range clears both ends, arms a step and scrolls to 0.
  const Case cases[] = {
      {"two double clicks make an ordered range; no jump yet", {}, {DoubleClick(400), DoubleClick(100)}, 100, 400, 2, 1, 0,
       100 * 99},
      {"the next press jumps to the range start", complete, {Press(600)}, 100, 400, 2, 0, 1, 100 * 99},
      {"a third double click drops the range and starts anew", complete, {DoubleClick(250)}, 250, 0, 1, 0, 1, 250 * 99},
      {"a second end at the same x is no range", {}, {DoubleClick(300), DoubleClick(300)}, 300, 300, 2, 0, 0, 300 * 99},
      {"a double click at x 0 only counts", {}, {DoubleClick(0)}, 0, 0, 1, 0, 0, 0},
      {"one end", {}, {DoubleClick(520)}, 520, 0, 1, 0, 0, 520 * 99},
      {"a right press clears the ends and jumps to x 0", complete, {Press(500, StripButton::Right)}, 0, 0, 0, 0, 1, 0},
      {"a right press without a range", {}, {Press(500, StripButton::Right)}, 0, 0, 0, 0, 0, 500 * 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = Play(c.gestures, c.start);
    EXPECT_EQ(o.state.StripSelStart, c.selStart);
    EXPECT_EQ(o.state.StripSelEnd, c.selEnd);
    EXPECT_EQ(o.state.StripClickCount, c.count);
    EXPECT_EQ(o.state.StripJumpPending, c.pending);
    EXPECT_EQ(o.armed, c.armed);
    // Every case's gestures include a press, so each case must scroll at least once.
    ASSERT_FALSE(o.scrolls.empty());
    EXPECT_EQ(o.scrolls.back(), c.lastScroll);
  }
}

TEST(StripRange, CompletedRangeIsConvertedToSamplesAndDrawn) {
  // The range is completed once, which gives the single refresh. Its ends convert at 75000 / 750 =
  // 100 samples per pixel.
  const Outcome o = Play({DoubleClick(400), DoubleClick(100)});
  EXPECT_EQ(o.state.StripSamplesPerPixel, 100);
  EXPECT_EQ(o.state.StripSelStartSample, 10000);
  EXPECT_EQ(o.state.StripSelEndSample, 40000);
  EXPECT_EQ(o.refreshes, 1);
  EXPECT_EQ(o.clears, 4);  // every release is a click on the strip
  // Every press put GR1 at its own place first: 400, 400, 100, 100 panel pixels.
  EXPECT_EQ(o.scrolls, (std::vector<std::int32_t>{39600, 39600, 9900, 9900}));
}

// EndStripRange clears only the on-screen ends. The click count, the pending jump and the sample
// range are all left in place.
TEST(StripRange, PopupCommandsEndTheRangeButKeepItsSamples) {
  StripRangeState s = Play({DoubleClick(400), DoubleClick(100)}).state;
  EndStripRange(s);
  EXPECT_EQ(s.StripSelStart, 0);
  EXPECT_EQ(s.StripSelEnd, 0);
  EXPECT_EQ(s.StripClickCount, 2);
  EXPECT_EQ(s.StripJumpPending, 1);
  EXPECT_EQ(s.StripSelStartSample, 10000);
}

TEST(StripRange, ShortRecordsAndAZeroWidthStripStayDefined) {
  const Outcome o = Play({DoubleClick(400), DoubleClick(100)}, {});
  StripRangeState s;
  // A panel width of 0 must not fault the press-to-scroll conversion.
  StripMouseDown(s, StripButton::Left, 10, 500, 0);
  s = Range(10, 0, 1, 0);
  s.StripClickX = 20;
  // A 500-sample record on a 750-pixel strip rounds down to 0 samples per pixel. It is held at 1,
  // so pixels 10 and 20 become samples 10 and 20.
  StripDblClick(s, 500, 750);
  EXPECT_EQ(s.StripSelStartSample, 10);  // one sample per pixel at least
  EXPECT_EQ(s.StripSelEndSample, 20);
  EXPECT_EQ(o.state.StripSelEnd, 400);
}
