#include "recorder/sim/SyntheticEcg.h"

#include <algorithm>
#include <cmath>

namespace zeph::recorder::sim {

namespace {

constexpr int kBaseLine1 = 100;
constexpr int kBaseLine2 = 120;

// ECG1 above its base line.
int normalBeat(int t, const SyntheticBeatShape& s) {
  if (t >= s.pOnset && t <= s.pPeak) return t - s.pOnset;                     // P rises
  if (t > s.pPeak && t < s.pPeak + 6) return (s.pPeak - s.pOnset) * (s.pPeak + 6 - t) / 6;  // P falls
  // The QRS, steep on both sides so that its ends are single samples.
  static constexpr int qrs[] = {-10, 15, 50, 85, 110, 70, 20, -25};  // qrsOnset + 1 .. stStart - 1
  const int q = t - (s.qrsOnset + 1);
  if (q >= 0 && q < static_cast<int>(std::size(qrs)) && t < s.stStart) return qrs[q];
  if (t >= s.stStart && t < s.tPeak - 14) return s.stLevel;
  if (t >= s.tPeak - 14 && t <= s.tPeak) return s.stLevel + (20 - s.stLevel) * (t - (s.tPeak - 14)) / 14;
  if (t > s.tPeak && t < s.tEnd) return 2 * (s.tEnd - t);
  return 0;
}

// A broad R without P, followed by a deep negative T.
int deviantBeat(int t) {
  if (t >= -3 && t <= 3) return 75 - 20 * std::abs(t);
  if (t > 3 && t < 40) return -30;
  return 0;
}

}  // namespace

std::uint8_t syntheticSample(int channel, int sinceR, const SyntheticBeatShape& shape) {
  const int above = shape.deviant ? deviantBeat(sinceR) : normalBeat(sinceR, shape);
  const int value = channel == 1 ? kBaseLine1 + above : kBaseLine2 + above * 6 / 10;
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

std::vector<std::uint8_t> syntheticEcgPair(int rrSamples, int beats, int firstR, const SyntheticBeatShape& shape) {
  const int rr = std::max(1, rrSamples);
  const int frames = std::max(0, beats) * rr;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(frames) * 2);
  for (int n = 0; n < frames; ++n) {
    // The nearest R peak: beats lie at firstR + k × rr.
    int sinceR = ((n - firstR) % rr + rr) % rr;
    if (sinceR > rr / 2) sinceR -= rr;
    out[static_cast<std::size_t>(2 * n)] = syntheticSample(1, sinceR, shape);
    out[static_cast<std::size_t>(2 * n + 1)] = syntheticSample(2, sinceR, shape);
  }
  return out;
}

int syntheticRrSamples(double bpm) { return bpm > 0 ? static_cast<int>(std::lround(128.0 * 60.0 / bpm)) : 128; }

}  // namespace zeph::recorder::sim
