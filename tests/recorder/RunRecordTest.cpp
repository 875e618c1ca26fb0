#include "recorder/core/StressStageStart.h"

#include "ServiceFixture.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <bit>

using namespace zeph::recorder;
using zeph::test::ServiceFixture;

TEST(StressStageStart, FirstStageRowTakesTheFirstPressureOfItsSeconds) {
  StressStageState s;
  s.kind = StressTestKind::Velo;
  s.StageTable[1] = 90000;
  s.StageStartTick = 1000;
  s.StageMinutes = 2;
  s.OnLineHeartRate = 72;
  s.StLevel1 = -1.25f;
  s.StLevel2 = 0.5f;
  s.SysTrend[89] = 180;   // before the stage
  s.SysTrend[100] = 130;
  s.DiaTrend[100] = 85;
  s.SysTrend[110] = 150;
  startFirstStressStage(s, 31000);
  const auto& t = s.StageTable;
  EXPECT_EQ(t[14], 90000);
  EXPECT_EQ(t[2], 30000);
  EXPECT_EQ(t[16], 0);
  EXPECT_EQ(t[30], 72);
  EXPECT_EQ(t[44], 130);
  EXPECT_EQ(t[58], 85);
  EXPECT_EQ(t[72], std::bit_cast<std::int32_t>(-1.25f));
  EXPECT_EQ(t[86], std::bit_cast<std::int32_t>(0.5f));
  EXPECT_EQ(s.StageSlot, 2);
  EXPECT_EQ(s.StageShown, 1);
  EXPECT_EQ(s.StageStartTick, 31000u);
  EXPECT_TRUE(s.StressRecordStarted && s.StressTestStarted && s.Vo2SearchPending && s.StageClockRunning);
  EXPECT_EQ(s.StageRemainingMs, 120000);
}

// The seconds searched end at the trends' last entry however long the stage or the settling ran.
TEST(StressStageStart, PressureSearchStaysInsideTheTrends) {
  struct Case {
    std::int32_t settledMs;
    std::uint32_t stageMs;
    int pressureAt;  // -1: none in the trends
    std::int32_t systolic;
  };
  const Case cases[] = {
      {1190000, 60000, 1199, 140},  // the stage runs 50 s past the trends' end
      {1190000, 60000, -1, 0},
      {2000000, 30000, -1, 0},      // the settling alone outlasted the trends
  };
  for (const Case& c : cases) {
    StressStageState s;
    s.DiaTrend.fill(77);  // whatever lies beyond the systolic trend is never taken for a pressure
    if (c.pressureAt >= 0) s.SysTrend[static_cast<std::size_t>(c.pressureAt)] = c.systolic;
    s.kind = StressTestKind::Step;
    s.StageTable[1] = c.settledMs;
    startFirstStressStage(s, c.stageMs);
    EXPECT_EQ(s.StageTable[44], c.systolic) << c.settledMs;
    EXPECT_EQ(s.StageTable[58], c.pressureAt >= 0 ? 77 : 0) << c.settledMs;
    EXPECT_EQ(s.StageRemainingMs, 0);
  }
}

TEST(RunRecord, VeloTestStartsItsFirstStageThenTheRecording) {
  zeph::recorder::sim::SimConfig config;
  config.model = 7;
  ServiceFixture x(config);
  TForm1& f = x.form();
  f.RecorderModelCode = 7;
  // "VO2 velo test" ticked in the channel selection.
  f.channelSelection().Vo2();
  f.channelSelection().SetTicked(zeph::online::kVeloTest, true);
  f.StressStage.StageStartTick = zeph::platform::GetTickCount();
  f.SpeedButton16->setEnabled(true);
  f.SpeedButton16->click();
  EXPECT_EQ(f.StressStage.StageSlot, 2);
  EXPECT_TRUE(f.StressStage.StageClockRunning);
  EXPECT_EQ(f.NextStageCalls, 1);
  EXPECT_EQ(f.CountPromptCalls, 0);
  EXPECT_EQ(x.sim.commandCount('U'), 1);
  EXPECT_EQ(x.sim.commandCount('e'), 1);
  EXPECT_FALSE(f.SpeedButton16->isEnabled());
  EXPECT_EQ(f.WaitForCommEvents, 1);
}

TEST(RunRecord, WithoutAStressTestOnlyTheRecordingStarts) {
  zeph::recorder::sim::SimConfig config;
  config.model = 0;
  ServiceFixture x(config);
  TForm1& f = x.form();
  f.RecorderModelCode = 0;
  f.SpeedButton16Click();
  EXPECT_EQ(f.StressStage.StageSlot, 0);
  EXPECT_FALSE(f.StressStage.StageClockRunning);
  EXPECT_EQ(f.NextStageCalls + f.CountPromptCalls, 0);
  EXPECT_EQ(x.sim.commandCount('U'), 1);
}
