#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

namespace zeph::ecganalysis::test {
namespace {

// A band copy whose rising slope gives bursts of four samples of energy h*h (capped at 255):
// an up step of h followed 10 samples later by a down step (which gives no rise energy).
struct BurstPlan {
  int height;
  int count;
};
void WriteBursts(std::span<std::uint8_t> band, std::int32_t from, const std::vector<BurstPlan>& plan) {
  std::int32_t at = from;
  for (const auto& p : plan) {
    for (int k = 0; k < p.count; ++k, at += 20) {
      std::fill(band.begin() + at, band.begin() + at + 10, static_cast<std::uint8_t>(100 + p.height));
      std::fill(band.begin() + at + 10, band.begin() + at + 20, std::uint8_t{100});
    }
  }
}

struct ThresholdCase {
  const char* name;
  std::int32_t n;
  std::vector<BurstPlan> bursts;
  int rampAtEnd;  // slope per sample of a rise that is still open when the scan ends
  int expected;
};

TEST(DetectionThreshold, ModeOfBurstPeaksTable) {
  const ThresholdCase cases[] = {
      {"ties take the lower peak", 20000, {{11, 3}, {12, 3}}, 0, 121 * 60 / 100},
      {"the most frequent peak wins", 20000, {{11, 3}, {12, 4}}, 0, 144 * 60 / 100},
      {"peaks of 102 or less are not counted", 20000, {{10, 9}, {11, 1}}, 0, 121 * 60 / 100},
      {"capped energy counts as 255", 20000, {{16, 2}, {11, 1}}, 0, 255 * 60 / 100},
      {"no counted burst: the burst open at the end", 20000, {{10, 5}}, 1, 16 * 60 / 100},
      {"flat channel", 20000, {}, 0, 0},
      {"70,000 bursts do not wrap the counters", 1700000, {{11, 70000}, {12, 10000}}, 0, 121 * 60 / 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f(c.n);
    auto& band = f.state.Ch1Band;
    std::fill(band.begin(), band.end(), std::uint8_t{100});
    WriteBursts(band, 100, c.bursts);
    if (c.rampAtEnd)
      for (std::int32_t i = c.n - 120; i < c.n; ++i) band[i] = static_cast<std::uint8_t>(100 + (i - (c.n - 120)));
    EXPECT_EQ(f.engine.DetectionThreshold(1, c.n, f.state.W(), false), c.expected);
  }
}

// Channel 1 with a slope-energy burst at [from, from + length) and a chosen raw shape.
struct BeatLoop : ::testing::Test {
  EngineFixture f{20000};
  void Burst(std::int32_t from, int length) {
    std::fill(f.state.Ch1SlopeEnergy.begin() + from, f.state.Ch1SlopeEnergy.begin() + from + length, std::uint8_t{200});
  }
  void SetUp() override {
    f.state.QrsThreshold1 = 100;
    std::fill(f.state.Ch1Baseline.begin(), f.state.Ch1Baseline.end(), std::uint8_t{128});
  }
};

TEST_F(BeatLoop, BeatSampleIsTheExtremeThatDeviatesMostFromTheBaseline) {
  struct Case {
    int peak, dip;
    std::int32_t expected;
  };
  for (const Case c : {Case{200, 60, 1003}, Case{190, 60, 1010}, Case{196, 60, 1010}}) {
    EngineFixture g{20000};
    f.state = g.state;
    SetUp();
    f.state.Channel1[1003] = static_cast<std::uint8_t>(c.peak);  // |peak - 128| against |60 - 128| = 68
    f.state.Channel1[1010] = static_cast<std::uint8_t>(c.dip);
    Burst(1000, 6);
    f.engine.BeatSearch(1);
    EXPECT_EQ(f.Positions(kCodeNn), std::vector<std::int32_t>{c.expected}) << c.peak;
  }
}

TEST_F(BeatLoop, QuietGapShorterThan30SamplesKeepsOneBeat) {
  f.state.Channel1[1003] = 200;
  f.state.Channel1[1033] = 210;
  Burst(1000, 6);
  Burst(1006 + 25, 6);  // 25 quiet samples: still the refractory period
  f.state.Channel1[2003] = 200;
  f.state.Channel1[2043] = 210;
  Burst(2000, 6);
  Burst(2006 + 35, 6);  // 35 quiet samples: a new beat
  f.engine.BeatSearch(1);
  EXPECT_EQ(f.Positions(kCodeNn), (std::vector<std::int32_t>{1003, 2003, 2043}));
}

TEST_F(BeatLoop, RefractorySkipStopsAtTheEndOfTheRecord) {
  const std::int32_t end = f.state.N - 2 * f.state.W();
  f.state.Channel1[end - 12] = 220;
  Burst(end - 14, 4);
  // Short quiet runs and bursts alternate up to the end: the skip must end there.
  for (std::int32_t i = end - 8; i < f.state.N; i += 5) f.state.Ch1SlopeEnergy[i] = 200;
  f.engine.BeatSearch(1);
  EXPECT_EQ(f.Positions(kCodeNn), std::vector<std::int32_t>{end - 12});
}

TEST_F(BeatLoop, FlatChannelMarksNothing) {
  f.state.QrsThreshold1 = 0;
  f.engine.BeatSearch(1);
  EXPECT_EQ(f.Count(kCodeNn), 0);
}

// The secondary pass takes over beats that only channel 2 found.
struct SecondaryPass : ::testing::Test {
  EngineFixture f{20000};
  static constexpr std::int32_t kBeat = 2000;
  void Spike(std::vector<std::uint8_t>& x, std::int32_t at, int height) {
    x[at] = static_cast<std::uint8_t>(128 + height);
  }
  void NeighbourBeats(bool channel1) {
    for (std::int32_t at : {kBeat - 200, kBeat + 200}) {
      if (channel1) {
        f.state.MarkStream[at] = kCodeNn;
        Spike(f.state.Channel1, at, 60);
      }
      f.state.BackupMarkStream[at] = kCodeNn;
      Spike(f.state.Channel2, at, 60);
    }
    f.state.BackupMarkStream[kBeat] = kCodeNn;
  }
};

TEST_F(SecondaryPass, Cases) {
  struct Case {
    const char* name;
    bool channel1Neighbours;
    int channel1Height;   // at kBeat and, with the same value, at kBeat + 3
    int channel2Height;
    bool clipped;
    std::vector<std::int32_t> expected;
  };
  const Case cases[] = {
      {"channel 1 clipped around the beat", true, 0, 0, true, {kBeat}},
      {"channel 1 tall enough: only the first maximum", true, 50, 0, false, {kBeat}},
      {"channel 1 too small, channel 2 tall", true, 20, 50, false, {kBeat}},
      {"both too small", true, 20, 20, false, {}},
      {"no channel-1 neighbours: channel 2 decides", false, 50, 50, false, {kBeat}},
      {"no channel-1 neighbours, channel 2 too small", false, 50, 20, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture g{20000};
    f.state = g.state;
    NeighbourBeats(c.channel1Neighbours);
    if (c.clipped) f.state.Channel1[kBeat + 5] = 255;
    if (c.channel1Height) {
      Spike(f.state.Channel1, kBeat, c.channel1Height);
      Spike(f.state.Channel1, kBeat + 3, c.channel1Height);
    }
    if (c.channel2Height) Spike(f.state.Channel2, kBeat, c.channel2Height);
    f.engine.SecondaryPass();
    std::vector<std::int32_t> marked;
    for (std::int32_t i = kBeat - 100; i < kBeat + 100; ++i)
      if (f.state.MarkStream[i] == kCodeNn) marked.push_back(i);
    EXPECT_EQ(marked, c.expected);
  }
}

TEST(PacemakerDetection, SpikesBecomePmBeatsWithTheirFill) {
  EngineFixture f(20000, true);
  const int w = f.state.W();
  for (std::int32_t at : {3000, 6000, 6010}) f.state.Channel1[at] = 250;  // the last two closer than W
  f.state.Ch2Band.assign(f.state.Channel2.begin(), f.state.Channel2.end());
  f.engine.DetectPmBeats();
  EXPECT_EQ(f.Positions(kCodePm), (std::vector<std::int32_t>{3000, 6000}));
  for (std::int32_t at : {3000, 6000}) {
    for (std::int32_t k = at - w; k < at + w; ++k) {
      if (k != at) {
        ASSERT_EQ(f.state.MarkStream[k], kFillPm) << k;
      }
    }
    EXPECT_EQ(f.state.MarkStream[at - w - 1], 0);
    EXPECT_EQ(f.state.MarkStream[at + w], 0);
  }
  EXPECT_EQ(f.state.EventRowName[kRowPm], "PM beats");
}

TEST(PacemakerDetection, QrsScanSkipsPacemakerBeatsAndDropsAnOpenBurst) {
  EngineFixture f(20000, true);
  f.state.QrsThreshold1 = 100;
  std::fill(f.state.Ch1Baseline.begin(), f.state.Ch1Baseline.end(), std::uint8_t{128});
  // A burst runs into a pacemaker mark: no beat may come of it, nor of the paced QRS behind it.
  std::fill(f.state.Ch1SlopeEnergy.begin() + 995, f.state.Ch1SlopeEnergy.begin() + 1040, std::uint8_t{200});
  f.state.Channel1[998] = 220;
  f.state.MarkStream[1000] = kCodePm;
  f.engine.BeatSearch(1);
  EXPECT_EQ(f.Count(kCodeNn), 0);
  EXPECT_EQ(f.state.MarkStream[1000], kCodePm);
}

}  // namespace
}  // namespace zeph::ecganalysis::test
