/*
 * Scans a channel image for breath peaks with a 64-sample sliding window and records each accepted
 * peak in the per-sample arrays and in the run's rate series. A peak is the highest sample of its
 * window, and it must clear the threshold both in height and in its amplitude. Each accepted
 * air-flow breath is also passed to HypopnoeaTest, which keeps a ring of the last 100 normal
 * amplitudes and flags long runs of shallow breaths. DetectBreaths sizes the flag array before the
 * test writes into it.
 */
#include "diagrams/core/BreathDetector.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zeph::diagrams {
namespace {

using K = BreathDetectorConstants;

// The shallow-breath test of the air flow: breaths whose amplitude is at most half the mean of the
// last 100 normal breaths form a span; a span longer than 10 s and shorter than 10 min, closed by a
// normal breath, is a hypopnoea.
class HypopnoeaTest {
 public:
  HypopnoeaTest(std::vector<std::uint8_t>& flags, float msPerSample) : flags_(flags), msPerSample_(msPerSample) {}

  void breath(int amplitude, std::int64_t interval, std::int64_t lastPeak) {
    if (filled_ < K::AmplitudeHistory) {
      ring_[std::size_t(filled_++)] = std::uint8_t(amplitude);
      if (filled_ == K::AmplitudeHistory) mean_ = ringMean();
    }
    // The first 100 breaths only fill the ring and set the reference mean; from the 101st breath
    // on, each is compared with half that mean, e.g. a mean of 60 makes 30 the limit.
    if (++breaths_ <= K::AmplitudeHistory) return;
    const int half = mean_ * 50 / 100;
    if (amplitude > half) {
      inside_ = false;
    } else {
      if (!inside_) {
        spanStart_ = lastPeak;
        inside_ = true;
      }
      // The span's length in samples grows by each shallow breath's interval plus 32.
      span_ += interval + 32;
    }
    // A span ends at the first normal breath; it is flagged only if it lasts between 10 s and 10
    // min, e.g. 400 samples at 31.25 ms are 12.5 s, and it is reset either way.
    if (!inside_ && span_ > 0) {
      const double ms = double(span_) * msPerSample_;
      if (ms > K::HypopnoeaMinMs && ms < K::HypopnoeaMaxMs) {
        // Flags run from the peak before the span through the closing breath, clamped to the end
        // of the array.
        const std::int64_t end = std::min<std::int64_t>(spanStart_ + span_ + interval, std::int64_t(flags_.size()));
        for (std::int64_t i = std::max<std::int64_t>(spanStart_, 0); i < end; ++i) flags_[std::size_t(i)] = 1;
      }
      span_ = 0;
    }
    // Only normal breaths enter the ring, so a shallow span does not lower the mean it is measured
    // against.
    if (!inside_) {
      ring_[std::size_t(write_)] = std::uint8_t(amplitude);
      write_ = (write_ + 1) % K::AmplitudeHistory;
      mean_ = ringMean();
    }
  }

 private:
  std::uint16_t ringMean() const {
    int sum = 0;
    for (std::uint8_t a : ring_) sum += a;
    return std::uint16_t(sum / K::AmplitudeHistory);
  }

  std::vector<std::uint8_t>& flags_;
  const float msPerSample_;
  std::array<std::uint8_t, K::AmplitudeHistory> ring_{};
  int filled_ = 0, write_ = 0, breaths_ = 0;
  std::uint16_t mean_ = 0;
  bool inside_ = false;
  std::int64_t spanStart_ = 0, span_ = 0;
};

// A peak stands at t + 32 when it is the highest sample of image[t .. t + 63].
bool isPeak(const std::uint8_t* window) {
  const std::uint8_t peak = window[K::PeakWindow];
  for (int i = 0; i < 2 * K::PeakWindow; ++i)
    if (window[i] > peak) return false;
  return true;
}

int troughAfter(const std::uint8_t* window) {
  return *std::min_element(window + K::PeakWindow, window + 2 * K::PeakWindow);
}

}  // namespace

BreathRun DetectBreaths(std::span<const std::uint8_t> image, BreathKind kind, int threshold, float sampleRate,
                        BreathArrays& arrays, const BreathCallbacks& callbacks) {
  const std::size_t n = image.size();
  const bool airflow = kind == BreathKind::Airflow;
  auto& present = airflow ? arrays.AirflowPresent : arrays.EffortPresent;
  auto& peaks = airflow ? arrays.AirflowPeaks : arrays.EffortPeaks;
  // Presence starts set everywhere and is cleared only over gaps; peak marks start cleared.
  present.assign(n, 1);
  peaks.assign(n, 0);
  if (airflow) arrays.HypopnoeaFlags.assign(n, 0);

  BreathRun run;
  run.trendSeries.assign(n, -1.0f);
  run.sampleCount = std::int32_t(n);
  const float msPerSample = sampleRate > 0 ? 1000.0f / sampleRate : 0.0f;
  run.durationMs = float(n) * msPerSample;
  if (msPerSample <= 0) return run;  // no rate, no time: nothing can be measured

  HypopnoeaTest hypopnoea(arrays.HypopnoeaFlags, msPerSample);
  const std::uint8_t* data = image.data();
  std::int64_t steps = 0, lastPeak = K::FirstPosition;
  int progressTick = 0;
  // Stopping 64 samples before the end keeps each 64-sample window inside the image.
  for (std::int64_t t = K::FirstPosition; t < std::int64_t(n) - K::StopBeforeEnd; ++t) {
    ++steps;
    const std::uint8_t* window = data + t;
    if (!isPeak(window)) continue;
    const int peak = window[K::PeakWindow];
    // Above 150 the peak height itself counts as the amplitude, without subtracting the trough.
    const int amplitude = peak > K::SaturatedPeak ? peak : peak - troughAfter(window);
    if (peak <= threshold || amplitude < threshold) continue;
    if (airflow) {
      std::int64_t sum = 0;
      // For air flow, the mean of the samples since the last accepted peak; above 250 the breath
      // is dropped and the interval count starts again here.
      for (std::int64_t i = t - steps + 1; i <= t; ++i) sum += data[i];
      if (sum / steps > K::SaturatedAirflowMean) {
        steps = 0;
        continue;
      }
    }
    // The interval counts the steps since the last peak plus the 32 samples skipped after it: at
    // 31.25 ms per sample, 96 steps give 128 samples, 4 s, 15 breaths per minute.
    const std::int64_t interval = steps + K::PeakWindow;
    const float rate = 60000.0f / (float(interval) * msPerSample);
    run.trendSeries[std::size_t(run.breaths++)] = rate;
    run.maxRate = std::max(run.maxRate, std::int32_t(std::trunc(rate)));
    run.minRate = std::min(run.minRate, std::int32_t(std::trunc(rate)));
    if (!airflow && t > K::EffortHidesFirstWindowAfter && callbacks.hideFirstWindow) callbacks.hideFirstWindow();
    if (airflow) hypopnoea.breath(amplitude, interval, lastPeak);
    // A breath more than 10 s after the last one clears presence from the last peak up to the new
    // one.
    if (double(interval) * msPerSample > K::GapMs) std::fill(present.begin() + lastPeak, present.begin() + t + 32, 0);
    if (callbacks.recordPeaks) peaks[std::size_t(t + K::PeakWindow)] = 1;
    // The tick is tested before this breath is counted, so the first call comes on the 301st
    // breath and each later one 300 breaths after the one before.
    if (progressTick == K::ProgressBreaths) {
      if (callbacks.progressStep) callbacks.progressStep();
      progressTick = 0;
    }
    ++progressTick;
    lastPeak = t + K::PeakWindow;
    steps = 0;
    // Jumps past the peak: with the loop's increment the next window starts just after it, so one
    // breath is not counted twice.
    t += K::PeakWindow;
  }
  return run;
}

}  // namespace zeph::diagrams
