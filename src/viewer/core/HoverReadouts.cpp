/*
 * Gives the graphic window's hover readout: the pointer's height picks one of four quarter bands,
 * and for breath and pulse a rate is measured around the hovered sample. ForwardPeak finds the
 * first peak from there and BackwardPeriod walks back from it to the previous peak, whose distance
 * is the period. Searches are given at 32 samples per second and scaled to each channel's rate.
 */
#include "viewer/core/HoverReadouts.h"

#include <algorithm>
#include <cmath>

namespace zeph::viewer {
namespace {

// Starts inverted so that the first sample sets both extremes.
struct Span {
  int low = 255;
  int high = 0;
};

// Extremes of samples[first..last]; nothing when any position lies outside the samples.
std::optional<Span> Extremes(std::span<const std::uint8_t> samples, std::int64_t first, std::int64_t last) {
  // A range outside the samples or reversed yields nothing, and IsPeak then sees no peak.
  if (first < 0 || last >= std::int64_t(samples.size()) || first > last) return std::nullopt;
  Span span;
  for (std::int64_t i = first; i <= last; ++i) {
    span.low = std::min<int>(span.low, samples[i]);
    span.high = std::max<int>(span.high, samples[i]);
  }
  return span;
}

// A peak at `at` between window A = a0..a1 and window B = b0..b1.
bool IsPeak(std::span<const std::uint8_t> samples, std::int64_t at, std::int64_t a0, std::int64_t a1, std::int64_t b0,
            std::int64_t b1, int minSwing) {
  const auto a = Extremes(samples, a0, a1);
  const auto b = Extremes(samples, b0, b1);
  if (!a || !b || at < 0 || at >= std::int64_t(samples.size())) return false;
  // `at` is a peak when both windows share one maximum, it is that maximum, and each window swings
  // by more than minSwing.
  return a->high == b->high && a->high == samples[at] && a->high - a->low > minSwing && b->high - b->low > minSwing;
}

std::optional<std::int64_t> ForwardPeak(std::span<const std::uint8_t> samples, std::int64_t s, const PeakSearch& q) {
  const int w = q.window;
  for (int j = 0; j < q.tries; ++j) {
    // Window A runs from s+j to p and B from p to p+w-1: with w 32 and s 0, p is 32, A is 0..32
    // and B is 32..63.
    const std::int64_t p = s + j + w;
    if (IsPeak(samples, p, s + j, s + j + w, s + j + w, s + j + 2 * w - 1, q.minSwing)) return p;
  }
  return std::nullopt;
}

std::optional<int> BackwardPeriod(std::span<const std::uint8_t> samples, std::int64_t p, const PeakSearch& q) {
  const int w = q.window;
  for (int m = 0; m < q.tries; ++m) {
    // The candidate closes A and opens B; the period returned is its distance to p, never below w.
    if (IsPeak(samples, p - m - w, p - m - w, p - m, p - m - 2 * w + 1, p - m - w, q.minSwing)) return m + w;
  }
  return std::nullopt;
}

// A peak search given in samples at 32 per second, for a channel of `rate`.
PeakSearch AtRate(PeakSearch search, float rate) {
  // Rounded, at least 1: a 32-sample window on an 8-per-second channel becomes 8.
  const auto scaled = [rate](int samples) { return std::max(1, int(std::lround(samples * double(rate) / 32))); };
  return {scaled(search.window), search.minSwing, scaled(search.tries)};
}

// Truncating division: at 32 per second a period of 128 gives 1920 / 128 = 15.
int PerMinute(float rate, int period) { return int(std::lround(60 * double(rate))) / period; }

}  // namespace

std::optional<HoverBand> HoverBandAt(int y, int h) {
  // Comparisons are strict, so a y exactly on a quarter boundary gives no band.
  if (3 * h / 4 < y && y < h) return HoverBand::Snore;
  if (2 * h / 4 < y && y < 3 * h / 4) return HoverBand::Breath;
  if (y < h / 4) return HoverBand::Pulse;
  if (h / 4 < y && y < 2 * h / 4) return HoverBand::Oxygen;
  return std::nullopt;
}

std::optional<int> PeakPeriod(std::span<const std::uint8_t> samples, std::int64_t from, const PeakSearch& search) {
  const auto first = ForwardPeak(samples, from, search);
  if (!first) return std::nullopt;
  return BackwardPeriod(samples, *first, search);
}

HoverReadout HoverReadoutFor(HoverBand band, const HoverChannel& breath, const HoverChannel& pulse) {
  switch (band) {
    case HoverBand::Snore:
      return {"Snore Index", "yellow", "olive", true};
    case HoverBand::Oxygen:
      return {"Oxygen Saturation", "yellow", "blue", false};
    case HoverBand::Breath: {
      // One second's window and up to ten seconds of tries at 32 per second.
      const auto period = PeakPeriod(breath.samples, breath.at, AtRate({32, 5, 320}, breath.rate));
      if (!period) return {"Can not measure breath frequency", "black", "aqua", false};
      return {QStringLiteral("Breath frequency %1 bpm").arg(PerMinute(breath.rate, *period)), "black", "aqua", false};
    }
    case HoverBand::Pulse: {
      PeakSearch search = AtRate({4, 30, 64}, pulse.rate);
      auto first = ForwardPeak(pulse.samples, pulse.at, search);
      if (!first) {
        // The lowered swing is kept for the backward search too.
        search.minSwing = 15;
        first = ForwardPeak(pulse.samples, pulse.at, search);
      }
      const auto period = first ? BackwardPeriod(pulse.samples, *first, search) : std::nullopt;
      // Below 20 per minute counts as no measurement.
      if (period && PerMinute(pulse.rate, *period) >= 20)
        return {QStringLiteral("Pulse frequency %1 bpm").arg(PerMinute(pulse.rate, *period)), "yellow", "red", false};
      return {"Can't measure pulse frequency", "yellow", "red", false};
    }
  }
  return {};
}

}  // namespace zeph::viewer
