/*
 * Counts overview events per row and per column; each density cell holds its event count in bits
 * 0..14 and a print flag in bit 15.
 */
#include "ecganalysis/engine/AnalysisEngineState.h"

#include <algorithm>

namespace zeph::ecganalysis {

std::int32_t AnalysisEngineState::ColumnOf(std::int64_t sample) const {
  if (DensityColumns <= 0) return 0;
  // A negative sample counts as column 0, and a zero SamplesPerRowPixel counts as 1. For example,
  // sample 300 at 128 samples per pixel gives column 2; results past the end are clamped to the
  // last column.
  const std::int64_t column = std::max<std::int64_t>(0, sample) / std::max<std::uint32_t>(1, SamplesPerRowPixel);
  return static_cast<std::int32_t>(std::min<std::int64_t>(column, DensityColumns - 1));
}

void AnalysisEngineState::CountInRow(int row, std::int64_t sample) {
  if (row < kEventRowCount) ++EventRowCount[row];
  auto& density = RowDensity[row];
  if (density.empty()) return;
  auto& cell = density[ColumnOf(sample)];
  // The count stops at 0x7FFF so it never carries into the print flag.
  if ((cell & 0x7FFF) != 0x7FFF) ++cell;
}

void AnalysisEngineState::ClearRow(int row, bool keepPrintFlags) {
  if (row < kEventRowCount) EventRowCount[row] = 0;
  for (auto& cell : RowDensity[row]) cell = keepPrintFlags ? (cell & kDensityPrintFlag) : 0;
}

}  // namespace zeph::ecganalysis
