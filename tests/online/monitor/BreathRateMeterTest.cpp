// The breath-rate meter on breath-effort waves.
#include "online/monitor/BreathRateMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using zeph::online::BreathRateMeter;

namespace {

// A breath-effort wave of `perMinute` breaths sampled every `stepMs` (every sixth frame), fed for
// `seconds`; returns the last rate given. A peak must rise more than 10 units within four samples, so
// the waves are deep ones.
int feed(BreathRateMeter& meter, double perMinute, double seconds, int stepMs = 47, int shown = 255) {
  int rate = shown;
  for (double t = 0; t < seconds * 1000; t += stepMs) {
    const double phase = 2 * M_PI * perMinute * t / 60000.0;
    const auto sample = static_cast<std::uint8_t>(128 + 100 * std::sin(phase));
    rate = meter.PeakRateMeter(sample, stepMs, rate);
  }
  return rate;
}

}  // namespace

TEST(BreathRateMeter, RateOfSteadyBreathing) {
  for (double perMinute : {25.0, 30.0, 45.0, 55.0}) {
    SCOPED_TRACE(perMinute);
    BreathRateMeter meter;
    EXPECT_NEAR(feed(meter, perMinute, 40), perMinute, 1.0);
  }
}

TEST(BreathRateMeter, NothingChangesWithoutAPeakAndAPauseGivesZero) {
  BreathRateMeter meter;
  // No time has passed: the shown value stays.
  EXPECT_EQ(meter.PeakRateMeter(200, 0, 17), 17);
  EXPECT_NEAR(feed(meter, 30, 20), 30, 1.0);
  // A flat line for more than 20 s: 0, and the old intervals are forgotten.
  int rate = 30;
  for (int t = 0; t < 21000; t += 47) rate = meter.PeakRateMeter(128, 47, rate);
  EXPECT_EQ(rate, 0);
  EXPECT_EQ(meter.BreathIntervals, (std::array<std::int32_t, 5>{}));
  EXPECT_NEAR(feed(meter, 40, 20, 47, 0), 40, 1.0) << "the count starts again at the next breath";
}

TEST(BreathRateMeter, FastBreathsAreNotCountedTwice) {
  // Peaks closer than 700 ms are one breath; the rate is never above 60 per minute.
  BreathRateMeter meter;
  EXPECT_LE(feed(meter, 120, 30, 47, 0), 60);
}

TEST(BreathRateMeter, TroughsAreNotBreaths) {
  // Equal samples at both ends of the window around a trough do not make a peak.
  BreathRateMeter meter;
  meter.BreathWindow = {0, 200, 150, 100, 60, 40, 60, 100, 150, 0};
  meter.BreathElapsedMs = 1000;
  meter.PeakRateMeter(200, 47, 0);
  EXPECT_FALSE(meter.BreathTiming);
  EXPECT_EQ(meter.BreathElapsedMs, 1047);
}

// A pause of the live stream: the wave goes on from another phase. Cut anywhere in a breath, the rate
// stays that of the breathing once the meter is told of the new stream.
TEST(BreathRateMeter, APauseOfTheStreamChangesNoRate) {
  constexpr int kStepMs = 47;
  const auto wave = [](double t) { return static_cast<std::uint8_t>(128 + 100 * std::sin(2 * M_PI * 30 * t / 60000.0)); };
  for (int cutMs = 0; cutMs < 2000; cutMs += 100) {
    SCOPED_TRACE(cutMs);
    BreathRateMeter meter;
    int rate = feed(meter, 30, 30 + cutMs / 1000.0);
    ASSERT_NEAR(rate, 30, 1);
    meter.BreathStreamRestarted();
    int lowest = rate, highest = rate;
    for (double t = 1500; t < 31500; t += kStepMs) {
      rate = meter.PeakRateMeter(wave(t), kStepMs, rate);
      lowest = std::min(lowest, rate);
      highest = std::max(highest, rate);
    }
    EXPECT_GE(lowest, 29);
    EXPECT_LE(highest, 31);
  }
}
