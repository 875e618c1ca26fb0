/*
 * Fills stage slot 1 of StageTable and starts the stage clock. Columns are offsets from the slot:
 * slot+1 holds the duration, 15 the load, 29 the heart rate, 43 and 57 the blood pressure, and 71
 * and 85 the ST levels.
 */
#include "recorder/core/StressStageStart.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <limits>

namespace zeph::recorder {

namespace {

// Values outside the int32 range are clamped instead of wrapping.
std::int32_t saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::int64_t clampedSecond(std::int64_t second) { return std::clamp<std::int64_t>(second, 0, kSecondTrendLen); }

}  // namespace

void startFirstStressStage(StressStageState& s, std::uint32_t now) {
  auto& t = s.StageTable;
  std::int64_t sum = 0;
  for (int k = 1; k <= 13; ++k) sum += t[static_cast<std::size_t>(k)];
  t[14] = saturated(sum);
  s.Vo2 = 0;
  s.StageSlot = 1;
  s.StageShown = 1;
  const auto slot = static_cast<std::size_t>(s.StageSlot);
  // The unsigned tick difference stays right across a tick wraparound before it is stored as
  // int32.
  t[slot + 1] = static_cast<std::int32_t>(now - s.StageStartTick);
  s.StageStartTick = now;
  t[15 + slot] = 0;
  t[29 + slot] = s.OnLineHeartRate;
  // The search runs over seconds t[14]/1000 up to (t[2]+t[14])/1000, clamped to the trend. With
  // t[14]=0 and t[2]=45500 it checks seconds 0..44. If no systolic value is nonzero, both pressure
  // cells keep their earlier values.
  const std::int64_t first = clampedSecond(t[14] / 1000);
  const std::int64_t end = clampedSecond((static_cast<std::int64_t>(t[slot + 1]) + t[14]) / 1000);
  for (std::int64_t second = first; second < end; ++second) {
    const auto i = static_cast<std::size_t>(second);
    if (s.SysTrend[i] != 0) {
      t[43 + slot] = s.SysTrend[i];
      t[57 + slot] = s.DiaTrend[i];
      break;
    }
  }
  // The float ST levels are stored as their bit patterns.
  t[71 + slot] = std::bit_cast<std::int32_t>(s.StLevel1);
  t[85 + slot] = std::bit_cast<std::int32_t>(s.StLevel2);
  ++s.StageSlot;
  s.StressRecordStarted = 1;
  s.StressTestStarted = 1;
  s.Vo2SearchPending = 1;
  s.StageClockRunning = true;
  // Velo tests only: 3 stage minutes give 3*60*1000 = 180000 ms.
  if (s.kind == StressTestKind::Velo) s.StageRemainingMs = saturated(std::int64_t{s.StageMinutes} * 60 * kStageClockIntervalMs);
}

}  // namespace zeph::recorder
