#pragma once
// The dominant beat of each ECG channel and the average of the beats that match it: per sample of a
// 300-sample complex, a histogram of the amplitudes of the learnt beats (its mode is the template)
// and a count of the amplitudes of the accepted beats (its mean is the averaged complex). Counts stop
// at their largest value instead of wrapping round.
#include "online/monitor/ComplexMeasurement.h"

#include <cstdint>
#include <vector>

namespace zeph::online {

inline constexpr int kAmplitudeCount = 256;

class AmplitudeColumns {
 public:
  // counts of 16 bits (histograms) or 8 bits (accumulators)
  explicit AmplitudeColumns(std::uint32_t maxCount) : maxCount_(maxCount), counts_(kComplexLen * kAmplitudeCount) {}

  void Clear() { std::fill(counts_.begin(), counts_.end(), 0u); }
  // Counts samples 0..299 of `beat`, one amplitude per column.
  void Count(const std::uint8_t* beat);
  std::uint32_t count(int column, int amplitude) const {
    return counts_[static_cast<std::size_t>(column * kAmplitudeCount + amplitude)];
  }
  // The amplitude counted most often in a column (the smallest on a tie).
  std::uint8_t Mode(int column) const;
  // The mean amplitude of a column (integer division); `otherwise` when the column is empty.
  std::uint8_t Mean(int column, std::uint8_t otherwise) const;

 private:
  std::uint32_t maxCount_;
  std::vector<std::uint32_t> counts_;
};

}  // namespace zeph::online
