#pragma once
// The stress test's stage engine: the one-second test clock, the load stages (50..250 W, then
// recovery at 25 W) proposed with a spoken prompt and confirmed by the operator, the stage table's
// rows, the per-second trends, blood-pressure entries, the step-test metronome, the VO2 search and
// the end of the test. Widget-free: the monitor window ticks it, shows its state and plays what it
// asks for through StressEngineHooks.
#include "online/stress/StageConfig.h"
#include "online/stress/StressRecord.h"
#include "online/stress/Vo2Estimate.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace zeph::online {

inline constexpr int kStageClockMs = 1000;  // the test clock's interval
inline constexpr int kMetronomeMs = 1500;
inline constexpr int kRecoveryPosition = 5;

// What the on-line ECG measurement holds now.
struct StressLiveValues {
  int heartRate = 0;  // bpm, 0 = none
  float stLevel1 = 0, stLevel2 = 0, stSlope1 = 0, stSlope2 = 0;
  bool complexMeasured = false;
  bool measurementAbandoned = false;  // the ST means are of earlier beats
};

struct StressEngineHooks {
  std::function<StressLiveValues()> live;
  std::function<Vo2Patient()> patient;    // as confirmed on the patient page
  const BicycleVo2Tables* tables = nullptr;
  std::function<void(const QString& file)> play;  // a sound of the program folder
  std::function<void(bool on)> clock;             // the one-second test clock
  std::function<void(bool on)> metronome;         // the step test's metronome
  std::function<void()> endTest;                  // the test's time is up: the window closes
  std::function<void()> hideMonitor;              // the step test's estimate was made
};

enum class LoadPicture { Attention, Relax };

struct StressTestState {
  StressTestKind kind = StressTestKind::None;
  StageConfig config;  // the stored settings
  int StageMinutes = 2, TestMinutes = 15;  // working copies; the stage minutes become 1 in recovery
  int StageRemainingMs = 0;
  int TestElapsedMs = 0;
  int StageSlot = 0;  // the stage-table row now being timed
  std::uint32_t StageStartTick = 0;
  int StageIndex = 0;  // next stage position to look at; 6 = none left
  int CurrentLoad = 0;
  bool StressTestStarted = false;  // from "Run record" until recovery begins
  bool StageHold = false;          // the operator confirmed the proposed load
  int ProposedLoadItem = 0;
  bool StressRecordStarted = false;
  int TrendWritePos = 0;     // the second the next sample goes to
  int PressureWritePos = 0;  // the earliest second the next pressure may take
  bool ClockRunning = false, MetronomeRunning = false;
  Vo2Search vo2;

  // What the window shows.
  int ProposedStage = -1;      // the stage box shown red; -1 none
  int ProposalCount = 0;       // counts proposals, so a repeated one resets the load box again
  int ShownLoad = 0;           // the load label
  bool LoadPictureShown = true;
  LoadPicture loadPicture = LoadPicture::Attention;
  int LastSystolic = 0, LastDiastolic = 0;

  StressRecord record;  // the running test's record
};

class StressStageEngine {
 public:
  StressStageEngine(StressTestState& state, StressEngineHooks hooks) : s_(state), hooks_(std::move(hooks)) {}

  // The test reset of the on-line set-up of a stress run, with the stored settings.
  void ResetForRun(StressTestKind kind, const StageConfig& stored);
  // The channel dialog's OK: the clock starts and the idle load is shown (velo) or the metronome
  // starts (step).
  void StartStageClock();
  // "Run record": closes the rest row and starts the stages.
  void StartTest();
  // One tick of the one-second clock.
  void Tick();
  void MetronomeTick();
  // The first measured averaged complex closes the settling row.
  void CloseSettlingRow();
  // The window closes: the open row and row 13.
  void FinishStageTable();
  // After FinishStageTable: the time the test went on after its last recovery row (row 13's duration
  // when row 12 had been closed), 0 when row 13 repeats the row that was open.
  std::int64_t RunOnAfterRowsMs() const;

  void NextStage(bool started);
  void StartCountPrompt();
  // The load OK with `item` of the load box (0..4 = 50..250 W, 5 = "25-Rec").
  void ConfirmLoad(int item);
  // A blood-pressure entry; a second entry within one second takes the next second.
  void EnterPressure(int systolic, int diastolic);

  // The stage settings of the window's controls.
  void SetStageMinutes(int minutes);  // 0 = none chosen
  void SetTestMinutes(int minutes);
  void SetStageFlag(int position, bool enabled);

  void CloseStageRow(int row);
  // The seconds the test covers: the test minutes, at most the trends' 1200 seconds (also with no
  // test minutes chosen).
  int testSeconds() const;
  static int loadOfPosition(int position);
  static QString promptOfPosition(int position);

 private:
  void SampleSecond();
  void SearchVo2();
  void Vo2Found();
  void RestartStageClock();
  void SetClock(bool on);
  void SetMetronome(bool on);
  StressLiveValues live() const;
  std::uint32_t now() const;
  // The first pressure entered within the seconds [first, end) into `row`.
  void TakePressure(int row, std::int64_t firstSecond, std::int64_t endSecond);
  void TakeStLevels(int row, const StressLiveValues& values);
  std::int64_t recordedDurations() const;

  StressTestState& s_;
  StressEngineHooks hooks_;
};

// "MM:SS": whole minutes and seconds, each with a leading zero below 10.
QString clockText(std::int64_t ms);

}  // namespace zeph::online
