// Pauses made on a paced record: two paced complexes taken out, the stretch flat, with blocked P waves
// or with muscle noise.
#include "ecg-score/MadePauses.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace zeph::scoring {

namespace {

constexpr int kEvery = 40;             // paced beats between two pauses at least
constexpr double kLineFrom = 0.55;     // of the interval after the first beat kept
constexpr double kLineTo = 0.30;       // of the interval before the last beat kept
constexpr double kPBefore = 0.160;     // s: a P wave before where its beat stood
constexpr double kPWidth = 0.025;      // s: the P wave's sd
constexpr double kPChannel2 = 0.6;     // channel 2's P wave against channel 1's
constexpr double kNoiseFrom = 15, kNoiseTo = 45;  // Hz: the muscle noise's band
constexpr int kNoiseLeadIn = 64;       // samples the band-pass settles over before the pause

std::uint8_t Clamped(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// A second-order Butterworth section (bilinear transform at the recorder's rate).
struct Section {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};
Section Butterworth(double hz, bool highPass) {
  const double k = std::tan(std::numbers::pi * hz / mitbih::kRecorderRate);
  const double norm = 1 / (1 + std::numbers::sqrt2 * k + k * k);
  const double a1 = 2 * (k * k - 1) * norm, a2 = (1 - std::numbers::sqrt2 * k + k * k) * norm;
  if (highPass) return {norm, -2 * norm, norm, a1, a2};
  return {k * k * norm, 2 * k * k * norm, k * k * norm, a1, a2};
}

// `count` samples of band-passed white noise of the rms given, in units.
std::vector<double> MuscleNoise(std::mt19937& random, std::size_t count, double rmsUnits) {
  const auto uniform = [&random] { return (static_cast<double>(random()) + 0.5) / 4294967296.0; };
  Section high = Butterworth(kNoiseFrom, true), low = Butterworth(kNoiseTo, false);
  std::vector<double> noise;
  double sum = 0;
  for (std::size_t k = 0; k < count + kNoiseLeadIn; ++k) {
    const double white = std::sqrt(-2 * std::log(uniform())) * std::cos(2 * std::numbers::pi * uniform());
    const double v = low(high(white));
    if (k < kNoiseLeadIn) continue;
    noise.push_back(v);
    sum += v * v;
  }
  const double scale = sum > 0 ? rmsUnits / std::sqrt(sum / static_cast<double>(count)) : 0;
  for (double& v : noise) v *= scale;
  return noise;
}

double Gaussian(double samplesFromCentre) {
  const double sd = kPWidth * mitbih::kRecorderRate;
  return std::exp(-0.5 * samplesFromCentre * samplesFromCentre / (sd * sd));
}

// The pause over [from, to) of x: a straight line between the samples at its ends.
void Flatten(std::vector<std::uint8_t>& x, std::int64_t from, std::int64_t to) {
  const double a = x[from], b = x[to];
  for (std::int64_t k = from + 1; k < to; ++k)
    x[k] = Clamped(a + (b - a) * static_cast<double>(k - from) / static_cast<double>(to - from));
}

}  // namespace

std::vector<MadePause> MakePauses(std::vector<std::uint8_t>& channel1, std::vector<std::uint8_t>& channel2,
                                  const std::vector<mitbih::ReferenceBeat>& reference,
                                  const std::vector<PauseMaking>& makings) {
  std::vector<MadePause> pauses;
  if (channel2.size() < channel1.size() || makings.empty()) return pauses;
  std::mt19937 random(makings.front().seed);
  const auto size = static_cast<std::int64_t>(channel1.size());
  const auto paced = [&](std::size_t i) { return reference[i].symbol == '/'; };
  int since = 0;
  for (std::size_t i = 1; i + 2 < reference.size(); ++i) {
    if (!paced(i) || ++since < kEvery) continue;
    if (!paced(i - 1) || !paced(i + 1) || !paced(i + 2)) continue;
    const std::int64_t r0 = reference[i - 1].position, r1 = reference[i].position;
    const std::int64_t r2 = reference[i + 1].position, r3 = reference[i + 2].position;
    const auto from = r0 + std::lround(kLineFrom * static_cast<double>(r1 - r0));
    const auto to = r3 - std::lround(kLineTo * static_cast<double>(r3 - r2));
    if (from <= mitbih::kChannelHeaderSize || to >= size || to - from < 2) continue;
    const std::size_t which = pauses.size() % makings.size();
    const PauseMaking& making = makings[which];
    for (auto* x : {&channel1, &channel2}) Flatten(*x, from, to);
    if (making.content == PauseContent::PWaves) {
      const double units[] = {making.mv * mitbih::kUnitsPerMv, kPChannel2 * making.mv * mitbih::kUnitsPerMv};
      for (const std::int64_t r : {r1, r2}) {
        const double centre = static_cast<double>(r) - kPBefore * mitbih::kRecorderRate;
        for (std::int64_t k = from + 1; k < to; ++k) {
          const double g = Gaussian(static_cast<double>(k) - centre);
          channel1[k] = Clamped(channel1[k] + units[0] * g);
          channel2[k] = Clamped(channel2[k] + units[1] * g);
        }
      }
    } else if (making.content == PauseContent::Noise) {
      for (auto* x : {&channel1, &channel2}) {
        const auto noise = MuscleNoise(random, static_cast<std::size_t>(to - from - 1), making.mv * mitbih::kUnitsPerMv);
        for (std::int64_t k = from + 1; k < to; ++k) (*x)[k] = Clamped((*x)[k] + noise[k - from - 1]);
      }
    }
    pauses.push_back({i - 1, i + 2, which});
    since = 0;
    i += 2;
  }
  return pauses;
}

std::vector<std::size_t> PausedBeats(const std::vector<MadePause>& pauses) {
  std::vector<std::size_t> beats;
  for (const MadePause& p : pauses) beats.insert(beats.end(), {p.before + 1, p.before + 2});
  return beats;
}

}  // namespace zeph::scoring
