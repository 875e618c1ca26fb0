/*
 * Tests DetectBreaths on byte channel images: six header bytes, then one byte per sample. The
 * cases cover the breath-rate trend, gaps that clear the presence flags, the amplitude threshold,
 * saturated airflow, hypopnoea spans, channels too short for any breath, and the hide-first-window
 * callback. A BreathArrays object is filled by each call and can be reused across airflow and
 * effort runs. The helpers build flat channels with triangular breaths drawn on them, or use a
 * generated quiet study.
 */
#include "diagrams/core/BreathDetector.h"
#include "synthetic-study/SyntheticStudy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace zeph::diagrams;

namespace {

// Samples per second, so one sample lasts 31.25 ms.
constexpr float Rate = 32;
// Amplitude threshold passed to every DetectBreaths call.
constexpr int Threshold = 9;

// The letter is the first header byte; every sample after the six header bytes is set to level.
std::vector<std::uint8_t> flatChannel(char letter, std::size_t samples, int level) {
  std::vector<std::uint8_t> image = {std::uint8_t(letter), 3, 7, 5, 0x22, 0x30};
  image.resize(image.size() + samples, std::uint8_t(level));
  return image;
}

// A triangular breath with its apex at image position `at`.
void bump(std::vector<std::uint8_t>& image, int at, int apex, int base, int halfWidth = 20) {
  // The value falls linearly from the apex to the base over halfWidth samples each side. For
  // example, apex 140, base 100 and halfWidth 20 give 120 at k = 10.
  for (int k = -halfWidth; k <= halfWidth; ++k)
    image[std::size_t(at + k)] = std::uint8_t(std::max(base, apex - (apex - base) * std::abs(k) / halfWidth));
}

// Counts zero entries, which the presence arrays use to mark samples inside a gap.
int zeros(const std::vector<std::uint8_t>& v) { return int(std::count(v.begin(), v.end(), 0)); }

zeph::synthetic::Study quietStudy(double minutes, std::vector<zeph::synthetic::ScriptedEvent> events = {},
                                  int noise = 1) {
  zeph::synthetic::StudyScript script;
  script.noise = noise;
  script.hours = minutes / 60;
  script.events = std::move(events);
  script.ecgRate = 32;
  return zeph::synthetic::MakeStudy(script);
}

}  // namespace

TEST(BreathDetector, FifteenBreathsAMinuteAtThirtyTwoHertz) {
  const auto study = quietStudy(5);
  BreathArrays arrays;
  for (BreathKind kind : {BreathKind::Airflow, BreathKind::Effort}) {
    const auto& image = kind == BreathKind::Airflow ? study.airflow : study.effort;
    const BreathRun run = DetectBreaths(image, kind, Threshold, Rate, arrays);
    ASSERT_GE(run.breaths, 70);
    // Trend entries from breath 1 on hold the rate per minute, and the entry after the last breath
    // is -1.
    for (int i = 1; i < run.breaths; ++i) EXPECT_NEAR(run.trendSeries[std::size_t(i)], 15.0f, 1.0f) << i;
    EXPECT_EQ(run.trendSeries[std::size_t(run.breaths)], -1.0f);
    EXPECT_NEAR(run.maxRate, 15, 1);
    EXPECT_NEAR(run.minRate, 15, 1);
    EXPECT_EQ(run.sampleCount, int(image.size()));
    // Duration is the full image length, header included, times 31.25 ms.
    EXPECT_FLOAT_EQ(run.durationMs, float(image.size()) * 31.25f);
  }
  EXPECT_EQ(zeros(arrays.AirflowPresent), 0);
  EXPECT_EQ(zeros(arrays.EffortPresent), 0);
  EXPECT_EQ(std::count(arrays.AirflowPeaks.begin(), arrays.AirflowPeaks.end(), 1),
            std::count(arrays.EffortPeaks.begin(), arrays.EffortPeaks.end(), 1));

  // A clean wave of exactly 128 samples per breath reads exactly 15.0.
  auto wave = flatChannel('B', 128 * 20, 100);
  // A period of 128 samples is 4 s at 32 Hz, which is 60 / 4 = 15 breaths a minute.
  for (std::size_t i = 6; i < wave.size(); ++i)
    wave[i] = std::uint8_t(std::lround(100 + 40 * std::cos(2 * std::numbers::pi * double(i) / 128)));
  const BreathRun clean = DetectBreaths(wave, BreathKind::Effort, Threshold, Rate, arrays);
  for (int i = 1; i < clean.breaths; ++i) EXPECT_EQ(clean.trendSeries[std::size_t(i)], 15.0f);
}

TEST(BreathDetector, AGapNeedsAnIntervalOfMoreThanTenSeconds) {
  // A gap needs more than 10 000 ms between peaks. At 321 samples, the presence flags are zero
  // from the first peak up to one sample before the second, which is 321 zeros.
  for (int interval : {320, 321}) {  // 10 000 ms and 10 031 ms at 32 Hz
    auto image = flatChannel('B', 1000, 100);
    bump(image, 100, 140, 100);
    bump(image, 100 + interval, 140, 100);
    BreathArrays arrays;
    const BreathRun run = DetectBreaths(image, BreathKind::Effort, Threshold, Rate, arrays);
    ASSERT_EQ(run.breaths, 2);
    EXPECT_EQ(zeros(arrays.EffortPresent), interval == 320 ? 0 : interval) << interval;
    if (interval == 321) {
      EXPECT_EQ(arrays.EffortPresent[99], 1);
      EXPECT_EQ(arrays.EffortPresent[100], 0);
      EXPECT_EQ(arrays.EffortPresent[100 + interval - 1], 0);
      EXPECT_EQ(arrays.EffortPresent[100 + interval], 1);
    }
    EXPECT_EQ(arrays.EffortPeaks[100], 1);
    EXPECT_EQ(arrays.EffortPeaks[std::size_t(100 + interval)], 1);
  }
}

TEST(BreathDetector, AmplitudeThresholdAndTheHighPeakRule) {
  struct Case {
    int apex, base;
    bool breath;
  };
  // On a flat base the amplitude is apex minus base, except for the first case; a breath is kept
  // at an amplitude of at least 9.
  const Case cases[] = {
      {151, 145, true},   // above 150 the peak itself is the amplitude, whatever the trough
      {150, 145, false},  // an amplitude of 5 is below the threshold
      {120, 111, true},   // amplitude 9 = threshold is kept
      {119, 111, false},
      {9, 0, false},      // a peak at the threshold is not above it
  };
  for (const Case& c : cases) {
    auto image = flatChannel('B', 400, c.base);
    bump(image, 100, c.apex, c.base);
    BreathArrays arrays;
    EXPECT_EQ(DetectBreaths(image, BreathKind::Effort, Threshold, Rate, arrays).breaths, c.breath ? 1 : 0) << c.apex;
  }
}

TEST(BreathDetector, SaturatedAirFlowGivesNoBreathAndNoGap) {
  // Airflow sits at 252 with peaks of 255: no breath is found and no gap is flagged. Relabelled
  // and run as effort, the same samples do give breaths.
  auto image = flatChannel('A', 3000, 252);
  for (int at = 100; at < 2900; at += 500) bump(image, at, 255, 252, 2);
  BreathArrays arrays;
  const BreathRun air = DetectBreaths(image, BreathKind::Airflow, Threshold, Rate, arrays);
  EXPECT_EQ(air.breaths, 0);
  EXPECT_EQ(zeros(arrays.AirflowPresent), 0);
  image[0] = 'B';
  EXPECT_GT(DetectBreaths(image, BreathKind::Effort, Threshold, Rate, arrays).breaths, 0);  // effort has no such test
}

TEST(BreathDetector, HypopnoeaSpansNeedAHundredBreathsBeforeAndMoreThanTenSecondsUnderTenMinutes) {
  struct Case {
    int normalBefore;    // breaths before the shallow ones
    int shallowBreaths;
    int spanBreaths;     // shallow breaths in the span found: each adds 128 + 32 samples to it
  };
  // Each shallow breath adds 160 samples to the span. A span is flagged only when 100 breaths
  // precede it and it lasts more than 10 000 ms but less than 600 000 ms.
  const Case cases[] = {
      {50, 5, 0},       // the amplitude history is not complete
      {96, 5, 0},       // breaths 97..101: only the 101st is tested, a span of 5 000 ms
      {98, 5, 3},       // breaths 101..103 make the span, from the peak of breath 100
      {110, 2, 0},      // 2 x 160 samples = exactly 10 000 ms
      {110, 3, 3},
      {110, 119, 119},  // 595 000 ms
      {110, 120, 0},    // exactly 600 000 ms
  };
  for (const Case& c : cases) {
    // Sharp triangular breaths every 128 samples: apex 140 (amplitude 40) or, shallow, 114 (14).
    const int breaths = c.normalBefore + c.shallowBreaths + 10;
    // The flags reach 32 samples per shallow breath beyond the span.
    auto image = flatChannel('A', std::size_t(breaths + 2) * 128 + std::size_t(c.shallowBreaths) * 32, 100);
    for (int b = 1; b <= breaths; ++b) {
      const bool shallow = b > c.normalBefore && b <= c.normalBefore + c.shallowBreaths;
      // Breath b peaks at 6 + 128 b; shallow breaths are narrower and have an amplitude of 14
      // instead of 40.
      bump(image, 6 + b * 128, shallow ? 114 : 140, 100, shallow ? 14 : 20);
    }
    BreathArrays arrays;
    const BreathRun run = DetectBreaths(image, BreathKind::Airflow, Threshold, Rate, arrays);
    ASSERT_EQ(run.breaths, breaths);
    const auto flagged = std::count(arrays.HypopnoeaFlags.begin(), arrays.HypopnoeaFlags.end(), 1);
    // The span starts at the peak of the breath just before its first shallow breath.
    const int spanStart = 6 + (c.normalBefore + c.shallowBreaths - c.spanBreaths) * 128;
    // For example, {98, 5, 3} expects 3 × 160 + 128 = 608 flagged samples.
    EXPECT_EQ(flagged, c.spanBreaths ? c.spanBreaths * 160 + 128 : 0) << c.normalBefore << " " << c.shallowBreaths;
    if (c.spanBreaths) {
      EXPECT_EQ(arrays.HypopnoeaFlags[std::size_t(spanStart - 1)], 0);
      EXPECT_EQ(arrays.HypopnoeaFlags[std::size_t(spanStart)], 1);
    }
    EXPECT_EQ(zeros(arrays.AirflowPresent), 0);
  }
}

TEST(BreathDetector, AShortChannelKeepsTheInitialValues) {
  // Lengths of 0, the header alone, and a short run at a constant level.
  for (std::size_t length : {0u, 6u, 70u}) {
    std::vector<std::uint8_t> image(length, 200);
    BreathArrays arrays;
    const BreathRun run = DetectBreaths(image, BreathKind::Airflow, Threshold, Rate, arrays);
    EXPECT_EQ(run.breaths, 0);
    EXPECT_EQ(run.maxRate, 0);
    // With no breath, maxRate stays 0 and minRate stays 70.
    EXPECT_EQ(run.minRate, 70);
    EXPECT_EQ(run.trendSeries.size(), length);
    EXPECT_TRUE(std::all_of(run.trendSeries.begin(), run.trendSeries.end(), [](float v) { return v == -1; }));
    EXPECT_EQ(zeros(arrays.AirflowPresent), 0);
    // The flag arrays still take the channel's length.
    EXPECT_EQ(arrays.HypopnoeaFlags.size(), length);
  }
}

TEST(BreathDetector, EffortRunsHideTheFirstWindowOnceBreathsLieBeyondPosition94500) {
  const auto study = quietStudy(60);
  BreathArrays arrays;
  int hidden = 0;
  std::int64_t firstPeak = -1;
  BreathCallbacks callbacks;
  callbacks.hideFirstWindow = [&] { ++hidden; };
  const BreathRun run = DetectBreaths(study.effort, BreathKind::Effort, Threshold, Rate, arrays, callbacks);
  for (std::size_t i = 94533; i < arrays.EffortPeaks.size() && firstPeak < 0; ++i)
    if (arrays.EffortPeaks[i]) firstPeak = std::int64_t(i);
  // Only effort peaks at index 94 533 or later call hideFirstWindow, once each; the airflow run
  // below never calls it.
  const auto beyond = std::count(arrays.EffortPeaks.begin() + 94533, arrays.EffortPeaks.end(), 1);
  EXPECT_GT(beyond, 0);
  EXPECT_EQ(hidden, beyond);
  EXPECT_GT(run.breaths, hidden);
  hidden = 0;
  DetectBreaths(study.airflow, BreathKind::Airflow, Threshold, Rate, arrays, callbacks);
  EXPECT_EQ(hidden, 0);
}
