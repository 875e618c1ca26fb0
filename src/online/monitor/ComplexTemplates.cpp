/*
 * Keeps one amplitude histogram per sample column of a 300-sample beat: Count adds a beat to all
 * columns, and Mode or Mean reads one column back.
 */
#include "online/monitor/ComplexTemplates.h"

namespace zeph::online {

void AmplitudeColumns::Count(const std::uint8_t* beat) {
  for (int i = 0; i < kComplexLen; ++i) {
    // A column's 256 counts are contiguous, so sample 3 at amplitude 40 lands at 3 * 256 + 40 =
    // 808.
    std::uint32_t& c = counts_[static_cast<std::size_t>(i * kAmplitudeCount + beat[i])];
    if (c < maxCount_) ++c;
  }
}

std::uint8_t AmplitudeColumns::Mode(int column) const {
  int best = 0;
  for (int a = 1; a < kAmplitudeCount; ++a)
    if (count(column, a) > count(column, best)) best = a;
  return static_cast<std::uint8_t>(best);
}

std::uint8_t AmplitudeColumns::Mean(int column, std::uint8_t otherwise) const {
  std::uint64_t sum = 0, n = 0;
  for (int a = 0; a < kAmplitudeCount; ++a) {
    sum += static_cast<std::uint64_t>(a) * count(column, a);
    n += count(column, a);
  }
  return n == 0 ? otherwise : static_cast<std::uint8_t>(sum / n);
}

}  // namespace zeph::online
