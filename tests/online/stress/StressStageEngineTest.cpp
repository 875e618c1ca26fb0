#include "online/stress/StressStageEngine.h"
#include "online/stress/StressSummary.h"
#include "online/stress/StressTexts.h"

#include "support/core/InstalledClock.h"
#include "support/core/LanguageGuard.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

using namespace zeph::online;
namespace st = zeph::online::stage_table;

namespace {

// The engine with a fake clock; every second advances the clock and ticks the engine, as the
// monitor window's one-second timer does.
struct EngineFixture {
  zeph::test::InstalledClock clock;
  StressTestState state;
  StressLiveValues live{120, -0.5f, 0.25f, 1.0f, 2.0f, true};
  Vo2Patient patient{true, 70, 40};
  BicycleVo2Tables tables;
  QStringList played;
  int ended = 0, hidden = 0;
  StressStageEngine engine{state, hooks()};

  StressEngineHooks hooks() {
    StressEngineHooks h;
    h.live = [this] { return live; };
    h.patient = [this] { return patient; };
    h.tables = &tables;
    h.play = [this](const QString& file) { played << file; };
    h.endTest = [this] { ++ended; };
    h.hideMonitor = [this] { ++hidden; };
    return h;
  }
  void seconds(int n) {
    for (int i = 0; i < n && state.ClockRunning; ++i) {
      clock.advance(1000);
      engine.Tick();
    }
  }
  // The on-line set-up and the channel dialog's OK, then settling and rest.
  void startRun(StressTestKind kind, StageConfig config = {}, int settle = 30, int rest = 30) {
    engine.ResetForRun(kind, config);
    engine.StartStageClock();
    seconds(settle);
    engine.CloseSettlingRow();
    seconds(rest);
  }
  std::int32_t cell(int column, int row) const { return state.record.header.stages.at(column, row); }
  std::int32_t duration(int row) const { return cell(st::kDuration, row); }
};

}  // namespace

TEST(StressStageEngine, WithoutSettingsAVeloTestRunsFiftyAndHundredFiftyWattsThenRecoveryToFifteenMinutes) {
  EngineFixture f;
  f.startRun(StressTestKind::Velo);
  f.engine.StartTest();
  EXPECT_EQ(f.state.CurrentLoad, 50);  // the first load applies at once
  EXPECT_EQ(f.state.StageSlot, 2);
  EXPECT_EQ(f.played.last(), "50wat.wav");
  f.seconds(120);
  EXPECT_EQ(f.duration(2), 120000);
  EXPECT_EQ(f.cell(st::kLoad, 2), 50);
  EXPECT_EQ(f.played.last(), "150wat.wav");
  EXPECT_EQ(f.state.StageSlot, 4);
  f.seconds(5);
  EXPECT_EQ(f.state.CurrentLoad, 50);  // not yet confirmed
  f.engine.ConfirmLoad(2);
  f.seconds(115);
  EXPECT_EQ(f.state.record.trends.LoadTrend[184], 50);
  EXPECT_EQ(f.state.record.trends.LoadTrend[185], 150);
  EXPECT_EQ(f.duration(4), 120000);
  EXPECT_EQ(f.cell(st::kLoad, 4), 150);
  EXPECT_EQ(f.played.last(), "25wat.wav");
  EXPECT_EQ(f.state.CurrentLoad, 25);
  EXPECT_EQ(f.state.loadPicture, LoadPicture::Relax);
  f.seconds(300);
  for (int row = 8; row <= 12; ++row) {
    EXPECT_EQ(f.duration(row), 60000) << row;
    EXPECT_EQ(f.cell(st::kLoad, row), 25) << row;
  }
  for (int row : {3, 5, 6, 7}) EXPECT_EQ(f.duration(row), 0) << row;
  EXPECT_EQ(f.state.StageSlot, 13);
  EXPECT_EQ(f.ended, 0);
  f.seconds(299);
  EXPECT_EQ(f.ended, 0);
  f.seconds(1);
  EXPECT_EQ(f.ended, 1);
  EXPECT_EQ(f.state.TestElapsedMs, 900000);
  EXPECT_FALSE(f.state.ClockRunning);
}

// An abandoned measurement leaves the means of earlier beats (the resting ones, say): its seconds and
// the rows closed meanwhile take the "none" values, never those means.
TEST(StressStageEngine, AfterAnAbandonedMeasurementSecondsAndRowsTakeNone) {
  EngineFixture f;
  f.startRun(StressTestKind::Velo);
  f.engine.StartTest();
  f.seconds(10);  // seconds 60..69 measured
  f.live.measurementAbandoned = true;
  f.seconds(10);  // 70..79
  f.engine.FinishStageTable();
  const SecondTrends& t = f.state.record.trends;
  const struct {
    int second;
    float level1, slope1, level2, slope2;
  } cases[] = {{69, -0.5f, 1.0f, 0.25f, 2.0f}, {70, 0.0f, -10.0f, 0.0f, -10.0f}, {79, 0.0f, -10.0f, 0.0f, -10.0f}};
  for (const auto& c : cases) {
    const auto k = static_cast<std::size_t>(c.second);
    EXPECT_EQ(t.StLevel1Trend[k], c.level1) << c.second;
    EXPECT_EQ(t.StSlope1Trend[k], c.slope1) << c.second;
    EXPECT_EQ(t.StLevel2Trend[k], c.level2) << c.second;
    EXPECT_EQ(t.StSlope2Trend[k], c.slope2) << c.second;
  }
  for (int row : {2, 13}) {
    EXPECT_EQ(f.state.record.header.stages.stLevel(st::kStLevel1, row), StageTable::kNoStLevel) << row;
    EXPECT_EQ(f.state.record.header.stages.stLevel(st::kStLevel2, row), StageTable::kNoStLevel) << row;
  }
  EXPECT_EQ(f.state.record.header.stages.stLevel(st::kStLevel1, 1), -0.5f) << "closed while measured";
  f.live.measurementAbandoned = false;  // the next measurement completed
  f.seconds(1);
  EXPECT_EQ(t.StLevel1Trend[80], -0.5f);
}

// Rows closed before the first complex was measured print "-" for their ST; a measured isoelectric
// ST prints 0.0.
TEST(StressStageEngine, RowsClosedBeforeTheFirstMeasuredComplexPrintNoSt) {
  zeph::test::LanguageGuard english{1};
  EngineFixture f;
  f.live.complexMeasured = false;
  f.startRun(StressTestKind::Velo);
  f.engine.StartTest();  // closes the start row
  f.live = StressLiveValues{100, 0.0f, 0.0f, 0.5f, 0.5f, true};
  f.seconds(10);
  f.engine.FinishStageTable();
  ProtocolCells cells;
  fillProtocolTable(f.state.record, cells);
  const QString isoelectric = oneDecimalText(0.0f);
  const struct {
    int tableRow;
    QString st;
  } cases[] = {{0, "-"}, {1, "-"}, {2, isoelectric}};
  for (const auto& c : cases) {
    EXPECT_EQ(cells.at(5, c.tableRow).text, c.st) << c.tableRow;
    EXPECT_EQ(cells.at(6, c.tableRow).text, c.st) << c.tableRow;
  }
  EXPECT_EQ(f.state.record.header.stages.stLevel(st::kStLevel1, 13), 0.0f) << "the end row";
}

TEST(StressStageEngine, AnotherLoadThanTheProposalRepeatsTheProposal) {
  EngineFixture f;
  f.startRun(StressTestKind::Velo);
  f.engine.StartTest();
  f.seconds(120);
  const int proposals = f.state.ProposalCount;
  f.engine.ConfirmLoad(1);  // "100" while 150 W is proposed
  EXPECT_EQ(f.played.last(), "150wat.wav");
  EXPECT_EQ(f.state.ProposalCount, proposals + 1);
  EXPECT_EQ(f.state.ProposedLoadItem, 2);
  EXPECT_EQ(f.state.CurrentLoad, 50);
  EXPECT_EQ(f.state.StageSlot, 4);
  EXPECT_FALSE(f.state.StageHold);
  f.engine.ConfirmLoad(2);
  EXPECT_EQ(f.state.CurrentLoad, 150);
  EXPECT_TRUE(f.state.StageHold);
  EXPECT_FALSE(f.state.LoadPictureShown);
}

TEST(StressStageEngine, ManualRecoveryClosesTheStageAtOnceEvenWithoutTheRecoveryFlag) {
  EngineFixture f;
  StageConfig config;
  config.stageFlags = {1, 0, 1, 0, 0, 0};
  f.startRun(StressTestKind::Velo, config);
  f.engine.StartTest();
  f.seconds(45);
  f.engine.ConfirmLoad(5);
  EXPECT_EQ(f.duration(2), 45000);
  EXPECT_EQ(f.cell(st::kLoad, 2), 50);
  EXPECT_EQ(f.state.StageSlot, 8);
  EXPECT_EQ(f.state.CurrentLoad, 25);
  EXPECT_EQ(f.played.last(), "25wat.wav");
  f.seconds(60);
  EXPECT_EQ(f.duration(8), 60000);
}

TEST(StressStageEngine, StepTestRowsCarryNoLoadAndFollowTheClockOfTheSetUp) {
  EngineFixture f;
  f.startRun(StressTestKind::Step, {}, 20, 10);
  EXPECT_TRUE(f.state.MetronomeRunning);
  f.engine.MetronomeTick();
  EXPECT_EQ(f.played.last(), "count.wav");
  f.engine.StartTest();
  EXPECT_EQ(f.state.StageSlot, 2);
  f.seconds(90);  // the stage clock started at the set-up: row 2 ends 120 s after it
  EXPECT_EQ(f.duration(2), 90000);
  f.seconds(120);
  EXPECT_EQ(f.duration(3), 120000);
  for (int row = 0; row <= 3; ++row) EXPECT_EQ(f.cell(st::kLoad, row), 0) << row;
  EXPECT_FALSE(f.played.contains("50wat.wav"));
}

TEST(StressStageEngine, ClosingTheWindowMidStageWritesThePartialRowAndRowThirteen) {
  EngineFixture f;
  f.startRun(StressTestKind::Velo);
  f.engine.StartTest();
  f.seconds(10);
  f.engine.EnterPressure(150, 85);
  f.seconds(35);
  f.live.heartRate = 131;
  f.engine.FinishStageTable();
  EXPECT_EQ(f.duration(2), 45000);
  EXPECT_EQ(f.duration(13), 45000);
  EXPECT_EQ(f.cell(st::kLoad, 13), 50);
  EXPECT_EQ(f.cell(st::kHeartRate, 2), 131);
  EXPECT_EQ(f.cell(st::kHeartRate, 13), 131);
  EXPECT_EQ(f.cell(st::kSystolic, 2), 150);
  EXPECT_EQ(f.cell(st::kDiastolic, 13), 85);
  EXPECT_EQ(f.state.record.header.stages.stLevel(st::kStLevel2, 13), 0.25f);
}

TEST(StressStageEngine, ClosingAfterTheLastRecoveryRowTimesRowThirteenFromIt) {
  EngineFixture f;
  f.startRun(StressTestKind::Velo);
  f.engine.StartTest();
  f.engine.ConfirmLoad(5);  // straight to recovery
  f.seconds(300);
  ASSERT_EQ(f.state.StageSlot, 13);
  f.seconds(20);
  f.engine.FinishStageTable();
  EXPECT_EQ(f.duration(13), 20000) << "the time after the last recovery row alone";
  EXPECT_EQ(f.engine.RunOnAfterRowsMs(), 20000);
  EXPECT_EQ(f.cell(st::kLoad, 13), 25);
}

// However the test ends, the summary counts each of its seconds once: the end row and the recovery
// time reach the end of the test, the work time the end of the last load, and the test time is the
// start row's time and the two together.
TEST(StressStageEngine, EveryDurationOfTheSummaryCountsEachSecondOnce) {
  zeph::test::LanguageGuard english{1};
  const struct {
    const char* what;
    std::function<void(EngineFixture&)> run;  // from "Run record" (50 W at once) to the end
    const char *end, *work, *recovery, *total;
  } cases[] = {
      {"in the third recovery minute", [](EngineFixture& f) { f.seconds(120); f.engine.ConfirmLoad(2); f.seconds(270); },
       "2:30", "4:00", "2:30", "7:30"},
      {"20 seconds after the last recovery minute", [](EngineFixture& f) { f.seconds(120); f.engine.ConfirmLoad(2); f.seconds(440); },
       "5:20", "4:00", "5:20", "10:20"},
      {"in the second load", [](EngineFixture& f) { f.seconds(120); f.engine.ConfirmLoad(2); f.seconds(45); },
       "2:45", "2:45", "0:00", "3:45"},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    f.startRun(StressTestKind::Velo);
    f.engine.StartTest();
    c.run(f);
    f.engine.FinishStageTable();
    StressRecord& record = f.state.record;
    computeStressTotals(record.header, record.trends, f.engine.RunOnAfterRowsMs());
    const StressSummary summary = buildStressSummary(record, {}, {});
    int endRow = 0;
    while (endRow < kProtocolRows - 1 && summary.protocol.at(0, endRow).text != "End test") ++endRow;
    EXPECT_EQ(summary.protocol.at(1, endRow).text, c.end) << c.what;
    EXPECT_EQ(summary.text("QRLabel136"), c.work) << c.what;
    EXPECT_EQ(summary.text("QRLabel138"), c.recovery) << c.what;
    EXPECT_EQ(summary.text("QRLabel140"), c.total) << c.what;
  }
}

TEST(StressStageEngine, TwoPressuresInOneSecondTakeConsecutiveSecondsAndLaterOnesTheirOwn) {
  EngineFixture f;
  f.startRun(StressTestKind::Velo, {}, 5, 5);
  f.engine.EnterPressure(140, 80);
  f.engine.EnterPressure(145, 82);
  f.seconds(20);
  f.engine.EnterPressure(160, 90);
  const auto& t = f.state.record.trends;
  EXPECT_EQ(t.SysTrend[10], 140);
  EXPECT_EQ(t.DiaTrend[11], 82);
  EXPECT_EQ(t.SysTrend[30], 160);
  EXPECT_EQ(t.SysTrend[12], 0);
  EXPECT_EQ(f.state.LastSystolic, 160);
}

TEST(StressStageEngine, TheStageRowTakesTheFirstPressureOfItsSeconds) {
  EngineFixture f;
  f.startRun(StressTestKind::Velo);
  f.engine.StartTest();  // row 2 covers seconds 60..179
  f.seconds(30);
  f.engine.EnterPressure(130, 85);
  f.seconds(30);
  f.engine.EnterPressure(150, 90);
  f.seconds(60);
  EXPECT_EQ(f.cell(st::kSystolic, 2), 130);
  EXPECT_EQ(f.cell(st::kDiastolic, 2), 85);
  EXPECT_EQ(f.cell(st::kSystolic, 4), 0);
}

TEST(StressStageEngine, TimesReadAsMinutesAndSecondsWithTwoDigits) {
  const std::pair<std::int64_t, const char*> cases[] = {{59000, "00:59"}, {600000, "10:00"}, {0, "00:00"}, {61999, "01:01"}};
  for (const auto& [ms, text] : cases) EXPECT_EQ(clockText(ms), text) << ms;
  EngineFixture f;
  f.startRun(StressTestKind::Velo, {}, 1, 0);
  f.seconds(60);
  EXPECT_EQ(clockText(f.state.StageRemainingMs), "00:59");
}

// Every second of the trends is cleared for the next test, not only those of its test minutes.
TEST(StressStageEngine, TheResetClearsTheWholeRecordOfTheEarlierTest) {
  EngineFixture f;
  f.state.record.trends.HrTrend[1100] = 150;
  f.state.record.trends.StSlope1Trend[1199] = 3.0f;
  f.state.record.header.stages.cells[0] = 4711;
  f.state.record.header.stages.at(st::kDuration, 13) = 5;
  f.state.record.captureSample(1, 2);
  StageConfig config;
  config.testMinutes = 5;
  f.engine.ResetForRun(StressTestKind::Velo, config);
  EXPECT_EQ(f.state.record.trends.HrTrend[1100], 0);
  EXPECT_EQ(f.state.record.trends.StSlope1Trend[1199], -10.0f);
  EXPECT_EQ(f.duration(13), 0);
  EXPECT_EQ(f.state.record.header.stages.cells[0], 4711);
  EXPECT_EQ(f.state.record.captureCount, 0);
}

TEST(StressStageEngine, EveryTestEndsAtTheTrendsEndAndALoweredLengthEndsItAtOnce) {
  EngineFixture f;
  f.startRun(StressTestKind::Velo, {}, 10, 10);
  f.engine.SetTestMinutes(0);  // the empty item
  f.seconds(1179);
  EXPECT_EQ(f.ended, 0);
  f.seconds(1);
  EXPECT_EQ(f.ended, 1);
  EXPECT_EQ(f.state.TrendWritePos, 1200);

  EngineFixture g;
  g.startRun(StressTestKind::Velo, {}, 100, 200);
  g.engine.SetTestMinutes(5);
  g.seconds(1);
  EXPECT_EQ(g.ended, 1);
  EXPECT_EQ(g.state.config.testMinutes, 5);
}

TEST(StressStageEngine, AStageOfNoMinutesLastsOneAndTheStoredMinutesKeepTheChoice) {
  EngineFixture f;
  f.startRun(StressTestKind::Velo);
  f.engine.SetStageMinutes(0);
  f.engine.StartTest();
  f.seconds(60);
  EXPECT_EQ(f.duration(2), 60000);
  EXPECT_EQ(f.state.config.stageMinutes, 2);
  f.engine.ConfirmLoad(5);  // recovery works in minutes but leaves the stored stage minutes alone
  EXPECT_EQ(f.state.StageMinutes, 1);
  EXPECT_EQ(f.state.config.stageMinutes, 2);
}

TEST(StressStageEngine, ThePressurePositionNeverPassesTheLastSecond) {
  EngineFixture f;
  f.engine.ResetForRun(StressTestKind::Velo, {});
  f.engine.SetTestMinutes(0);
  f.engine.StartStageClock();
  f.seconds(1300);
  ASSERT_EQ(f.state.TrendWritePos, 1200);
  for (int i = 0; i < 5; ++i) f.engine.EnterPressure(120 + i, 80);
  EXPECT_EQ(f.state.record.trends.SysTrend[1199], 124);
  f.engine.ConfirmLoad(5);
  f.engine.FinishStageTable();  // rows and their pressure search stay inside the table and trends
  EXPECT_LE(f.state.StageSlot, 13);
}

TEST(StressStageEngine, TheStepTestsEstimateHidesTheMonitorAndStopsTheMetronome) {
  EngineFixture f;
  f.live.heartRate = 150;
  f.startRun(StressTestKind::Step, {}, 30, 0);
  f.engine.StartTest();
  f.seconds(60);
  EXPECT_EQ(f.hidden, 0) << "the 30 seconds before \"Run record\" do not count";
  f.seconds(1);  // seconds 30..89 hold 150 bpm; the search sees them at the next tick
  EXPECT_EQ(f.hidden, 1);
  EXPECT_FALSE(f.state.MetronomeRunning);
  EXPECT_EQ(f.played.last(), "TestEnd.wav");
  EXPECT_NEAR(f.state.record.header.vo2, 3.2f * 0.83f, 1e-5);
  EXPECT_TRUE(f.state.ClockRunning);  // the clock runs on to the end of the test minutes
}

TEST(StressStageEngine, TheVeloEstimateIsStoredAndTheTestGoesOn) {
  EngineFixture f;
  f.tables.men.columnKpm = {300, 600, 900, 1200, 1500};
  f.tables.men.values[30][0] = 2.1f;
  f.live.heartRate = 150;
  f.startRun(StressTestKind::Velo, {}, 30, 30);
  f.engine.StartTest();
  f.seconds(60);
  EXPECT_EQ(f.state.record.header.vo2, 0.0f) << "the run counts from \"Run record\"";
  f.seconds(1);
  EXPECT_EQ(f.state.record.header.vo2, 2.1f);
  EXPECT_FALSE(f.state.vo2.pending);
  EXPECT_EQ(f.hidden, 0);
}

// "Run record" closes the rest row: its pressure is the first entered within its seconds, which end at
// the trends' last second however long the settling and the rest ran.
TEST(StressStageEngine, TheRestRowTakesTheFirstPressureOfItsSecondsInsideTheTrends) {
  const struct {
    std::int32_t settledMs;
    std::uint32_t restMs;
    int pressureAt;  // -1: none in the trends
    std::int32_t systolic, diastolic;
  } cases[] = {
      {90000, 30000, 100, 130, 85},   // inside seconds 90..119
      {90000, 30000, 89, 0, 0},       // before the row
      {1190000, 60000, 1199, 140, 77},  // the row runs 50 s past the trends' end
      {1190000, 60000, -1, 0, 0},
      {2000000, 30000, -1, 0, 0},     // the settling alone outlasted the trends
  };
  for (const auto& c : cases) {
    EngineFixture f;
    f.engine.ResetForRun(StressTestKind::Velo, {});
    f.state.record.trends.DiaTrend.fill(77);  // what lies beside the systolic trend is never taken alone
    if (c.pressureAt >= 0) {
      f.state.record.trends.SysTrend[static_cast<std::size_t>(c.pressureAt)] = c.systolic;
      f.state.record.trends.DiaTrend[static_cast<std::size_t>(c.pressureAt)] = c.diastolic ? c.diastolic : 77;
    }
    f.state.record.header.stages.at(st::kDuration, 0) = c.settledMs;
    f.state.StageSlot = 1;
    f.clock.advance(c.restMs);
    f.engine.StartTest();
    EXPECT_EQ(f.duration(1), static_cast<std::int32_t>(c.restMs)) << c.settledMs;
    EXPECT_EQ(f.cell(st::kSystolic, 1), c.systolic) << c.settledMs << " " << c.pressureAt;
    EXPECT_EQ(f.cell(st::kDiastolic, 1), c.systolic ? (c.diastolic ? c.diastolic : 77) : 0) << c.settledMs;
    EXPECT_EQ(f.cell(st::kLoad, 1), 0);
    EXPECT_EQ(f.cell(st::kHeartRate, 1), 120);
    EXPECT_EQ(f.state.StageSlot, 2);
  }
}
