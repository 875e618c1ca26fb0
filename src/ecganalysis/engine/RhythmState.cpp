/*
 * Sizes the heart-rate trend and turns the pause limit into the threshold the pause pass compares.
 */
#include "ecganalysis/engine/RhythmState.h"

#include <algorithm>

namespace zeph::ecganalysis {

void RhythmState::SizeTrend(int overviewWidth) {
  const std::size_t size = static_cast<std::size_t>(std::max(overviewWidth, 1) + 10);
  HrColumnMax.assign(size, 0);
  HrColumnMin.assign(size, 255);
  HrColumnMean.assign(size, 0);
}

std::int32_t PauseThresholdOf(float pauseLimitSeconds) {
  // 2.5 s gives 25000, compared against gap × 78.
  return static_cast<std::int32_t>(static_cast<double>(pauseLimitSeconds) * 10000);
}

}  // namespace zeph::ecganalysis
