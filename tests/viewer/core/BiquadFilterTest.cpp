/*
 * Tests the two-section biquad filter and its coefficient table ViewerFilterSets.
 * LoadFilterCoefficients copies a numbered set and takes its float argument as the output gain.
 * FilterSample then runs one byte through the filter, either returning the filtered value (mode 0)
 * or reporting a detection (mode 1). The tests rely on a load replacing only FilterCoeffs: the
 * delays in FilterState persist, so a set can be reloaded between runs without a jump in the
 * output. Mode 1 returns only 0 or DetectHit.
 */
#include "viewer/core/BiquadFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace zeph::viewer;

namespace {

// The valid indices 0 to 13 fall into these nine low-pass sets, the four band-pass sets below and
// the high-pass set 10.
const std::vector<int> LowPassSets{0, 4, 5, 6, 7, 8, 11, 12, 13};
const std::vector<int> BandPassSets{1, 2, 3, 9};

// A filter whose output equals its input times `gain`.
BiquadFilter passThrough(double gain) {
  BiquadFilter filter;
  // The set's first term is 1 and the others 0, so the detection tests can feed the detector exact
  // output levels.
  filter.FilterCoeffs = CoeffsFromSet(BiquadSet{1, 0, 0, 0, 0}, gain);
  return filter;
}

}  // namespace

TEST(BiquadFilter, LoadedSetsHoldTheTableValuesAndTheirShape) {
  BiquadFilter filter;
  ASSERT_TRUE(filter.LoadFilterCoefficients(12, 2.5f));
  const BiquadCoeffs& c = filter.FilterCoeffs;
  // Exact equality holds because a load copies the table's doubles unchanged.
  EXPECT_EQ(c.section1.b0, 0.08782128175913716);
  EXPECT_EQ(c.section1.b1, 0.17564256351827431);
  EXPECT_EQ(c.section2.a1, -1.004772209703067);
  EXPECT_EQ(c.section2.a2, 0.3560573367396153);
  // The section and stage gains of a loaded set stay at 1; only the load's gain argument, here
  // 2.5, reaches outputGain.
  EXPECT_EQ(c.section1.gain, 1.0);
  EXPECT_EQ(c.inputGain, 1.0);
  EXPECT_EQ(c.interStageGain, 1.0);
  EXPECT_EQ(c.outputGain, 2.5);
  ASSERT_TRUE(filter.LoadFilterCoefficients(0, 1.0f));
  EXPECT_EQ(filter.FilterCoeffs.section2.b0, 0.000148021986532);
  EXPECT_EQ(filter.FilterCoeffs.section2.a1, -1.96529337262269);

  for (int set : LowPassSets) {  // unity gain at 0 Hz
    const BiquadSet& s = ViewerFilterSets[set];
    // The gain at 0 Hz is (b0+b1+b2)/(1+a1+a2), so a ratio of 1 means the numerator and
    // denominator sums must match.
    EXPECT_NEAR(s.b0 + s.b1 + s.b2, 1 + s.a1 + s.a2, 1e-12) << "set " << set;
  }
  for (int set : BandPassSets) {
    const BiquadSet& s = ViewerFilterSets[set];
    // With b1 at 0 and b2 equal to -b0, the numerator vanishes at both 0 Hz and half the sample
    // rate.
    EXPECT_EQ(s.b1, 0.0) << "set " << set;
    EXPECT_EQ(s.b2, -s.b0) << "set " << set;
  }
  const BiquadSet& high = ViewerFilterSets[10];  // unity gain at half the sample rate
  EXPECT_NEAR(high.b0 - high.b1 + high.b2, 1 - high.a1 + high.a2, 1e-12);
}

TEST(BiquadFilter, UnknownSetAndLoadsLeaveCoefficientsOrStateAsTheyWere) {
  BiquadFilter filter;
  filter.LoadFilterCoefficients(5, 1.0f);
  // Fifty varied samples leave nonzero delays, so the later state comparison can show whether the
  // loads touched them.
  for (int i = 0; i < 50; ++i) filter.FilterSample(static_cast<std::uint8_t>(90 + i), 0);
  const BiquadCoeffs coeffs = filter.FilterCoeffs;
  const BiquadState state = filter.FilterState;
  for (int bad : {-1, 14, 100}) {
    EXPECT_FALSE(filter.LoadFilterCoefficients(bad, 3.0f));
    EXPECT_EQ(filter.FilterCoeffs.outputGain, coeffs.outputGain);
    EXPECT_EQ(filter.FilterCoeffs.section1.b0, coeffs.section1.b0);
  }
  filter.LoadFilterCoefficients(1, 2.0f);
  filter.LoadFilterCoefficients(8, 1.0f);
  EXPECT_EQ(filter.FilterState.section1.w1, state.section1.w1);
  EXPECT_EQ(filter.FilterState.section1.w2, state.section1.w2);
  EXPECT_EQ(filter.FilterState.section2.w1, state.section2.w1);
  EXPECT_EQ(filter.FilterState.section2.w2, state.section2.w2);
}

TEST(BiquadFilter, LowPassSetsSettleAtAConstantInput) {
  for (int set : LowPassSets) {
    for (int level : {1, 128, 255}) {
      BiquadFilter filter;
      filter.LoadFilterCoefficients(set, 1.0f);
      std::int32_t out = 0;
      for (int i = 0; i < 4000; ++i) out = filter.FilterSample(static_cast<std::uint8_t>(level), 0);
      // The settled output may come out one below the level, since the conversion of the result to
      // an integer can round it down.
      EXPECT_TRUE(out == level || out == level - 1) << "set " << set << " level " << level << " gave " << out;
    }
  }
}

TEST(BiquadFilter, BandPassSetsKeepASineAtTheirCentreAndRemoveAConstant) {
  for (int set : BandPassSets) {
    const BiquadSet& s = ViewerFilterSets[set];
    // In this band-pass form a1 = -2cos(w0)/(1+α) and a2 = (1-α)/(1+α), so -a1/(1+a2) gives
    // cos(w0).
    const double centre = std::acos(-s.a1 / (1 + s.a2));  // radians per sample
    BiquadFilter filter;
    filter.LoadFilterCoefficients(set, 1.0f);
    int peak = 0;
    for (int i = 0; i < 3000; ++i) {
      // The samples swing from 28 to 228 around 128, so they stay inside a byte. The filter
      // removes the 128 offset, leaving a peak of about 100 once the first 2000 samples have
      // settled.
      const auto x = static_cast<std::uint8_t>(std::lround(128 + 100 * std::sin(centre * i)));
      const std::int32_t y = filter.FilterSample(x, 0);
      if (i >= 2000) peak = std::max(peak, std::abs(y));
    }
    EXPECT_NEAR(peak, 100, 2) << "set " << set;

    BiquadFilter constant;
    constant.LoadFilterCoefficients(set, 1.0f);
    std::int32_t out = -1;
    for (int i = 0; i < 2000; ++i) out = constant.FilterSample(200, 0);
    EXPECT_EQ(out, 0) << "set " << set;
  }
}

TEST(BiquadFilter, StateCarriesOverBetweenRuns) {
  std::vector<std::uint8_t> signal(600);
  for (std::size_t i = 0; i < signal.size(); ++i) signal[i] = static_cast<std::uint8_t>((i * 37) % 251);
  BiquadFilter whole, split;
  whole.LoadFilterCoefficients(11, 1.0f);
  split.LoadFilterCoefficients(11, 1.0f);
  std::vector<std::int32_t> expected, got;
  for (auto x : signal) expected.push_back(whole.FilterSample(x, 0));
  for (std::size_t i = 0; i < 250; ++i) got.push_back(split.FilterSample(signal[i], 0));
  split.LoadFilterCoefficients(11, 1.0f);  // a reload between runs keeps the delays
  for (std::size_t i = 250; i < signal.size(); ++i) got.push_back(split.FilterSample(signal[i], 0));
  EXPECT_EQ(got, expected);
}

TEST(BiquadFilter, DetectionReportsTheStartOfEachDeflectionAfterTheBlindTime) {
  BiquadFilter filter = passThrough(1.0);
  std::vector<int> hits;
  for (int i = 0; i < 60; ++i) {
    // Sample 0 is 0, samples 1 to 29 are 20, samples 30 to 39 are 0, and samples from 40 on are 20
    // again.
    const std::uint8_t x = i == 0 ? 0 : (i < 30 ? 20 : (i < 40 ? 0 : 20));
    const std::int32_t r = filter.FilterSample(x, 1);
    ASSERT_TRUE(r == 0 || r == DetectHit);
    if (r == DetectHit) hits.push_back(i);
  }
  // Each detection blinds the next 25 samples, whatever they hold: the deflection that begins at 40
  // is seen only at 53, 26 samples after the detection at 27.
  EXPECT_EQ(hits, (std::vector<int>{1, 27, 53}));
}

TEST(BiquadFilter, DetectionLevelIsTheOutputClampedToTheByteRange) {
  struct Case {
    std::uint8_t input;
    double gain;
    bool hit;
  };
  // At gain 1, an input of 11 gives no hit and 12 gives one, so the detection level lies between
  // the two. 150 × 2 = 300 is clamped to 255 and still hits, while 100 × -1 gives a negative
  // output that never hits.
  const Case cases[] = {
      {11, 1.0, false}, {12, 1.0, true},  {150, 2.0, true},   // 300: above the byte range still a hit
      {128, 2.0, true}, {255, 10.0, true}, {100, -1.0, false},  // negative outputs never hit
  };
  for (const Case& c : cases) {
    BiquadFilter filter = passThrough(c.gain);
    EXPECT_EQ(filter.FilterSample(c.input, 1), c.hit ? DetectHit : 0) << int(c.input) << " x " << c.gain;
  }
}
