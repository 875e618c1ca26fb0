// Filterings worked out side by side and settled in turn, or a channel filtered again over its start
// only, give what the filterings one after the other give: every output byte, the delays bit for bit
// and the loaded set.
#include "ecganalysis/engine/AnalysisFilter.h"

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
  Samples x(count);
  // Each seed starts its own linear congruential sequence; only its top four bits, 0 to 15, go
  // into a sample as noise.
  std::uint32_t state = static_cast<std::uint32_t>(seed) * 2654435761u + 1;
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    // A complex every 97 samples: six samples of a positive half sine, 0 at the first and about 70
    // at the fourth (70 sin 1.5 ≈ 69.8), flat between.
    const double beat = i % 97 < 6 ? 70.0 * std::sin((i % 97) * 0.5) : 0.0;
    // The sum stays within 108 (128 - 20) and 233 (128 + 70 + 20 + 15), so the cast never wraps
    // and 0 and 255 come only from the runs below.
    x[i] = static_cast<std::uint8_t>(std::lround(128 + beat + 20 * std::sin(i * 0.01) + (state >> 28)));
  }
  // A twentieth of the samples set to 0 from a third on, then to 255 from half way: 20000 samples
  // give 6666..7665 and 10000..10999, 5 samples no run at all.
  for (std::size_t i = count / 3; i < count / 3 + count / 20; ++i) x[i] = 0;
  for (std::size_t i = count / 2; i < count / 2 + count / 20; ++i) x[i] = 255;
  return x;
}

// Compares the delays by bit pattern, so any rounding difference or a zero of the other sign
// fails.
void ExpectSameDelays(const BiquadState& a, const BiquadState& b) {
  const double got[] = {a.section1.w1, a.section1.w2, a.section2.w1, a.section2.w2};
  const double want[] = {b.section1.w1, b.section1.w2, b.section2.w1, b.section2.w2};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got[i]), std::bit_cast<std::uint64_t>(want[i])) << i;
}

// Delays as above, and the loaded coefficients byte for byte, so both filters must also end with
// the same set loaded.
void ExpectSameFilter(const BiquadFilter& a, const BiquadFilter& b) {
  ExpectSameDelays(a.FilterState, b.FilterState);
  EXPECT_EQ(std::memcmp(&a.FilterCoeffs, &b.FilterCoeffs, sizeof a.FilterCoeffs), 0);
}

// Both filters start alike: settled, or after filtering something else, or with a viewer set of
// gain 2 still loaded.
enum class Start { Settled, AfterOtherFiltering, ViewerSetLoaded };

// Changes only `shared`: Settled leaves it untouched, the other filtering leaves the delays where
// a 700-sample pacemaker run ended, and ViewerSetLoaded loads set 1 at gain 2.
void Prepare(BiquadFilter& shared, Start start) {
  AnalysisFilter filter(shared);
  if (start == Start::AfterOtherFiltering) {
    const Samples other = Channel(700, 99);
    Samples out(other.size());
    filter.FilterChannel(other.data(), out.data(), out.size(), kSetPacemaker);
  }
  if (start == Start::ViewerSetLoaded) shared.LoadFilterCoefficients(1, 2.0f);
}

// Pass p filters Channel(count, inputs[p]) with set sets[p], so equal input numbers give the same
// samples and both vectors need the same length.
struct AheadCase {
  const char* name;
  std::vector<int> sets;
  std::vector<int> inputs;  // which channel each pass filters
  std::size_t count;
  Start start;
  int pieces = 1;  // stretches of the record worked out at once
};

TEST(FilteringsAhead, SameAsTheFilteringsOneAfterTheOther) {
  const AheadCase cases[] = {
      {"baseline, then QRS band of the same channel", {kSetBaseline, kSetQrs}, {1, 1}, 20000, Start::Settled},
      {"the two pacemaker bands of two channels", {kSetPacemaker, kSetPacemaker}, {1, 2}, 20000, Start::Settled},
      {"QRS band, then baseline", {kSetQrs, kSetBaseline}, {1, 1}, 20000, Start::AfterOtherFiltering},
      {"too short for a run from settled delays to meet", {kSetQrs, kSetBaseline}, {1, 1}, 40, Start::AfterOtherFiltering},
      {"an unknown first set keeps the loaded viewer set", {5, kSetQrs}, {1, 2}, 3000, Start::ViewerSetLoaded},
      {"baseline and QRS band of two channels", {kSetBaseline, kSetQrs, kSetBaseline, kSetQrs}, {1, 1, 2, 2}, 20000,
       Start::AfterOtherFiltering},
      {"three, the middle one unknown", {kSetQrs, 7, kSetBaseline}, {1, 2, 3}, 5000, Start::Settled},
      {"six, too short to meet", {kSetQrs, kSetBaseline, kSetPacemaker, kSetQrs, kSetBaseline, kSetQrs}, {1, 2, 3, 1, 2, 3},
       50, Start::Settled},
      {"four in three pieces", {kSetBaseline, kSetQrs, kSetBaseline, kSetQrs}, {1, 1, 2, 2}, 30000,
       Start::AfterOtherFiltering, 3},
      {"pieces too short to meet", {kSetBaseline, kSetPacemaker}, {1, 2}, 3000, Start::Settled, 7},
      {"more pieces than samples, an unknown set among them", {kSetQrs, 9, kSetBaseline}, {1, 2, 3}, 5, Start::Settled,
       8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Samples> inputs;
    for (int input : c.inputs) inputs.push_back(Channel(c.count, input));
    const std::size_t passes = c.sets.size();

    BiquadFilter oneByOne;
    Prepare(oneByOne, c.start);
    AnalysisFilter sequential(oneByOne);
    std::vector<Samples> outputs(passes, Samples(c.count));
    std::vector<BiquadState> starts;
    for (std::size_t p = 0; p < passes; ++p) {
      // The delays before each pass, which the side-by-side run must hand back from SettleNext in
      // the same order.
      starts.push_back(oneByOne.FilterState);
      sequential.FilterChannel(inputs[p].data(), outputs[p].data(), c.count, c.sets[p]);
    }

    BiquadFilter sideBySide;
    Prepare(sideBySide, c.start);
    AnalysisFilter filter(sideBySide);
    std::vector<Samples> aheadOutputs(passes, Samples(c.count));
    std::vector<FilterPass> aheadPasses;
    for (std::size_t p = 0; p < passes; ++p) aheadPasses.push_back({inputs[p].data(), aheadOutputs[p].data(), c.sets[p]});
    FilteringsAhead ahead(filter, aheadPasses, c.count, c.pieces);
    // One SettleNext per pass, in pass order; the outputs are compared only after every pass is
    // settled.
    for (std::size_t p = 0; p < passes; ++p) ExpectSameDelays(ahead.SettleNext(), starts[p]);
    for (std::size_t p = 0; p < passes; ++p) EXPECT_EQ(aheadOutputs[p], outputs[p]) << "pass " << p;
    // After the last pass the shared filter must hold what the sequential one holds, delays and
    // coefficients alike.
    ExpectSameFilter(sideBySide, oneByOne);
  }
}

TEST(FilteringsAhead, RefilteringOverTheStartEqualsFilteringAgain) {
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

    // The reference filters the same samples twice in a row, the second pass starting from the
    // delays the first left.
    BiquadFilter twice;
    Prepare(twice, c.start);
    AnalysisFilter sequential(twice);
    Samples once(c.count), again(c.count);
    sequential.FilterChannel(x.data(), once.data(), c.count, c.set);
    sequential.FilterChannel(x.data(), again.data(), c.count, c.set);

    BiquadFilter shared;
    Prepare(shared, c.start);
    AnalysisFilter filter(shared);
    // The delays before the first filtering, which the refiltering is given in place of the
    // filter's current ones.
    const BiquadState earlierStart = shared.FilterState;
    Samples out(c.count);
    filter.FilterChannel(x.data(), out.data(), c.count, c.set);
    ASSERT_EQ(out, once);
    // Overwrites out from the same input; it must equal the second sequential pass exactly and
    // leave the filter as that pass did.
    filter.RefilterChannel({x.data(), out.data(), c.set}, c.count, earlierStart);
    EXPECT_EQ(out, again);
    ExpectSameFilter(shared, twice);
  }
}

}  // namespace
}  // namespace zeph::ecganalysis
