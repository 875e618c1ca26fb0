#include "EcgImages.h"
#include "eventreview/core/RPeakPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace zeph::eventreview;
using namespace zeph::eventreview::test;

namespace {

constexpr std::int32_t kCell = 40;

std::vector<std::int64_t> MarkedBeats(const RPeakState& s) {
  std::vector<std::int64_t> beats;
  for (std::size_t i = 0; i < s.EventMarks.size(); ++i)
    if (s.EventMarks[i] != 0) beats.push_back(static_cast<std::int64_t>(i));
  return beats;
}

RPeakState RunPass(const std::vector<std::uint8_t>& image, std::optional<float> letterRate = std::nullopt) {
  RPeakState s;
  EXPECT_TRUE(ComputeRrSeries(s, image, letterRate, kCell));
  return s;
}

}  // namespace

TEST(RPeakPass, FlatRecordLeavesEveryResultAtItsStart) {
  auto image = FlatImage(20000);
  const auto before = image;
  const RPeakState s = RunPass(image);
  EXPECT_EQ(image, before);
  EXPECT_TRUE(std::all_of(s.EventMarks.begin(), s.EventMarks.end(), [](auto b) { return b == 0; }));
  EXPECT_EQ(s.EventMarks.size(), image.size());
  EXPECT_EQ(s.SavedEventMarks.size(), image.size());
  EXPECT_EQ(s.RrSeries.size(), image.size() / 2);
  EXPECT_TRUE(std::all_of(s.RrSeries.begin(), s.RrSeries.end(), [](auto v) { return v == 0; }));
  EXPECT_TRUE(std::all_of(s.TrendSeries.begin(), s.TrendSeries.end(), [](auto v) { return v == 0; }));
  EXPECT_TRUE(std::all_of(s.HistogramBars.begin(), s.HistogramBars.end(), [](auto v) { return v == 0; }));
  EXPECT_EQ(s.HrMin, 220);
  EXPECT_EQ(s.HrMax, 0);
  EXPECT_EQ(s.MinPulseRate, 300);
  EXPECT_EQ(s.MaxPulseRate, 0);
  EXPECT_EQ(s.HrDevMin, 200);
  EXPECT_EQ(s.HrDevMax, 0);
  EXPECT_EQ(s.Delineation.BeatCount, 0);
  EXPECT_FLOAT_EQ(s.RecordDurationMs, 20000 * 7.8125f);
}

TEST(RPeakPass, SteadyRhythmAtSixtyGivesItsRateBandAndDeviation) {
  constexpr int kBeats = 400;
  auto image = SpikeTrain(128 * (kBeats + 1), 128, 128);
  const RPeakState s = RunPass(image);
  ASSERT_EQ(MarkedBeats(s).size(), std::size_t(kBeats));
  for (int k = 0; k < kBeats; ++k) {
    EXPECT_EQ(s.RrSeries[k], 128) << k;
    EXPECT_FLOAT_EQ(s.TrendSeries[k], 60.0f) << k;
  }
  EXPECT_EQ(s.RrSeries[kBeats], 0);
  EXPECT_EQ(s.TrendSeries[kBeats], 0.0f);
  EXPECT_EQ(s.HrMin, 60);
  EXPECT_EQ(s.HrMax, 60);
  EXPECT_EQ(s.MinPulseRate, 60);
  EXPECT_EQ(s.MaxPulseRate, 60);
  // 1000 ms lies in band 20; the 399 intervals after the first beat in one band are three cells and a
  // part: (399 - 100) x u / 400 + 3u.
  for (int band = 0; band < 100; ++band) EXPECT_EQ(s.HistogramBars[band], band == 20 ? 299 * kCell / 400 + 3 * kCell : 0);
  // Beats 301 .. 399 have an index of 100; the entries from 400 - 301 on stay 0.
  ASSERT_EQ(s.HrDevIndex.size(), std::size_t(kBeats));
  for (int k = 0; k < kBeats; ++k) EXPECT_EQ(s.HrDevIndex[k], k < kBeats - 301 ? 100 : 0) << k;
  EXPECT_EQ(s.HrDevMin, 100);
  EXPECT_EQ(s.HrDevMax, 100);
}

TEST(RPeakPass, ThreeHundredAndOneBeatsGiveNoDeviationIndex) {
  auto image = SpikeTrain(128 * 302, 128, 128);
  const RPeakState s = RunPass(image);
  ASSERT_EQ(MarkedBeats(s).size(), 301u);
  EXPECT_EQ(s.HrDevMin, 200);
  EXPECT_EQ(s.HrDevMax, 0);
}

TEST(RPeakPass, AcceptsASwingOfMoreThanTwentyLevelsOnly) {
  for (const auto& [height, beats] : {std::pair{20, 0}, {21, 1}}) {
    auto image = FlatImage(1000);
    AddSpike(image, 500, height);
    EXPECT_EQ(MarkedBeats(RunPass(image)).size(), std::size_t(beats)) << height;
  }
}

TEST(RPeakPass, ANextPeakNeedsTwoHalfWindowsOfTheChannelsOwnRateAndOneSample) {
  // The half window w is a quarter of a second of the channel the pass reads, whatever the rate of the
  // study's other channels: 32 samples at 128 per second (the next peak is found 65 samples after the
  // last one, not 64), 8 at 32 per second. A 128-per-second ECG beside 32-per-second channels thus
  // keeps the window of a quarter second, which a T wave 300 ms after its beat does not reach.
  struct Case {
    std::uint8_t rateCode;
    std::optional<float> letterRate;
    int gap, beats;
  };
  const Case cases[] = {{0, std::nullopt, 64, 1}, {0, std::nullopt, 65, 2}, {3, std::nullopt, 16, 1},
                        {3, std::nullopt, 17, 2}, {0, 32.0f, 16, 1},        {0, 32.0f, 17, 2}};
  for (const Case& c : cases) {
    auto image = FlatImage(1000, 128, 'E', c.rateCode);
    AddSpike(image, 300, 60);
    AddSpike(image, std::size_t(300 + c.gap), 60);
    EXPECT_EQ(MarkedBeats(RunPass(image, c.letterRate)).size(), std::size_t(c.beats)) << int(c.rateCode) << " " << c.gap;
  }
}

TEST(RPeakPass, FirstBeatsEntryIsItsPositionAndNoInterval) {
  // A first beat 61 bytes into the image (476 ms from its start: "126 bpm", band 9) and three more at
  // 80 bpm (96 samples, 750 ms, band 15): the first beat's distance from the start is no interval, so
  // the heart-rate extremes and the histogram hold the three intervals only.
  auto image = FlatImage(2400);
  for (std::size_t p : {61, 157, 253, 349}) AddSpike(image, p, 60);
  const RPeakState s = RunPass(image);
  EXPECT_EQ(s.RrSeries[0], 61);
  EXPECT_EQ(s.RrSeries[1], 96);
  EXPECT_EQ(s.HrMin, 80);
  EXPECT_EQ(s.HrMax, 80);
  EXPECT_EQ(s.MinPulseRate, 80);
  EXPECT_EQ(s.MaxPulseRate, 80);
  EXPECT_EQ(s.MaxHeartRate, 80);
  EXPECT_EQ(s.HistogramBars[15], 3 * kCell / 10);
  EXPECT_EQ(std::count_if(s.HistogramBars.begin(), s.HistogramBars.end(), [](auto v) { return v != 0; }), 1);
}

// The pass only reads the image: the windows keep showing and printing the recorded ECG, and a second
// pass over the same image finds the same beats and measures the same waves as the first. The beats'
// R waves stand above and below the level a written mark would take.
TEST(RPeakPass, ReadsTheImageOnlySoASecondPassGivesTheFirstsResults) {
  std::mt19937 random(7);
  auto image = ShapedBeats(128 * 180, 200, 110);
  for (std::size_t R = 200; R + 40 < image.size(); R += 220) image[R] = 185;
  for (std::size_t i = 8; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(image[i] + random() % 3);
  const auto recorded = image;
  const RPeakState first = RunPass(image);
  ASSERT_GT(MarkedBeats(first).size(), 150u);
  ASSERT_GT(first.Delineation.MeanQrs, 0);
  EXPECT_EQ(image, recorded);
  const RPeakState second = RunPass(image);
  EXPECT_EQ(image, recorded);
  EXPECT_EQ(second.EventMarks, first.EventMarks);
  EXPECT_EQ(second.RrSeries, first.RrSeries);
  EXPECT_EQ(second.TrendSeries, first.TrendSeries);
  EXPECT_EQ(second.HistogramBars, first.HistogramBars);
  EXPECT_EQ(second.HrDevIndex, first.HrDevIndex);
  const EcgDelineation &a = first.Delineation, &b = second.Delineation;
  EXPECT_EQ(b.RPosition, a.RPosition);
  EXPECT_EQ(b.QrsWidth, a.QrsWidth);
  EXPECT_EQ(b.QtInterval, a.QtInterval);
  EXPECT_EQ(b.PqInterval, a.PqInterval);
  EXPECT_EQ((std::array{b.MeanHr, b.MeanRr, b.MeanQrs, b.MeanQt, b.MeanPq}),
            (std::array{a.MeanHr, a.MeanRr, a.MeanQrs, a.MeanQt, a.MeanPq}));
}

TEST(RPeakPass, RateComesFromTheHeaderUnlessTheStudyWasResampled) {
  struct Case {
    char letter;
    std::uint8_t code;
    std::optional<float> letterRate;
    std::optional<int> rate;
  };
  const Case cases[] = {
      {'E', 0, std::nullopt, 128}, {'C', 1, std::nullopt, 64}, {'E', 0, 32.0f, 32}, {'C', 3, 32.5f, 32},
      {'E', 0, 0.0f, 128},         // a letter rate never set is no rate
      {'E', 200, std::nullopt, std::nullopt},  // below one sample per second
      {'A', 0, 32.0f, std::nullopt}, {'Z', 0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto image = FlatImage(100, 128, c.letter, c.code);
    EXPECT_EQ(RPeakRate(image, c.letterRate), c.rate) << c.letter << int(c.code);
  }
  EXPECT_EQ(RPeakRate(std::vector<std::uint8_t>{'E'}, std::nullopt), std::nullopt);
}

TEST(RPeakPass, ImageWithoutARateLeavesTheOutputsAlone) {
  RPeakState s;
  s.EventMarks = {9, 9, 9};
  s.RrSeries = {5};
  s.HrMin = 77;
  s.MsPerSample = 3;
  for (auto image : {FlatImage(5000, 128, 'A'), FlatImage(5000, 128, 'E', 255)}) {
    AddSpike(image, 1000, 60);
    const auto before = image;
    EXPECT_FALSE(ComputeRrSeries(s, image, std::nullopt, kCell));
    EXPECT_EQ(image, before);
    EXPECT_EQ(s.EventMarks, (std::vector<std::uint8_t>{9, 9, 9}));
    EXPECT_EQ(s.RrSeries, std::vector<std::int32_t>{5});
    EXPECT_EQ(s.HrMin, 77);
    EXPECT_EQ(s.MsPerSample, 3);
  }
}

TEST(RPeakPass, ResampledRateScalesTheHeartRate) {
  // At a display rate of 32 per second a sample lasts 31.25 ms: 32 samples are one second.
  auto image = FlatImage(4000);
  for (std::size_t p : {1000, 1080, 1160}) AddSpike(image, p, 60);
  RPeakState s;
  ASSERT_TRUE(ComputeRrSeries(s, image, 32.0f, kCell));
  EXPECT_FLOAT_EQ(s.MsPerSample, 31.25f);
  EXPECT_FLOAT_EQ(s.TrendSeries[1], 60000.0f / (80 * 31.25f));
  EXPECT_EQ(s.HrMax, 24);
}

TEST(RPeakPass, AccumulatedExtremesOutliveThePass) {
  auto slow = SpikeTrain(3000, 256, 256);  // 30 bpm
  auto fast = SpikeTrain(3000, 96, 96);    // 80 bpm
  RPeakState s;
  ASSERT_TRUE(ComputeRrSeries(s, slow, std::nullopt, kCell));
  ASSERT_TRUE(ComputeRrSeries(s, fast, std::nullopt, kCell));
  EXPECT_EQ(s.MinHeartRate, 30);
  EXPECT_EQ(s.MaxHeartRate, 80);
  EXPECT_EQ(s.HrMin, 80);
  EXPECT_EQ(s.MinPulseRate, 80);
}

TEST(RPeakPass, ProgressStepsOncePerFiveHundredBeats) {
  auto image = SpikeTrain(100 * 1202 + 50, 100, 100);
  int steps = 0;
  RPeakState s;
  ASSERT_TRUE(ComputeRrSeries(s, image, std::nullopt, kCell, {[&] { ++steps; }}));
  ASSERT_EQ(MarkedBeats(s).size(), 1202u);
  EXPECT_EQ(steps, 2);  // before beats 501 and 1001
}

TEST(RPeakPass, SavedMarksStartAsTheDetectedMap) {
  auto image = SpikeTrain(2000, 200, 100);
  const RPeakState s = RunPass(image);
  EXPECT_EQ(s.SavedEventMarks, s.EventMarks);
}

TEST(RPeakPass, HistogramScaleHasOneCellPerStep) {
  const std::pair<std::int64_t, std::int32_t> cases[] = {
      {0, 0}, {1, 4}, {10, 40}, {11, 41}, {50, 80}, {100, 120}, {500, 160}, {1000, 200}, {5000, 240},
      {10000, 280}, {10001, 280}, {250000, 280}};
  for (auto [count, bar] : cases) EXPECT_EQ(HistogramBarHeight(count, 40), bar) << count;
}

TEST(RPeakPass, HalfWindowBelowOneSampleFindsNothing) {
  auto image = SpikeTrain(3000, 300, 100);
  RPeakState s;
  ASSERT_TRUE(ComputeRrSeries(s, image, 3.0f, kCell));
  EXPECT_TRUE(MarkedBeats(s).empty());
}
