// The QRS polarity count of one channel over the normal beats of a mark stream.
#include "ecg-score/LeadPolarity.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace zeph::scoring {

namespace {

constexpr std::uint8_t kCodeNormal = 33;
constexpr std::ptrdiff_t kQrsReach = 12;      // samples either side of the beat: 94 ms at 128 per second
constexpr std::ptrdiff_t kBaselineReach = 64;  // the second around the beat gives its baseline

// The most frequent value of samples [from, to), the lowest on ties.
int MostFrequent(const std::vector<std::uint8_t>& channel, std::ptrdiff_t from, std::ptrdiff_t to) {
  std::array<int, 256> histogram{};
  for (std::ptrdiff_t i = from; i < to; ++i) ++histogram[channel[static_cast<std::size_t>(i)]];
  return static_cast<int>(std::max_element(histogram.begin(), histogram.end()) - histogram.begin());
}

}  // namespace

QrsPolarityCount CountQrsPolarity(const std::vector<std::uint8_t>& channel, const std::vector<std::uint8_t>& marks) {
  QrsPolarityCount count;
  const auto size = static_cast<std::ptrdiff_t>(std::min(channel.size(), marks.size()));
  for (std::ptrdiff_t p = kBaselineReach; p + kBaselineReach < size; ++p) {
    if (marks[static_cast<std::size_t>(p)] != kCodeNormal) continue;
    const int base = MostFrequent(channel, p - kBaselineReach, p + kBaselineReach);
    const auto first = channel.begin() + (p - kQrsReach);
    const auto [low, high] = std::minmax_element(first, first + 2 * kQrsReach + 1);
    const int up = *high - base;
    const int down = base - *low;
    if (up > down) ++count.upright;
    else if (down > up) ++count.negative;
  }
  return count;
}

}  // namespace zeph::scoring
