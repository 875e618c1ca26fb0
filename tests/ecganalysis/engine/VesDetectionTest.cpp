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

// Beats of both codes at pseudo-random places over a noisy record with spikes, against loose measures
// that make many beats candidates. Beats may stand right before or after another beat, so that a
// candidate mark can take the place of a beat code.
struct CrowdedRecord {
  EngineFixture f{30000};
  CrowdedRecord(int closeEvery, int closeOffset) {
    auto& s = f.state;
    std::uint32_t seed = 77;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
    for (std::int32_t i = 0; i < s.N; ++i) {
      s.Channel1[i] = static_cast<std::uint8_t>(100 + next() % 60);
      s.Channel2[i] = static_cast<std::uint8_t>(100 + next() % 60);
      s.Ch1Baseline[i] = s.Ch2Baseline[i] = 128;
    }
    int beat = 0;
    for (std::int32_t r = 300; r < s.N - 300; r += 40 + static_cast<std::int32_t>(next() % 120), ++beat) {
      s.Channel1[r + 3] = 5, s.Channel2[r - 2] = 250;  // wide of the template and of the wrong polarity
      s.MarkStream[r] = next() % 4 == 0 ? kCodeSves : kCodeNn;
      if (closeEvery > 0 && beat % closeEvery == 0) s.MarkStream[r + closeOffset] = kCodeNn;
    }
    for (auto& m : s.Measures) {
      m.Slope.fill(0);
      m.Slope[80] = 1;
      m.Slope[81] = -1;
      m.SlopePeak = 300;
      m.BandMargin = 10;
      m.BandLow.fill(0);
      m.BandHigh.fill(0xFFFFFFFFu);
      m.Range = 60;
      m.Width = 2;
      m.Sharpness = 40;
    }
  }
};

// Scoring both channels at once, each in stretches at once, marks what scoring channel 1 and then
// channel 2 marks, also where a candidate mark of either channel takes the place of a beat that the
// other or a later beat reads.
TEST(VesCandidateScoring, BothChannelsAtOnceMarkWhatOneAfterTheOtherMarks) {
  struct Case {
    const char* name;
    int closeEvery;   // every so many beats another beat stands beside it (0: none)
    int closeOffset;  // where: -1 before it (a channel-1 candidate's mark), +1 after (channel 2's)
    std::uint8_t replaced;  // the candidate code expected to replace a beat code
    int pieces;             // stretches of the record each channel is scored in at once
  };
  const Case cases[] = {
      {"beats apart", 0, 0, 0, 1},
      {"a beat right before others", 3, -1, kCandidateCh1, 1},
      {"a beat right after others", 3, 1, kCandidateCh2, 1},
      {"beats apart, in pieces", 0, 0, 0, 3},
      {"a beat right before others, in pieces", 3, -1, kCandidateCh1, 4},
      {"a beat right after others, in pieces", 3, 1, kCandidateCh2, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CrowdedRecord serial(c.closeEvery, c.closeOffset), atOnce(c.closeEvery, c.closeOffset);
    const std::vector<std::uint8_t> before = serial.f.state.MarkStream;
    serial.f.engine.ScoreVesCandidates(1);
    serial.f.engine.ScoreVesCandidates(2);
    atOnce.f.engine.ScoreVesCandidatesOfBothChannels(c.pieces);
    EXPECT_EQ(atOnce.f.state.MarkStream, serial.f.state.MarkStream);
    EXPECT_EQ(atOnce.f.state.Channel1CandidateCount, serial.f.state.Channel1CandidateCount);
    EXPECT_EQ(atOnce.f.state.LastCandidate, serial.f.state.LastCandidate);
    EXPECT_GT(serial.f.Count(kCandidateCh1), 10);
    EXPECT_GT(serial.f.Count(kCandidateCh2), 10);
    int replacedBeats = 0;
    for (std::int32_t i = 0; i < serial.f.state.N; ++i)
      replacedBeats += (before[i] == kCodeNn || before[i] == kCodeSves) && serial.f.state.MarkStream[i] == c.replaced;
    if (c.replaced != 0) {
      EXPECT_GT(replacedBeats, 0) << "the layout must put candidate marks on beat codes";
    }
    // A beat whose code a channel-2 mark replaced is no beat any more: it is not scored.
    const auto& marks = atOnce.f.state.MarkStream;
    for (std::int32_t i = 0; i + 1 < atOnce.f.state.N; ++i)
      EXPECT_FALSE(marks[i] == kCandidateCh2 && marks[i + 1] == kCandidateCh2) << i;
  }
}

}  // namespace
}  // namespace zeph::ecganalysis::test
