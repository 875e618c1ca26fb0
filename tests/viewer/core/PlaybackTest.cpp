// Playback ticks: the step narrows near either end of the record and playback stops there.
#include "viewer/core/Playback.h"

#include <gtest/gtest.h>

#include <vector>

namespace zeph::viewer {
namespace {

// The 100000-position cap ends the loop if the ticks never clear `running`.
std::vector<int> RunToStop(PlaybackState state) {
  std::vector<int> positions;
  while (state.running && positions.size() < 100000) {
    state = playbackTick(state);
    positions.push_back(state.position);
  }
  return positions;
}

// Counts from `from` towards `to` inclusively, upwards or downwards according to the sign of
// `step`.
std::vector<int> Range(int from, int to, int step) {
  std::vector<int> values;
  for (int v = from; step > 0 ? v <= to : v >= to; v += step) values.push_back(v);
  return values;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Playback, SequencesSlowDownAndStopAtTheEnds) {
  struct Case {
    const char* name;
    PlaybackState start;
    std::vector<int> positions;
  };
  // The fields are position, maximum, step, forward and running. From 0 the start step moves 5 a
  // tick. When a step no longer fits before the end, it narrows to 20 if 20 fits and to 1
  // otherwise. For example, at 10000 of 10003 neither 5 nor 20 fits, so the last three ticks each
  // move 1.
  const Case cases[] = {
      {"start to 10000", {0, 10000, kPlaybackStartStep, true, true}, Range(5, 10000, 5)},
      {"start to 10003", {0, 10003, kPlaybackStartStep, true, true}, Join(Range(5, 10000, 5), {10001, 10002, 10003})},
      {"forward a 700-pixel screen", {9000, 10000, 700, true, true}, Join({9700}, Range(9720, 10000, 20))},
      {"rewind a 700-pixel screen", {1500, 1000000, 700, false, true}, {800, 100, 80, 60, 40, 20, 0}},
      {"rewind at the start", {0, 10000, 700, false, true}, {0}},
      {"forward past an empty record", {0, 0, 5, true, true}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunToStop(c.start), c.positions);
  }
}

TEST(Playback, StepNeverGrowsBack) {
  PlaybackState state{9990, 10000, 5, true, true};
  // 9995 + 5 still fits before 10000, so the step stays at 5.
  state = playbackTick(state);  // 9995: 5 still fits
  EXPECT_EQ(state.step, 5);
  state.forward = false;
  state.position = 10;
  state = playbackTick(state);  // 5: the step of 5 still fits going back
  state = playbackTick(state);  // 0: stops
  EXPECT_FALSE(state.running);
  // Once playback stops at an end, the step is 1.
  EXPECT_EQ(state.step, 1);
}

TEST(Playback, NarrowsItsStepNearEitherEndAndStopsBeforePassingIt) {
  const struct {
    PlaybackState before;
    PlaybackState after;
  } cases[] = {
      // position, maximum, step, forward, running
      {{0, 1000, 100, true, true}, {100, 1000, 100, true, true}},
      {{850, 1000, 100, true, true}, {950, 1000, 20, true, true}},
      {{950, 1000, 20, true, true}, {970, 1000, 20, true, true}},
      {{970, 1000, 20, true, true}, {990, 1000, 1, true, true}},
      {{998, 1000, 1, true, true}, {999, 1000, 1, true, true}},
      {{999, 1000, 1, true, true}, {1000, 1000, 1, true, false}},
      {{150, 1000, 100, false, true}, {50, 1000, 20, false, true}},
      {{21, 1000, 20, false, true}, {1, 1000, 1, false, true}},
      {{2, 1000, 1, false, true}, {1, 1000, 1, false, true}},
      {{1, 1000, 1, false, true}, {0, 1000, 1, false, false}},
      {{10, 1000, 100, false, true}, {0, 1000, 1, false, false}},
  };
  for (const auto& c : cases) {
    const PlaybackState after = playbackTick(c.before);
    EXPECT_EQ(after.position, c.after.position) << c.before.position << " step " << c.before.step;
    EXPECT_EQ(after.step, c.after.step) << c.before.position;
    EXPECT_EQ(after.running, c.after.running) << c.before.position;
  }
}

TEST(Playback, FromNearTheEndNeverPassesTheMaximum) {
  // The step narrows from 100 to 20 to 1 on the way, and the assertion checks every tick against
  // the maximum.
  PlaybackState state{700, 1000, 100, true, true};
  int ticks = 0;
  while (state.running && ticks < 1000) {
    state = playbackTick(state);
    ASSERT_LE(state.position, state.maximum);
    ++ticks;
  }
  EXPECT_FALSE(state.running);
  EXPECT_EQ(state.position, 1000);
}

}  // namespace
}  // namespace zeph::viewer
