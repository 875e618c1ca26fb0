/*
 * Finds breath peaks in a sliding nine-sample window and turns the time between accepted peaks
 * into breaths per minute. All state lives in the meter's fields, so each PeakRateMeter call
 * continues from the previous one. ResetBreathRateMeter or BreathStreamRestarted must run when the
 * samples start over.
 */
#include "online/monitor/BreathRateMeter.h"

#include <algorithm>

namespace zeph::online {

namespace {

constexpr std::int32_t kMinBreathMs = 700;
constexpr std::int32_t kBreathPauseMs = 20000;
constexpr int kPeakRise = 10;

}  // namespace

void BreathRateMeter::ResetBreathRateMeter() {
  BreathWindow.fill(0);
  BreathIntervals.fill(0);
  BreathElapsedMs = 0;
  BreathTiming = false;
  BreathStreamSamples = kBreathWindowLen;
}

void BreathRateMeter::BreathStreamRestarted() {
  BreathTiming = false;
  BreathStreamSamples = 0;
}

std::int32_t BreathRateMeter::PeakRateMeter(std::uint8_t sample, std::int32_t elapsedMs, std::int32_t shownRate) {
  BreathWindow[9] = sample;
  // The sample enters at staging byte 9, and the shift drops the oldest, leaving the newest at 8.
  std::copy(BreathWindow.begin() + 1, BreathWindow.end(), BreathWindow.begin());
  // Capped near 40 s, so a long pause cannot overflow it.
  if (BreathElapsedMs < kBreathPauseMs * 2) BreathElapsedMs += std::max(0, elapsedMs);
  if (BreathStreamSamples < kBreathWindowLen) ++BreathStreamSamples;
  const auto [min1, max1] = std::minmax_element(BreathWindow.begin(), BreathWindow.begin() + 5);
  const auto [min2, max2] = std::minmax_element(BreathWindow.begin() + 4, BreathWindow.begin() + 9);
  std::int32_t result = shownRate;
  // The middle sample must be the window's highest: two equal ends around a trough are no peak.
  const bool peak = *max1 == *max2 && BreathWindow[4] == *max2 && BreathWindow[4] != 0 &&
                    *max2 - std::min(*min1, *min2) > kPeakRise && BreathElapsedMs > kMinBreathMs &&
                    BreathStreamSamples == kBreathWindowLen;
  // Example: {10,12,20,30,40,30,20,15,11} peaks at 40, a rise of 30 over the lowest sample of 10.
  if (peak) {
    if (BreathTiming) {
      std::copy(BreathIntervals.begin() + 1, BreathIntervals.end(), BreathIntervals.begin());
      BreathIntervals.back() = BreathElapsedMs;
      std::int64_t sum = 0;
      int known = 0;
      for (std::int32_t interval : BreathIntervals) {
        // Unknown slots are skipped: {0,0,0,4000,3000} gives a 3500 ms mean, and 60000/3500 = 17.
        if (interval <= 0) continue;
        sum += interval;
        ++known;
      }
      const std::int64_t mean = known > 0 ? sum / known : 0;
      if (mean > 1000) result = static_cast<std::int32_t>(60000 / mean);
    }
    BreathTiming = true;
    BreathElapsedMs = 0;
  }
  // Checked after a peak has zeroed the count, so only a real 20 s gap clears the rate.
  if (BreathElapsedMs > kBreathPauseMs) {
    BreathIntervals.fill(0);
    BreathTiming = false;
    result = 0;
  }
  return result;
}

}  // namespace zeph::online
