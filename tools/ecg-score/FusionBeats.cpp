// Paced beats changed on a paced record, for checking pacemaker mode: fusion beats, weak fusion beats
// and spikes that captured nothing.
#include "ecg-score/FusionBeats.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace zeph::scoring {

namespace {

constexpr int kEvery = 4;             // every fourth paced beat
constexpr std::int64_t kApart = 80;   // samples to either neighbour at least
constexpr std::int64_t kScaledTo = 55;  // samples after the spike scaled to the share
constexpr std::int64_t kBackAt = 70;  // samples after the spike back at full size
constexpr double kShare = 0.2;
constexpr int kSpike = 20;
constexpr double kWeakShares[] = {0.1, 0.3};  // a weak fusion beat's height, from .. to
constexpr int kMostEarly = 12;                 // samples its complex starts before the spike at most
constexpr int kMostSpread = 2;                 // samples either side a weak complex is spread over at most

// Calls change(index, spike) for every fourth paced reference beat whose neighbours lie kApart or more
// away and whose complex lies inside the record; the spike is the largest sample of the three before
// the reference beat and its own. Returns the indexes of those reference beats.
template <typename Change>
std::vector<std::size_t> ChangePacedBeats(const std::vector<std::uint8_t>& x,
                                          const std::vector<mitbih::ReferenceBeat>& reference, Change change) {
  std::vector<std::size_t> changed;
  const auto size = static_cast<std::int64_t>(x.size());
  int paced = 0;
  for (std::size_t i = 1; i + 1 < reference.size(); ++i) {
    const std::int64_t r = reference[i].position;
    if (reference[i].symbol != '/' || ++paced % kEvery != 0) continue;
    if (r - reference[i - 1].position < kApart || reference[i + 1].position - r < kApart) continue;
    if (r < mitbih::kChannelHeaderSize + 7 || r + kBackAt >= size) continue;
    change(std::max_element(x.begin() + (r - 3), x.begin() + (r + 1)) - x.begin());
    changed.push_back(i);
  }
  return changed;
}

std::uint8_t Clamped(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// The share of full size at `k` samples after the spike: `share` up to kScaledTo, then back to 1 at kBackAt.
double ShareAt(std::int64_t k, double share) {
  if (k < kScaledTo) return share;
  return share + (1 - share) * static_cast<double>(k - kScaledTo) / static_cast<double>(kBackAt - kScaledTo);
}

// The complex from 3 samples before the spike to kBackAt after it scaled toward the level 4 before it.
void ScaleComplex(std::vector<std::uint8_t>& x, std::int64_t spike, double share) {
  const double level = x[spike - 4];
  for (std::int64_t k = spike - 3; k < spike + kBackAt; ++k)
    x[k] = Clamped(level + ShareAt(k - spike, share) * (x[k] - level));
}

// The spike's samples added from `spike` on, each sample kept within 0..255.
void AddSpike(std::vector<std::uint8_t>& x, std::int64_t spike, const std::vector<int>& samples) {
  const auto size = static_cast<std::int64_t>(x.size());
  for (std::size_t k = 0; k < samples.size() && spike + static_cast<std::int64_t>(k) < size; ++k) {
    std::uint8_t& sample = x[static_cast<std::size_t>(spike) + k];
    sample = static_cast<std::uint8_t>(std::clamp(sample + samples[k], 0, 255));
  }
}

// A fraction in [0, 1) from the generator (its 32-bit outputs are the same on every platform).
double Fraction(std::mt19937& random) { return static_cast<double>(random()) / 4294967296.0; }

// A weak fusion beat in x, made from the unchanged channel `original`: the complex moved `early` samples
// ahead of its place, spread into a moving mean over `spread` samples either side, and scaled toward the
// level before it as ScaleComplex scales it.
void WeakenComplex(std::vector<std::uint8_t>& x, const std::vector<std::uint8_t>& original, std::int64_t spike,
                   double share, int early, int spread) {
  const std::int64_t start = spike - 3 - early;
  const double level = original[start - 1];
  const auto last = static_cast<std::int64_t>(original.size()) - 1;
  for (std::int64_t k = start; k < spike + kBackAt; ++k) {
    double sum = 0;
    for (std::int64_t j = k + early - spread; j <= k + early + spread; ++j) sum += original[std::min(j, last)];
    x[k] = Clamped(level + ShareAt(k - spike, share) * (sum / (2 * spread + 1) - level));
  }
}

}  // namespace

std::vector<std::size_t> MakeFusionBeats(std::vector<std::uint8_t>& x,
                                         const std::vector<mitbih::ReferenceBeat>& reference) {
  return ChangePacedBeats(x, reference, [&](std::int64_t spike) {
    ScaleComplex(x, spike, kShare);
    AddSpike(x, spike, {kSpike});
  });
}

std::vector<int> SpikeSamples(SpikeShape shape, int units) {
  const auto share = [units](double f) { return static_cast<int>(std::lround(f * units)); };
  switch (shape) {
    case SpikeShape::One: return {units};
    case SpikeShape::Overshoot: return {units, share(-3.0 / 8)};
    case SpikeShape::AfterPotential: {
      std::vector<int> samples{units};
      for (int k = 0; k < 10; ++k) samples.push_back(share(-0.2 * std::exp(-k / 3.0)));
      return samples;
    }
    case SpikeShape::Two: return {units, units};
    case SpikeShape::Negative: return {-units};
    case SpikeShape::TwoNegative: return {-units, -units};
    case SpikeShape::Three: return {share(0.75), units, share(0.75)};
  }
  return {units};
}

std::vector<std::size_t> MakeSpikesWithoutCapture(std::vector<std::uint8_t>& channel1,
                                                  std::vector<std::uint8_t>& channel2,
                                                  const std::vector<mitbih::ReferenceBeat>& reference,
                                                  int spikeUnits, SpikeShape shape) {
  return MakeSpikesWithoutCapture(channel1, channel2, reference, {{shape, spikeUnits}});
}

std::vector<std::size_t> MakeSpikesWithoutCapture(std::vector<std::uint8_t>& channel1,
                                                  std::vector<std::uint8_t>& channel2,
                                                  const std::vector<mitbih::ReferenceBeat>& reference,
                                                  const std::vector<SpikeMaking>& spikes) {
  if (channel2.size() < channel1.size() || spikes.empty()) return {};
  std::size_t next = 0;
  return ChangePacedBeats(channel1, reference, [&](std::int64_t spike) {
    const SpikeMaking& making = spikes[next++ % spikes.size()];
    ScaleComplex(channel1, spike, 0);
    ScaleComplex(channel2, spike, 0);
    AddSpike(channel1, spike, SpikeSamples(making.shape, making.units));
  });
}

std::vector<std::size_t> MakeWeakFusionBeats(std::vector<std::uint8_t>& channel1, std::vector<std::uint8_t>& channel2,
                                             const std::vector<mitbih::ReferenceBeat>& reference, unsigned seed) {
  if (channel2.size() < channel1.size()) return {};
  std::mt19937 random(seed);
  const std::vector<std::uint8_t> original1 = channel1, original2 = channel2;
  return ChangePacedBeats(channel1, reference, [&](std::int64_t spike) {
    const double share = kWeakShares[0] + (kWeakShares[1] - kWeakShares[0]) * Fraction(random);
    const int early = static_cast<int>(Fraction(random) * (kMostEarly + 1));
    const int spread = static_cast<int>(Fraction(random) * (kMostSpread + 1));
    WeakenComplex(channel1, original1, spike, share, early, spread);
    WeakenComplex(channel2, original2, spike, share, early, spread);
    AddSpike(channel1, spike, {kSpike});
  });
}

}  // namespace zeph::scoring
