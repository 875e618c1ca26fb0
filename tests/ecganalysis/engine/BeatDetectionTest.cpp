#include "EngineTestSupport.h"
#include "ecg-score/FusionBeats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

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

// A spike and the complex it starts are one pacemaker beat: a second spike less than W after it goes
// under its fill, one less than 2 x W after it (on its QRS or T wave) goes too; one whose window would
// reach the record's end is no beat. Channel 2 marks none of its own.
TEST(PacemakerDetection, SpikesBecomePmBeatsWithTheirFill) {
  EngineFixture f(20000, true);
  const int w = f.state.W();
  for (std::int32_t at : {3000, 6000, 6010, 9000, 9000 + 2 * w - 1, 12000, 12000 + 2 * w}) f.state.Channel1[at] = 250;
  for (std::int32_t at : {4000, 15000}) f.state.Channel2[at] = 20;
  f.state.Ch2Band.assign(f.state.Channel2.begin(), f.state.Channel2.end());
  f.engine.DetectPmBeats();
  const std::vector<std::int32_t> beats{3000, 6000, 9000, 12000, 12000 + 2 * w};
  EXPECT_EQ(f.Positions(kCodePm), beats);
  for (std::int32_t at : beats) {
    for (std::int32_t k = at - w; k < at + w; ++k) {
      if (k != at) {
        ASSERT_EQ(f.state.MarkStream[k], kFillPm) << k;
      }
    }
  }
  for (std::int32_t at : {3000, 6000, 9000}) {
    EXPECT_EQ(f.state.MarkStream[at - w - 1], 0);
    EXPECT_EQ(f.state.MarkStream[at + w], 0);
  }
  EXPECT_EQ(std::count(f.state.BackupMarkStream.begin(), f.state.BackupMarkStream.end(), kCodePm), 0);
  EXPECT_EQ(f.state.EventRowName[kRowPm], "PM beats");

  const std::int32_t last = f.state.N - w - 2;  // the last beat sample whose window the fill reaches
  for (const auto& [at, kept] : {std::pair{last, true}, std::pair{last + 1, false}}) {
    EngineFixture g(20000, true);
    g.state.Channel1[at] = 250;
    g.state.Ch2Band.assign(g.state.Channel2.begin(), g.state.Channel2.end());
    g.engine.DetectPmBeats();
    EXPECT_EQ(g.Positions(kCodePm), kept ? std::vector<std::int32_t>{at} : std::vector<std::int32_t>{}) << at;
  }
}

// A triangle of `height` units (up, or down where negative) over `width` samples from `from` on, added
// to a channel.
void AddTriangle(std::vector<std::uint8_t>& x, std::int32_t from, int width, int height) {
  for (int k = 0; k < width; ++k) {
    const double half = width / 2.0;
    x[from + k] = static_cast<std::uint8_t>(x[from + k] + std::lround(height * (1 - std::abs(k - half) / half)));
  }
}

// A pacemaker beat marked at p with its window filled.
void MarkPm(AnalysisEngineState& s, std::int32_t p) {
  std::fill(s.MarkStream.begin() + p - s.W(), s.MarkStream.begin() + p + s.W(), kFillPm);
  s.MarkStream[p] = kCodePm;
}

// The pacemaker beats within 2 x W of p.
std::vector<std::int32_t> PmBeatsAround(const EngineFixture& f, std::int32_t p) {
  std::vector<std::int32_t> beats;
  for (const std::int32_t at : f.Positions(kCodePm))
    if (std::abs(at - p) < 2 * f.state.W()) beats.push_back(at);
  return beats;
}

// A spike on a flat channel 1, judged on the signal with the spike taken out whatever its shape (one
// sample of +40, two of +25, one of -40, three of 15/20/15; at a QRS threshold of 100 the floor is 18, a
// ninth of the usual complex's energy of 166), among four paced complexes on either side, the record's
// own (a spike of the same shape and a QRS of 60 units up in channel 1 and 30 down in channel 2). It starts a complex
// when the QRS band's slope energy from 4 to W samples after it reaches the threshold, or, for a
// smaller complex (a fusion beat's), the floor and more than everything from about 170 ms before the
// spike to 30 ms before it; and when that complex looks like the record's own. One without either (a
// spike that captured nothing, its own slope left out; noise; a spike on a T wave; a complex of another
// shape) is no beat, its window cleared and the spike kept for the search of long intervals.
TEST(PacemakerDetection, APmBeatWithoutAComplexAfterItGoes) {
  struct Wave {
    std::int32_t from;  // from the spike
    int width, height;  // channel 1's; channel 2's is half as high, pointing down
  };
  const int w = 25;
  const struct Case {
    const char* what;
    std::vector<Wave> waves;
    bool kept;
  } cases[] = {
      {"a spike that captured nothing", {}, false},
      {"a paced QRS after the spike", {{2, 10, 60}}, true},
      {"a QRS that comes too late", {{w + 1, 10, 60}}, false},
      {"a fusion beat's small QRS on a quiet baseline", {{2, 10, 20}}, true},
      {"a complex under the floor", {{2, 10, 10}}, false},
      {"a fusion beat on the T wave of the beat before", {{2, 10, 20}, {-20, 14, 30}}, false},
      {"a fusion beat after a P wave that ended 170 ms before the spike", {{2, 10, 20}, {-40, 12, 30}}, true},
      {"a complex of another shape: down in channel 1, up in channel 2", {{2, 10, -60}}, false},
  };
  constexpr std::int32_t kSpike = 5000;
  constexpr std::int32_t kRhythm = 110;
  const auto addComplex = [](EngineFixture& f, std::int32_t spike, const Wave& wave) {
    AddTriangle(f.state.Channel1, spike + wave.from, wave.width, wave.height);
    AddTriangle(f.state.Channel2, spike + wave.from, wave.width, -wave.height / 2);
  };
  using scoring::SpikeShape;
  const std::pair<SpikeShape, int> shapes[] = {
      {SpikeShape::One, 40}, {SpikeShape::Two, 25}, {SpikeShape::Negative, 40}, {SpikeShape::Three, 20}};
  for (const auto& [shape, units] : shapes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", spike " << static_cast<int>(shape));
      EngineFixture f(20000, true);
      ASSERT_EQ(f.state.W(), w);
      f.state.QrsThreshold1 = 100;
      // The same pacemaker's spikes: one shape throughout the record.
      const auto addSpike = [&](std::int32_t at) {
        const std::vector<int> spike = scoring::SpikeSamples(shape, units);
        for (std::size_t k = 0; k < spike.size(); ++k) f.state.Channel1[at + k] += spike[k];
      };
      for (const int k : {-4, -3, -2, -1, 1, 2, 3, 4}) {
        const std::int32_t paced = kSpike + k * kRhythm;
        addSpike(paced);
        addComplex(f, paced, {2, 10, 60});
        MarkPm(f.state, paced);
      }
      addSpike(kSpike);
      for (const Wave& wave : c.waves) addComplex(f, kSpike, wave);
      MarkPm(f.state, kSpike);
      f.engine.DropPmBeatsWithoutComplex();
      EXPECT_EQ(PmBeatsAround(f, kSpike), c.kept ? std::vector<std::int32_t>{kSpike} : std::vector<std::int32_t>{});
      EXPECT_EQ(f.Count(kFillPm), (c.kept ? 9 : 8) * (2 * w - 1));
      EXPECT_EQ(f.state.SpikesWithoutComplex, c.kept ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{kSpike});
    }
  }
}

// One complex, one beat: of two QRS beats, the second is the end of the first's complex (the second half
// of a wide complex, its T wave) and goes where it follows within 2 x W, is no steeper in either channel
// and is not the first's complex again. The complex: a tall narrow wave up in channel 1 and down in
// channel 2; its end: a broad low wave, against it.
TEST(PacemakerDetection, TheEndOfAComplexIsNoBeatOfItsOwn) {
  constexpr std::int32_t kFirst = 5000;
  const int w = 25;
  struct Wave {
    int width, height1, height2;
  };
  const Wave complex{8, 60, -30}, end{16, -25, 8}, steeper{8, -25, 60};
  const struct Case {
    const char* what;
    std::int32_t after;  // samples after the first beat
    Wave second;
    bool goes;
  } cases[] = {
      {"its T wave 30 samples after it", 30, end, true},
      {"its T wave just within 2 x W", 2 * w - 1, end, true},
      {"a wave as low 2 x W after it, a beat of its own", 2 * w, end, false},
      {"the same complex again 30 samples after it (a tachycardia)", 30, complex, false},
      {"a complex steeper in channel 2 (a beat on the T wave)", 30, steeper, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineFixture f(20000, true);
    ASSERT_EQ(f.state.W(), w);
    // The QRS bands are read as the channels themselves.
    const auto addWave = [&](std::int32_t centre, const Wave& wave) {
      AddTriangle(f.state.Channel1, centre - wave.width / 2, wave.width, wave.height1);
      AddTriangle(f.state.Channel2, centre - wave.width / 2, wave.width, wave.height2);
    };
    addWave(kFirst, complex);
    addWave(kFirst + c.after, c.second);
    f.state.Ch1Band.assign(f.state.Channel1.begin(), f.state.Channel1.end());
    f.state.Ch2Band.assign(f.state.Channel2.begin(), f.state.Channel2.end());
    for (const std::int32_t at : {kFirst - 200, kFirst, kFirst + c.after, kFirst + 300}) f.state.MarkStream[at] = kCodeNn;
    f.engine.MergeComplexEnds();
    const std::vector<std::int32_t> all{kFirst - 200, kFirst, kFirst + c.after, kFirst + 300};
    const std::vector<std::int32_t> withoutEnd{kFirst - 200, kFirst, kFirst + 300};
    EXPECT_EQ(f.Positions(kCodeNn), c.goes ? withoutEnd : all);
  }
}

// No beat stands in a paced complex: from W before a pacemaker beat to 2 x W after it. A QRS burst whose
// beat sample falls there is the paced complex (its upstroke, its T wave) and gives no beat; one beside it
// does.
TEST(PacemakerDetection, NoQrsBeatInsideAPacedComplex) {
  constexpr std::int32_t kPm = 2000;
  const int w = 25;
  const struct Case {
    std::int32_t burst;  // four samples of energy from here
    std::int32_t beat;   // the largest sample, where the beat would stand
    bool placed;
  } cases[] = {{kPm - w - 10, kPm - w - 1, true}, {kPm - w - 10, kPm - w, false},
               {kPm + 2 * w + 3, kPm + 2 * w - 1, false}, {kPm + 2 * w + 3, kPm + 2 * w, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beat - kPm);
    EngineFixture f(20000, true);
    ASSERT_EQ(f.state.W(), w);
    f.state.QrsThreshold1 = 100;
    std::fill(f.state.Ch1Baseline.begin(), f.state.Ch1Baseline.end(), std::uint8_t{128});
    f.state.MarkStream[kPm] = kCodePm;
    std::fill(f.state.Ch1SlopeEnergy.begin() + c.burst, f.state.Ch1SlopeEnergy.begin() + c.burst + 4, std::uint8_t{200});
    f.state.Channel1[c.beat] = 220;
    f.engine.BeatSearch(1);
    EXPECT_EQ(f.Positions(kCodeNn), c.placed ? std::vector<std::int32_t>{c.beat} : std::vector<std::int32_t>{});
    EXPECT_EQ(f.state.MarkStream[kPm], kCodePm);
  }
}

// A beat only channel 2 found is taken over only where channel 1 found none near it, a pacemaker beat
// included: channel 2's QRS of a paced complex is no beat of its own.
TEST(PacemakerDetection, TheSecondaryPassTakesNoPacedQrs) {
  EngineFixture f(20000, true);
  const int w = f.state.W();
  for (std::int32_t at : {2000, 4000}) {
    f.state.BackupMarkStream[at] = kCodeNn;
    f.state.Channel1[at + 3] = 255;  // channel 1 clipped: channel 2's beat would be taken as it is
  }
  f.state.MarkStream[2000 - 3 * w + 1] = kCodePm;
  f.engine.SecondaryPass();
  EXPECT_EQ(f.Positions(kCodeNn), std::vector<std::int32_t>{4000});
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
