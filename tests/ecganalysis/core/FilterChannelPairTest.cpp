// Filtering two channels side by side, or a channel again over its start only, gives what the
// filterings one after the other give: every output byte, the delays bit for bit and the loaded set.
#include "ecganalysis/core/AnalysisFilter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace zeph::ecganalysis {
namespace {

using Samples = std::vector<std::uint8_t>;

// A beating channel with runs of zeros and of 255, so that every clip of the step is reached.
Samples Channel(std::size_t count, int seed) {
  // Each call gives the same samples for the same `count` and `seed`, so two calls can stand in
  // for one channel read twice.
  Samples x(count);
  // The seed is mixed so that different seeds give different noise runs.
  std::uint32_t state = static_cast<std::uint32_t>(seed) * 2654435761u + 1;
  for (std::size_t i = 0; i < count; ++i) {
    // A linear congruential step. Only its top four bits are used below, as noise of 0 to 15.
    state = state * 1664525u + 1013904223u;
    // A positive beat lasts the first 6 samples of every 97. Its height is 70 * sin(0..2.5), so it
    // lies between 0 and 70.
    const double beat = i % 97 < 6 ? 70.0 * std::sin((i % 97) * 0.5) : 0.0;
    // The values stay between 128 - 20 + 0 = 108 and 128 + 70 + 20 + 15 = 233, so the cast never
    // wraps. The clipped runs come only from the loops below.
    x[i] = static_cast<std::uint8_t>(std::lround(128 + beat + 20 * std::sin(i * 0.01) + (state >> 28)));
  }
  // A run of count/20 zeros from a third of the way in. For count 40 that is samples 13 and 14.
  for (std::size_t i = count / 3; i < count / 3 + count / 20; ++i) x[i] = 0;
  // A run of 255 of the same length from the middle. For count 60 that is samples 30 to 32.
  for (std::size_t i = count / 2; i < count / 2 + count / 20; ++i) x[i] = 255;
  return x;
}

// Compares the four delays of both sections as bit patterns, so a -0.0 against a 0.0, or any
// rounding difference, fails.
void ExpectSameDelays(const BiquadState& a, const BiquadState& b) {
  const double got[] = {a.section1.w1, a.section1.w2, a.section2.w1, a.section2.w2};
  const double want[] = {b.section1.w1, b.section1.w2, b.section2.w1, b.section2.w2};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got[i]), std::bit_cast<std::uint64_t>(want[i])) << i;
}

// The coefficients are compared byte for byte, so both filters must end with the same set loaded.
void ExpectSameFilter(const BiquadFilter& a, const BiquadFilter& b) {
  ExpectSameDelays(a.FilterState, b.FilterState);
  EXPECT_EQ(std::memcmp(&a.FilterCoeffs, &b.FilterCoeffs, sizeof a.FilterCoeffs), 0);
}

// Both filters start alike: settled, or after filtering something else, or with a viewer set of
// gain 2 still loaded.
enum class Start { Settled, AfterOtherFiltering, ViewerSetLoaded };

// Works through a short-lived AnalysisFilter. The cases rely on its filtering and loading leaving
// their delays and coefficients in `shared`.
void Prepare(BiquadFilter& shared, Start start) {
  AnalysisFilter filter(shared);
  if (start == Start::AfterOtherFiltering) {
    const Samples other = Channel(700, 99);
    Samples out(other.size());
    filter.FilterChannel(other.data(), out.data(), out.size(), kSetPacemaker);
  }
  // Set 1 at gain 2 stays loaded, which the cases with an unknown set number then use.
  if (start == Start::ViewerSetLoaded) shared.LoadFilterCoefficients(1, 2.0f);
}

// The two filterings of one case: their sets, whether the second reads the same channel, the
// length and how the filter starts.
struct PairCase {
  const char* name;
  int firstSet, secondSet;
  bool sameInput;
  std::size_t count;
  Start start;
};

TEST(FilterChannelPair, SameAsTheTwoFilteringsOneAfterTheOther) {
  const PairCase cases[] = {
      {"baseline, then QRS band of the same channel", kSetBaseline, kSetQrs, true, 20000, Start::Settled},
      {"the two pacemaker bands of two channels", kSetPacemaker, kSetPacemaker, false, 20000, Start::Settled},
      {"QRS band, then baseline", kSetQrs, kSetBaseline, true, 20000, Start::AfterOtherFiltering},
      {"too short for the second run to meet the guess", kSetQrs, kSetBaseline, true, 40, Start::AfterOtherFiltering},
      {"an unknown first set keeps the loaded viewer set", 5, kSetQrs, false, 3000, Start::ViewerSetLoaded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Samples a = Channel(c.count, 1), b = c.sameInput ? a : Channel(c.count, 2);

    BiquadFilter oneByOne;
    Prepare(oneByOne, c.start);
    AnalysisFilter sequential(oneByOne);
    Samples firstOut(c.count), secondOut(c.count);
    sequential.FilterChannel(a.data(), firstOut.data(), c.count, c.firstSet);
    // The delays the second filtering starts from. FilterChannelPair must return these same delays
    // as its second start.
    const BiquadState between = oneByOne.FilterState;
    sequential.FilterChannel(b.data(), secondOut.data(), c.count, c.secondSet);

    BiquadFilter sideBySide;
    Prepare(sideBySide, c.start);
    AnalysisFilter pair(sideBySide);
    Samples pairFirst(c.count), pairSecond(c.count);
    // The pair call must give both outputs and leave the shared filter as two calls in a row
    // would.
    const BiquadState secondStart = pair.FilterChannelPair({a.data(), pairFirst.data(), c.firstSet},
                                                           {b.data(), pairSecond.data(), c.secondSet}, c.count);
    EXPECT_EQ(pairFirst, firstOut);
    EXPECT_EQ(pairSecond, secondOut);
    ExpectSameDelays(secondStart, between);
    // Both filters must also end with identical delays and coefficients, not just identical
    // outputs.
    ExpectSameFilter(sideBySide, oneByOne);
  }
}

TEST(FilterChannelPair, RefilteringOverTheStartEqualsFilteringAgain) {
  struct Case {
    const char* name;
    int set;
    std::size_t count;
    Start start;
  };
  const Case cases[] = {
      {"QRS band", kSetQrs, 20000, Start::Settled},
      {"baseline after another filtering", kSetBaseline, 20000, Start::AfterOtherFiltering},
      {"too short to meet the earlier run", kSetBaseline, 60, Start::Settled},
      {"unknown set with the viewer set loaded", 7, 3000, Start::ViewerSetLoaded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Samples x = Channel(c.count, 3);

    // The reference filters the same channel twice in a row, so its second run starts from the
    // delays the first one left.
    BiquadFilter twice;
    Prepare(twice, c.start);
    AnalysisFilter sequential(twice);
    Samples once(c.count), again(c.count);
    sequential.FilterChannel(x.data(), once.data(), c.count, c.set);
    sequential.FilterChannel(x.data(), again.data(), c.count, c.set);

    BiquadFilter shared;
    Prepare(shared, c.start);
    AnalysisFilter filter(shared);
    // The delays before the first run. RefilterChannel gets these and must still reproduce the
    // second run, which started from the later delays.
    const BiquadState earlierStart = shared.FilterState;
    Samples out(c.count);
    filter.FilterChannel(x.data(), out.data(), c.count, c.set);
    ASSERT_EQ(out, once);
    // Overwrites `out` in place. It must match `again` even when the channel is too short, as 60
    // samples is, for the earlier run to catch up.
    filter.RefilterChannel({x.data(), out.data(), c.set}, c.count, earlierStart);
    EXPECT_EQ(out, again);
    ExpectSameFilter(shared, twice);
  }
}

}  // namespace
}  // namespace zeph::ecganalysis
