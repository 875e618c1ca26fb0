#pragma once
// The mean heart rate of each column of a trend: the 10-beat rates that fell into the column, summed
// and counted while a pass runs, and their mean once it is done. A column without a rate has none.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zeph::ecganalysis {

class TrendMeans {
 public:
  explicit TrendMeans(std::size_t columns) : sums_(columns, 0), counts_(columns, 0) {}

  void Add(std::size_t column, int rate) {
    if (column >= sums_.size()) return;
    sums_[column] += rate;
    ++counts_[column];
  }
  // Each column's mean (truncated) into `means`; 0, a break of the trend, where no rate fell.
  void WriteTo(std::vector<std::uint8_t>& means) const {
    const std::size_t columns = std::min(means.size(), sums_.size());
    for (std::size_t c = 0; c < columns; ++c)
      means[c] = counts_[c] == 0 ? 0 : static_cast<std::uint8_t>(std::min<std::int64_t>(sums_[c] / counts_[c], 255));
  }

 private:
  std::vector<std::int64_t> sums_;
  std::vector<std::int64_t> counts_;
};

}  // namespace zeph::ecganalysis
