/*
 * Sets the strip's width and scroll range for a shown record and keeps the strip's position inside
 * that range.
 */
#include "ecganalysis/review/ReviewState.h"

#include <algorithm>

namespace zeph::ecganalysis {

void ReviewState::Start(std::int64_t length, int plotWidth) {
  Strip.Width = static_cast<std::uint16_t>(std::clamp(plotWidth, 0, 0xFFFF));
  UpdateScrollMax(length);
  Strip.Position = kStripScrollMin;
  RowDensityReady = true;
}

void ReviewState::UpdateScrollMax(std::int64_t length) {
  // With 400 columns at decimation 3, a record of 1000 samples gives 1000 - 1200, which is below
  // 10, so the maximum is 10.
  ScrollMax = static_cast<std::int32_t>(std::max<std::int64_t>(length - Strip.Samples(), kStripScrollMin));
  Strip.Position = std::clamp(Strip.Position, kStripScrollMin, ScrollMax);
}

}  // namespace zeph::ecganalysis
