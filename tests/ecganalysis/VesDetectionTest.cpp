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
