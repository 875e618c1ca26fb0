#include "ecg-score/FusionBeats.h"

#include <algorithm>
#include <cmath>

namespace zeph::scoring {

namespace {

constexpr int kEvery = 4;             // every fourth paced beat
constexpr std::int64_t kApart = 80;   // samples to either neighbour at least
constexpr std::int64_t kScaledTo = 55;  // samples after the spike scaled to the share
constexpr std::int64_t kBackAt = 70;  // samples after the spike back at full size
constexpr double kShare = 0.2;
constexpr int kSpike = 20;

}  // namespace

std::vector<std::size_t> MakeFusionBeats(std::vector<std::uint8_t>& x,
                                         const std::vector<mitbih::ReferenceBeat>& reference) {
  std::vector<std::size_t> fused;
  const auto size = static_cast<std::int64_t>(x.size());
  int paced = 0;
  for (std::size_t i = 1; i + 1 < reference.size(); ++i) {
    const std::int64_t r = reference[i].position;
    if (reference[i].symbol != '/' || ++paced % kEvery != 0) continue;
    if (r - reference[i - 1].position < kApart || reference[i + 1].position - r < kApart) continue;
    if (r < mitbih::kChannelHeaderSize + 7 || r + kBackAt >= size) continue;
    const std::int64_t spike = std::max_element(x.begin() + (r - 3), x.begin() + (r + 1)) - x.begin();
    const double level = x[spike - 4];
    for (std::int64_t k = spike - 3; k < spike + kBackAt; ++k) {
      const double share = k < spike + kScaledTo
                               ? kShare
                               : kShare + (1 - kShare) * static_cast<double>(k - (spike + kScaledTo)) /
                                              static_cast<double>(kBackAt - kScaledTo);
      x[k] = static_cast<std::uint8_t>(std::clamp(std::lround(level + share * (x[k] - level)), 0L, 255L));
    }
    x[spike] = static_cast<std::uint8_t>(std::min(255, x[spike] + kSpike));
    fused.push_back(i);
  }
  return fused;
}

}  // namespace zeph::scoring
