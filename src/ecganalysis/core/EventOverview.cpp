/*
 * A sample position maps to an overview column, and per-row density cells count events while bit
 * 15, the print mark, is kept intact.
 */
#include "ecganalysis/core/EventOverview.h"

#include <algorithm>

namespace zeph::ecg {

int EventOverview::Column(std::int64_t sample) const {
  const int columns = std::clamp(ColumnCount, 1, kMaxOverviewColumns);
  // A sample of 0 or less is column 0. A ColumnSamples of 0 or less counts as 1. With 100 samples
  // per column, sample 250 falls in column 2.
  if (sample <= 0) return 0;
  const std::int64_t column = sample / std::max<std::int32_t>(ColumnSamples, 1);
  return static_cast<int>(std::min<std::int64_t>(column, columns - 1));
}

void EventOverview::AddDensity(int row, int column, unsigned events) {
  std::uint16_t& cell = Density[row][column];
  // A cell holding 0x8000|0x7FFE that gets 5 more events is capped at count 0x7FFF, and its print
  // flag stays set.
  const unsigned count = std::min<unsigned>((cell & 0x7FFFu) + events, 0x7FFFu);
  cell = static_cast<std::uint16_t>((cell & kPrintColumnFlag) | count);
}

void EventOverview::CountEvent(int row, std::int64_t sample) {
  ++Count[row];
  AddDensity(row, Column(sample));
}

void EventOverview::ClearDensity(int row, bool keepPrintFlag) {
  const int columns = std::clamp(ColumnCount, 0, kMaxOverviewColumns);
  for (int c = 0; c < columns; ++c) Density[row][c] = keepPrintFlag ? (Density[row][c] & kPrintColumnFlag) : 0;
}

}  // namespace zeph::ecg
