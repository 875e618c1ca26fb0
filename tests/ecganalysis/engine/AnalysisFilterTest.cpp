#include "ecganalysis/engine/AnalysisFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace zeph::ecganalysis {
namespace {

struct SetCase {
  int set;
  double b0, b1, b2, a1, a2;
};

// The window's sets, written out again from the filter's design table.
const SetCase kCases[] = {
    {4, 0.000288143796912, 0.000576287593824, 0.000288143796912, -1.951415189538843, 0.95256776472649},
    {18, 0.20031153315903813, 0.0, -0.20031153315903813, 0.6309642628640139, 0.5993769336819238},
    {20, 0.16591068104035045, 0.0, -0.16591068104035045, -1.6276217208067056, 0.6681786379192993},
};

// Direct-form I of the same cascade: an independent recurrence on the input and output history.
struct DirectFormOne {
  SetCase c;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;  // section 1
  double u1 = 0, u2 = 0, v1 = 0, v2 = 0;  // section 2
  double Step(double x) {
    const double y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    const double v = c.b0 * y + c.b1 * u1 + c.b2 * u2 - c.a1 * v1 - c.a2 * v2;
    u2 = u1, u1 = y, v2 = v1, v1 = v;
    return v;
  }
};

TEST(AnalysisFilter, EachSetFollowsTheCascadeRecurrenceWithZeroAsOneAndClipping) {
  std::mt19937 random(7);
  std::vector<std::uint8_t> input(4000);
  for (std::size_t i = 0; i < input.size(); ++i)
    input[i] = static_cast<std::uint8_t>(i % 500 < 20 ? 0 : 128 + 60 * std::sin(i * 0.7) + random() % 40);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.set);
    BiquadFilter shared;
    AnalysisFilter filter(shared);
    std::vector<std::uint8_t> out(input.size());
    filter.FilterChannel(input.data(), out.data(), input.size(), c.set);
    DirectFormOne reference{c};
    int nearBoundary = 0;
    for (std::size_t i = 0; i < input.size(); ++i) {
      const double y = reference.Step(input[i] == 0 ? 1.0 : input[i]);
      const double expected = y < 0 ? 0 : std::min(255.0, std::trunc(y));
      const double distanceToInteger = std::fabs(y - std::round(y));
      if (distanceToInteger < 1e-9) {  // the two forms may round to either side of an integer
        ++nearBoundary;
        EXPECT_NEAR(out[i], expected, 1.0) << i;
      } else {
        ASSERT_EQ(out[i], expected) << i;
      }
    }
    EXPECT_LT(nearBoundary, 10);
  }
}

TEST(AnalysisFilter, NegativeHalfOfTheBandIsZeroAndOverflowSaturates) {
  BiquadFilter shared;
  AnalysisFilter filter(shared);
  std::vector<std::uint8_t> sine(1280), out(1280);
  for (std::size_t i = 0; i < sine.size(); ++i) sine[i] = static_cast<std::uint8_t>(128 + 100 * std::sin(i * 0.22));
  filter.FilterChannel(sine.data(), out.data(), out.size(), kSetQrs);
  int zeroOutputs = 0;
  for (std::size_t i = 256; i < out.size(); ++i) zeroOutputs += out[i] == 0;
  EXPECT_GT(zeroOutputs, 400);  // about half of the settled band-pass output is below 0

  filter.ResetState();
  out.resize(2000);
  std::vector<std::uint8_t> high(2000, 255);
  filter.FilterChannel(high.data(), out.data(), 2000, kSetBaseline);
  // The low-pass overshoots a step to 255; the output holds at 255 instead of wrapping to 0.
  for (std::size_t i = 150; i < 2000; ++i) ASSERT_GE(out[i], 254) << i;

  filter.ResetState();
  std::vector<std::uint8_t> zeros(2000, 0);
  filter.FilterChannel(zeros.data(), out.data(), 2000, kSetBaseline);
  EXPECT_LE(out.back(), 1);  // a run of zeros filters as a run of ones
}

TEST(AnalysisFilter, StateCarriesOverUntilReset) {
  BiquadFilter shared;
  AnalysisFilter filter(shared);
  std::vector<std::uint8_t> in(300);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<std::uint8_t>(128 + (i % 16 < 4 ? 80 : 0));
  std::vector<std::uint8_t> first(in.size()), second(in.size()), third(in.size());
  filter.FilterChannel(in.data(), first.data(), in.size(), kSetQrs);
  filter.FilterChannel(in.data(), second.data(), in.size(), kSetQrs);
  EXPECT_NE(first, second);
  filter.ResetState();
  filter.FilterChannel(in.data(), third.data(), in.size(), kSetQrs);
  EXPECT_EQ(first, third);

  const double before = shared.FilterCoeffs.section1.b0;
  filter.LoadAnalysisFilter(5, 1.0);  // not one of the window's sets
  EXPECT_EQ(shared.FilterCoeffs.section1.b0, before);
}

// A stretch filtered on delays of its own starts settled on its first sample: where the channel stood
// at that sample long enough for the band-pass sets to settle, the stretch gives the channel's own
// filtering from its first output on (started from zero delays it rang for tens of samples), and the
// shared delays stay as they were. Two stretches side by side give what each gives alone.
TEST(AnalysisFilter, AStretchStartsSettledOnItsFirstSample) {
  std::mt19937 random(11);
  std::vector<std::uint8_t> in(600, 140);
  for (std::size_t i = 400; i < in.size(); ++i) in[i] = static_cast<std::uint8_t>(100 + random() % 80);
  for (const int set : {kSetQrs, kSetPacemaker}) {
    SCOPED_TRACE(set);
    BiquadFilter shared;
    AnalysisFilter filter(shared);
    std::vector<std::uint8_t> whole(in.size()), stretch(200), fromZero(200);
    filter.FilterChannel(in.data(), whole.data(), in.size(), set);
    const BiquadState delays = filter.Delays();
    const FilterPass pass{in.data() + 380, stretch.data(), set};
    AnalysisFilter::FilterStretches(pass, pass, stretch.size());
    EXPECT_EQ(stretch, std::vector<std::uint8_t>(whole.begin() + 380, whole.begin() + 580));
    EXPECT_EQ(filter.Delays().section1.w1, delays.section1.w1);
    EXPECT_EQ(filter.Delays().section2.w2, delays.section2.w2);
    filter.ResetState();
    filter.FilterChannel(in.data() + 380, fromZero.data(), fromZero.size(), set);
    EXPECT_NE(fromZero, stretch);

    std::vector<std::uint8_t> later(150), first(150), second(150);
    const FilterPass alone{in.data() + 420, later.data(), set};
    AnalysisFilter::FilterStretches(alone, alone, later.size());
    AnalysisFilter::FilterStretches({in.data() + 380, first.data(), set}, {in.data() + 420, second.data(), set},
                                    first.size());
    EXPECT_EQ(first, std::vector<std::uint8_t>(stretch.begin(), stretch.begin() + 150));
    EXPECT_EQ(second, later);
  }
}

}  // namespace
}  // namespace zeph::ecganalysis
