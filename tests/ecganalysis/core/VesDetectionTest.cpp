#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace zeph::ecganalysis::test {
namespace {

TEST(VesTemplateMeasures, HandComputedSlopeBandWidthAndSharpness) {
  EngineFixture f;
  auto& t1 = f.state.SinusTemplate1;
  t1.fill(100);
  t1[79] = 130, t1[80] = 160, t1[81] = 130;  // upright spike on a base of 100
  auto& t2 = f.state.SinusTemplate2;
  t2.fill(150);
  t2[77] = 120, t2[78] = 90, t2[79] = 120;    // downward spike, minimum at lag 78
  f.engine.FindVesCandidates();

  // Channel 2's template is moved two lags right so that its minimum lies at lag 80.
  EXPECT_EQ(t2[80], 90);
  EXPECT_EQ(t2[79], 120);
  EXPECT_EQ(t2[81], 120);
  EXPECT_EQ(t2[0], 150);

  const auto& m1 = f.state.Measures[0];
  // Slope T[i + 4] - T[i]: +30, +60, +30 at lags 75..77 and -30, -60, -30 at lags 79..81.
  EXPECT_EQ(m1.Slope[75], 30);
  EXPECT_EQ(m1.Slope[76], 60);
  EXPECT_EQ(m1.Slope[78], 0);
  EXPECT_EQ(m1.Slope[80], -60);
  EXPECT_EQ(m1.SlopePeak, 3600u);
  EXPECT_EQ(m1.BandMargin, 2520u);
  EXPECT_EQ(m1.BandLow[76], 3600u + 2520u);
  EXPECT_EQ(m1.BandHigh[76], 3600u + 3 * 2520u);
  EXPECT_EQ(m1.BandLow[10], 2520u);
  EXPECT_EQ(m1.Range, 60);
  EXPECT_EQ(m1.Width, 3);       // level 100 + 60 * 15 / 100 = 109: lags 79, 80, 81
  EXPECT_EQ(m1.Sharpness, 20);  // (30 + 30 + 0) left and right of the beat, / 6

  const auto& m2 = f.state.Measures[1];
  // Channel 2 is measured inverted: 255 - v, base 105, level 105 + 60 * 15 / 100 = 114.
  EXPECT_EQ(m2.Slope[76], 60);  // T[i] - T[i + 4] after the move
  EXPECT_EQ(m2.Range, 60);
  EXPECT_EQ(m2.Width, 3);
  EXPECT_EQ(m2.Sharpness, 20);
}

// A narrow downward beat that fails four criteria against hand-set measures (amplitude, polarity,
// width 4 against 3, slowness) but not the shape: prematurity decides whether it is a candidate.
TEST(VesCandidateScoring, PrematurityFromTheCallsOwnCandidatesAndSaturatedWidth) {
  struct Case {
    const char* name;
    bool earlierBeat;          // the same beat 50 samples before: an RR of 50 before the next 100
    std::int32_t staleLast;    // LastCandidate left by an earlier call
    int templateWidth;
    bool longTail;             // the beat stays below its baseline for 300 samples: width beyond 8 bits
    bool candidate;
  };
  const Case cases[] = {
      {"not premature", false, 0, 3, false, false},
      {"a candidate of an earlier call lies behind the beat", false, 9000, 3, false, false},
      {"premature after the beat before it", true, 0, 3, false, true},
      {"premature, narrower than the template", true, 0, 200, false, false},
      {"premature, width 302 saturates above the template's 200", true, 0, 200, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    auto& s = f.state;
    std::fill(s.Ch1Baseline.begin(), s.Ch1Baseline.end(), std::uint8_t{128});
    for (std::int32_t r : c.earlierBeat ? std::vector<std::int32_t>{4950, 5000} : std::vector<std::int32_t>{5000}) {
      s.Channel1[r] = 60;
      s.Channel1[r - 1] = s.Channel1[r + 1] = 100;
      s.MarkStream[r] = kCodeNn;
    }
    if (c.longTail) std::fill(s.Channel1.begin() + 5001, s.Channel1.begin() + 5300, std::uint8_t{100});
    s.MarkStream[5100] = kCodeNn;  // the next beat: flat or inside the tail, it is not scored
    auto& m = s.Measures[0];
    m.Slope.fill(0);
    m.Slope[80] = 1;
    m.SlopePeak = 68;
    m.BandMargin = 0;
    m.BandLow.fill(0);
    m.BandHigh.fill(0xFFFFFFFFu);
    m.Range = 0;
    m.Width = static_cast<std::uint8_t>(c.templateWidth);
    m.Sharpness = 255;
    s.LastCandidate = c.staleLast;
    f.engine.ScoreVesCandidates(1);
    EXPECT_EQ(s.MarkStream[4999] == kCandidateCh1, c.candidate);
    EXPECT_EQ(s.Channel1CandidateCount, c.candidate ? 1 : 0);
  }
}

TEST(VesCandidateRule, FiveFlagsOrFourWithAFittingShapeAndDoubleWidth) {
  struct Case {
    unsigned flags;
    int width, templateWidth;
    bool candidate;
  };
  const Case cases[] = {
      {0x3E, 5, 5, true},    // five flags, shape fits
      {0x1F, 5, 5, true},    // five flags with the shape flag
      {0x1E, 11, 5, true},   // four flags, shape fits, more than twice as wide
      {0x1E, 10, 5, false},  // exactly twice as wide is not enough
      {0x0F, 20, 5, false},  // four flags including the shape flag
      {0x0E, 20, 5, false},  // three flags
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsVesCandidate(c.flags, c.width, c.templateWidth), c.candidate) << std::hex << c.flags << std::dec
                                                                              << " width " << c.width;
}

}  // namespace
}  // namespace zeph::ecganalysis::test
