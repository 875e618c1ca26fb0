#pragma once
// The start of a stress test's first stage when "Run record" is pressed: the stage table's first row
// (duration, load, heart rate, blood pressure found in the per-second trends, ST levels) and the
// stage clock's flags. The on-line monitor owns this state once it is built; until then it lives here.
#include <array>
#include <cstdint>

namespace zeph::recorder {

constexpr int kStageTableSize = 99;   // elements 0..98: durations from 1, sum 14, columns from 15 to 85
constexpr int kSecondTrendLen = 1200;  // seconds held by each per-second trend
constexpr int kStageClockIntervalMs = 1000;

enum class StressTestKind { None, Velo, Step };

struct StressStageState {
  StressTestKind kind = StressTestKind::None;  // the ticked "VO2 velo test" / "VO2 step test" box
  std::array<std::int32_t, kStageTableSize> StageTable{};
  std::int32_t Vo2 = 0;
  std::array<std::int32_t, kSecondTrendLen> SysTrend{}, DiaTrend{};
  std::int32_t OnLineHeartRate = 0;
  float StLevel1 = 0.0f, StLevel2 = 0.0f;
  std::int32_t StageSlot = 0, StageShown = 0;
  std::uint32_t StageStartTick = 0;
  std::uint8_t StressRecordStarted = 0, StressTestStarted = 0, Vo2SearchPending = 0;
  bool StageClockRunning = false;
  std::int32_t StageMinutes = 0;
  std::int32_t StageRemainingMs = 0;
};

// Fills the first stage's row at tick `now` and starts the stage clock. The seconds searched for
// the first blood pressure are kept inside the trends.
void startFirstStressStage(StressStageState& s, std::uint32_t now);

}  // namespace zeph::recorder
