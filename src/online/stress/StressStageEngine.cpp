/*
 * Runs the stages of a stress test for the Velo and Step kinds, and keeps the stage table and the
 * per-second trends of the record in s_. Tick is called once per clock step: it advances the VO2
 * search, samples the second into the trends, counts down the stage clock, closes the stage's row
 * and proposes the next load when the clock runs out, and ends the test at its test seconds. Row 0
 * is the settling row; StartTest closes row 1; the load positions write rows 2..6 and recovery
 * writes row 8; FinishStageTable fills row 13. Outside effects go through hooks_, and each
 * callback is checked for being set before it is called.
 */
#include "online/stress/StressStageEngine.h"

#include "platform/core/Clock.h"

#include <algorithm>

namespace zeph::online {

namespace st = stage_table;

namespace {

// Parallel tables indexed by position: 50 W writes row 2 and so on up to 250 W in row 6, and the
// last position, 25 W, writes row 8. No position writes row 7.
constexpr int kLoads[kStagePositions] = {50, 100, 150, 200, 250, 25};
constexpr int kRows[kStagePositions] = {2, 3, 4, 5, 6, 8};
constexpr const char* kPrompts[kStagePositions] = {"50wat.wav", "100wat.wav", "150wat.wav",
                                                   "200wat.wav", "250wat.wav", "25wat.wav"};

std::int32_t saturated(std::int64_t value) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

// Valid rows are 0..13.
bool validRow(int row) { return row >= 0 && row < kStageRows; }

}  // namespace

int StressStageEngine::loadOfPosition(int position) {
  // An out-of-range position gives 0 W.
  return position >= 0 && position < kStagePositions ? kLoads[position] : 0;
}

QString StressStageEngine::promptOfPosition(int position) {
  return position >= 0 && position < kStagePositions ? QString::fromLatin1(kPrompts[position]) : QString();
}

// After an abandoned measurement the ST means are those of earlier beats (at rest, perhaps): the
// seconds of the test take the "none" values the charts skip instead, 0.0 for a level and -10.0 for a
// slope, and the rows "none" for their levels, until a measurement completes again.
StressLiveValues StressStageEngine::live() const {
  // Without a live hook, the default values are used.
  StressLiveValues values = hooks_.live ? hooks_.live() : StressLiveValues{};
  if (values.measurementAbandoned) {
    values.stLevel1 = values.stLevel2 = 0.0f;
    values.stSlope1 = values.stSlope2 = SecondTrends::kNoSlope;
  }
  return values;
}

std::uint32_t StressStageEngine::now() const { return zeph::platform::GetTickCount(); }

int StressStageEngine::testSeconds() const {
  // 15 minutes give 900 seconds; 0 minutes, negative minutes and 20 or more minutes all give 1200.
  const int seconds = s_.TestMinutes * 60;
  return seconds > 0 && seconds < kTrendSeconds ? seconds : kTrendSeconds;
}

void StressStageEngine::SetClock(bool on) {
  // The state changes before the hook is called, so the hook sees the new value.
  s_.ClockRunning = on;
  if (hooks_.clock) hooks_.clock(on);
}

void StressStageEngine::SetMetronome(bool on) {
  s_.MetronomeRunning = on;
  if (hooks_.metronome) hooks_.metronome(on);
}

// 3 stage minutes set 3 * 60 clock steps of kStageClockMs each; 0 or negative minutes count as 1.
void StressStageEngine::RestartStageClock() {
  // A stage of no minutes would never run out: it lasts one minute.
  s_.StageRemainingMs = std::max(s_.StageMinutes, 1) * 60 * kStageClockMs;
}

// Resets the run. StageStartTick is set here so that the settling row is timed from the reset.
// RestartStageClock comes after StageMinutes is assigned because it reads StageMinutes.
void StressStageEngine::ResetForRun(StressTestKind kind, const StageConfig& stored) {
  s_.kind = kind;
  s_.config = stored;
  s_.TestMinutes = stored.testMinutes;
  s_.StageMinutes = stored.stageMinutes;
  s_.StageSlot = 0;
  s_.StageStartTick = now();
  // Keeps the identity number.
  s_.record.header.stages.clearRows();
  s_.record.header.vo2 = 0;
  s_.record.clearCapture();
  // The trends are saved whole, so every second of them is cleared, not only the test's.
  s_.record.trends.clear();
  s_.CurrentLoad = 0;
  s_.StageIndex = 0;
  s_.StageHold = false;
  s_.StressTestStarted = false;
  s_.StressRecordStarted = false;
  s_.TrendWritePos = 0;
  s_.PressureWritePos = 0;
  s_.vo2 = Vo2Search{};
  // -1 means that nothing is proposed.
  s_.ProposedStage = -1;
  s_.ShownLoad = 0;
  s_.LoadPictureShown = true;
  s_.loadPicture = LoadPicture::Attention;
  s_.LastSystolic = s_.LastDiastolic = 0;
  RestartStageClock();
  s_.TestElapsedMs = 0;
}

// Starts the clock before the test: Velo falls back to 0 W unless it is already at 25 W, and Step
// starts the metronome.
void StressStageEngine::StartStageClock() {
  s_.StressTestStarted = false;
  SetClock(true);
  if (s_.kind == StressTestKind::Velo) NextStage(false);
  else if (s_.kind == StressTestKind::Step) StartCountPrompt();
}

// Row 1 is timed from the last closed row, or from the reset if CloseSettlingRow never ran, up to
// this moment. CloseStageRow moves the slot on to 2, and Velo's NextStage then moves it to the row
// of the first enabled position.
void StressStageEngine::StartTest() {
  s_.record.header.vo2 = 0;
  s_.StageSlot = 1;
  CloseStageRow(1);
  s_.StressRecordStarted = true;
  s_.StressTestStarted = true;
  // The VO2 search starts here: its qualifying seconds count from this second on.
  s_.vo2.pending = true;
  s_.vo2.firstSecond = s_.TrendWritePos;
  s_.vo2.result.reset();
  SetClock(true);
  if (s_.kind == StressTestKind::Velo) {
    NextStage(true);
    RestartStageClock();
  } else if (s_.kind == StressTestKind::Step) {
    StartCountPrompt();
  }
}

// Row 13 is excluded because its duration cell is also the kRunningSum cell (kDuration + 13), so
// the sum written there is never counted again.
std::int64_t StressStageEngine::recordedDurations() const {
  std::int64_t sum = 0;
  for (int row = 0; row <= 12; ++row) sum += s_.record.header.stages.at(st::kDuration, row);
  return sum;
}

// Copies the first entered pressure within the second range clipped to the trends; for example,
// sum 120000 and duration 60000 search seconds 120..179. If no pressure was entered, the row keeps
// its old cells, which are 0 after a reset.
void StressStageEngine::TakePressure(int row, std::int64_t firstSecond, std::int64_t endSecond) {
  const SecondTrends& t = s_.record.trends;
  StageTable& table = s_.record.header.stages;
  const std::int64_t first = std::max<std::int64_t>(firstSecond, 0);
  const std::int64_t end = std::min<std::int64_t>(endSecond, kTrendSeconds);
  for (std::int64_t k = first; k < end; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (t.SysTrend[i] != 0) {
      table.at(st::kSystolic, row) = t.SysTrend[i];
      table.at(st::kDiastolic, row) = t.DiaTrend[i];
      return;
    }
  }
}

// A row closed while no ST of the current beats is measured (before the first complex, or after an
// abandoned measurement) keeps "none" for both levels, never 0.0, which reads as an isoelectric ST.
void StressStageEngine::TakeStLevels(int row, const StressLiveValues& values) {
  const bool measured = values.complexMeasured && !values.measurementAbandoned;
  StageTable& table = s_.record.header.stages;
  // Stored as float bit patterns through setStLevel, with kNoStLevel whenever nothing was
  // measured.
  table.setStLevel(st::kStLevel1, row, measured ? values.stLevel1 : StageTable::kNoStLevel);
  table.setStLevel(st::kStLevel2, row, measured ? values.stLevel2 : StageTable::kNoStLevel);
}

// The running sum is taken before this row's duration is written, so the pressure window starts
// where the earlier rows end.
void StressStageEngine::CloseStageRow(int row) {
  if (!validRow(row)) return;
  StageTable& table = s_.record.header.stages;
  const std::int64_t sum = recordedDurations();
  table.at(st::kRunningSum, 0) = saturated(sum);
  const std::uint32_t tick = now();
  // The unsigned subtraction spans a tick wraparound: a start of 4294967000 and a tick of 704 give
  // 1000 ms.
  const std::int32_t duration = saturated(static_cast<std::int32_t>(tick - s_.StageStartTick));
  s_.StageStartTick = tick;
  table.at(st::kDuration, row) = duration;
  const StressLiveValues values = live();
  // Rows 0 and 1 precede any load, so they record 0 W.
  table.at(st::kLoad, row) = row <= 1 ? 0 : s_.CurrentLoad;
  table.at(st::kHeartRate, row) = values.heartRate;
  TakePressure(row, sum / 1000, (duration + sum) / 1000);
  TakeStLevels(row, values);
  // Row 13 is the last: once it is timed no row follows.
  s_.StageSlot = std::min(row + 1, kStageRows - 1);
}

// Acts only while no row has been closed, so a second call, or a call after StartTest, does
// nothing.
void StressStageEngine::CloseSettlingRow() {
  if (s_.StageSlot != 0) return;
  CloseStageRow(0);
}

void StressStageEngine::FinishStageTable() {
  StageTable& table = s_.record.header.stages;
  const StressLiveValues values = live();
  const std::uint32_t tick = now();
  const std::int64_t sum = recordedDurations();
  const int slot = s_.StageSlot;
  // The row still open receives its time and values. Row 13 copies that duration and pressure,
  // which overwrites the running sum. StageSlot stays below 13 here, so RunOnAfterRowsMs returns 0
  // and the time is not counted twice in the totals.
  if (validRow(slot) && slot < 13) {
    const std::int32_t duration = saturated(static_cast<std::int32_t>(tick - s_.StageStartTick));
    table.at(st::kDuration, slot) = duration;
    table.at(st::kLoad, slot) = slot <= 1 ? 0 : s_.CurrentLoad;
    table.at(st::kHeartRate, slot) = values.heartRate;
    TakePressure(slot, sum / 1000, (duration + sum) / 1000);
    TakeStLevels(slot, values);
    table.at(st::kDuration, 13) = duration;
    table.at(st::kSystolic, 13) = table.at(st::kSystolic, slot);
    table.at(st::kDiastolic, 13) = table.at(st::kDiastolic, slot);
  } else if (slot == 13) {
    // The test went on after its last recovery row: row 13 holds that time alone, so that no second
    // of a row before it is counted again.
    const std::int64_t duration = static_cast<std::int32_t>(tick - s_.StageStartTick);
    table.at(st::kDuration, 13) = saturated(duration);
    TakePressure(13, sum / 1000, (duration + sum) / 1000);
  } else {
    // An invalid slot leaves the whole table untouched, row 13 included.
    return;
  }
  table.at(st::kLoad, 13) = s_.CurrentLoad;
  table.at(st::kHeartRate, 13) = values.heartRate;
  TakeStLevels(13, values);
}

std::int64_t StressStageEngine::RunOnAfterRowsMs() const {
  // Non-zero only when row 13 holds its own run-on time.
  return s_.StageSlot == 13 ? s_.record.header.stages.at(st::kDuration, 13) : 0;
}

void StressStageEngine::NextStage(bool started) {
  // Before the start: the proposal is cleared, and a load other than 25 W drops to 0.
  if (!started) {
    s_.ProposedStage = -1;
    if (s_.CurrentLoad != 25) s_.CurrentLoad = 0;
    s_.ShownLoad = s_.CurrentLoad;
    return;
  }
  s_.StageHold = false;
  // Once the index has passed the last position, nothing more is proposed.
  if (s_.StageIndex >= kStagePositions) return;
  const int from = std::max(s_.StageIndex, 0);
  for (int position = from; position < kStagePositions; ++position) {
    if (s_.config.stageFlags[static_cast<std::size_t>(position)] == 0) continue;
    // The first proposal of a test applies at once; later ones wait for the operator.
    if (from == 0 && position != kRecoveryPosition) s_.CurrentLoad = kLoads[position];
    s_.StageIndex = position;
    break;
  }
  // When no enabled position follows, the index is proposed as it stands.
  const int position = std::max(s_.StageIndex, 0);
  s_.ProposedStage = position;
  s_.ShownLoad = kLoads[position];
  // The next CloseStageRow writes to this position's row; rows that are skipped keep their earlier
  // cells.
  s_.StageSlot = kRows[position];
  s_.ProposedLoadItem = position;
  ++s_.ProposalCount;
  // Recovery applies 25 W at once and runs a one-minute stage. Because StressTestStarted becomes
  // false, later clock expiries call NextStage(false).
  if (position == kRecoveryPosition) {
    s_.CurrentLoad = 25;
    s_.StressTestStarted = false;
    s_.loadPicture = LoadPicture::Relax;
    s_.StageMinutes = 1;
    s_.StageRemainingMs = 60 * kStageClockMs;
  }
  if (hooks_.play) hooks_.play(promptOfPosition(position));
  // The next search starts after the proposed position.
  s_.StageIndex = position + 1;
}

void StressStageEngine::StartCountPrompt() { SetMetronome(true); }

void StressStageEngine::MetronomeTick() {
  if (hooks_.play) hooks_.play(QStringLiteral("count.wav"));
}

void StressStageEngine::ConfirmLoad(int item) {
  if (item < 0 || item >= kStagePositions) return;
  // Confirming the proposal applies its load and sets StageHold, which stops Tick from blinking
  // the load picture.
  if (item == s_.ProposedLoadItem) {
    s_.CurrentLoad = kLoads[item];
    s_.StageHold = true;
    s_.LoadPictureShown = false;
    return;
  }
  // Choosing recovery closes the open row and moves the index to the end, so that after the step
  // back the search begins at the last position.
  if (item == kRecoveryPosition) {
    s_.StageIndex = kStagePositions;
    CloseStageRow(s_.StageSlot);
  }
  // Any other item steps the index back one, so NextStage searches again from the position last
  // proposed.
  s_.StageIndex -= 1;
  NextStage(s_.StressTestStarted);
}

void StressStageEngine::EnterPressure(int systolic, int diastolic) {
  // Writes at the later of the current second and the second after the last entry, so two entries
  // within one second land in consecutive seconds: TrendWritePos 100 and PressureWritePos 101 give
  // second 101. The clamp keeps the write in the last trend second.
  const int second = std::min(std::max(s_.TrendWritePos, s_.PressureWritePos), kTrendSeconds - 1);
  s_.record.trends.SysTrend[static_cast<std::size_t>(second)] = systolic;
  s_.record.trends.DiaTrend[static_cast<std::size_t>(second)] = diastolic;
  s_.PressureWritePos = second + 1;
  s_.LastSystolic = systolic;
  s_.LastDiastolic = diastolic;
}

void StressStageEngine::SetStageMinutes(int minutes) {
  // The run takes any value, but only values in range are kept in the configuration;
  // RestartStageClock treats values below 1 as 1.
  s_.StageMinutes = minutes;
  if (minutes >= StageConfig::kMinStageMinutes && minutes <= StageConfig::kMaxStageMinutes) s_.config.stageMinutes = minutes;
}

void StressStageEngine::SetTestMinutes(int minutes) {
  s_.TestMinutes = minutes;
  if (minutes >= StageConfig::kMinTestMinutes && minutes <= StageConfig::kMaxTestMinutes) s_.config.testMinutes = minutes;
}

void StressStageEngine::SetStageFlag(int position, bool enabled) {
  if (position < 0 || position >= kStagePositions) return;
  // Recovery always follows the loads.
  s_.config.stageFlags[static_cast<std::size_t>(position)] = enabled || position == kRecoveryPosition ? 1 : 0;
}

void StressStageEngine::SampleSecond() {
  // After 1200 seconds, nothing more is sampled.
  if (s_.TrendWritePos >= kTrendSeconds) return;
  const auto i = static_cast<std::size_t>(s_.TrendWritePos);
  SecondTrends& t = s_.record.trends;
  const StressLiveValues values = live();
  t.LoadTrend[i] = s_.CurrentLoad;
  t.HrTrend[i] = values.heartRate;
  // When no complex is measured, the ST cells keep their cleared "none" values; after an
  // abandonment, live() supplies those "none" values itself.
  if (values.complexMeasured) {
    t.StLevel1Trend[i] = values.stLevel1;
    t.StSlope1Trend[i] = values.stSlope1;
    t.StLevel2Trend[i] = values.stLevel2;
    t.StSlope2Trend[i] = values.stSlope2;
  }
  ++s_.TrendWritePos;
}

void StressStageEngine::SearchVo2() {
  // The reference heart rate updates on every tick, even when no search is pending; while nothing
  // is pending the run count restarts.
  s_.vo2.referenceHr = live().heartRate;
  if (!s_.vo2.pending) {
    s_.vo2.runCount = 0;
    return;
  }
  Vo2Inputs in;
  in.kind = s_.kind;
  in.currentLoad = s_.CurrentLoad;
  in.loadTrend = s_.record.trends.LoadTrend;
  in.tables = hooks_.tables;
  if (hooks_.patient) in.patient = hooks_.patient();
  searchVo2(s_.vo2, s_.record.trends.HrTrend, testSeconds(), in);
  // Vo2Found is called once the search has cleared `pending`.
  if (!s_.vo2.pending) Vo2Found();
}

void StressStageEngine::Vo2Found() {
  s_.record.header.vo2 = *s_.vo2.result;
  // A Step test ends when VO2 is found, with the metronome off, the end sound and the monitor
  // hidden; Velo only records the value.
  if (s_.kind != StressTestKind::Step) return;
  SetMetronome(false);
  if (hooks_.play) hooks_.play(QStringLiteral("TestEnd.wav"));
  if (hooks_.hideMonitor) hooks_.hideMonitor();
}

void StressStageEngine::Tick() {
  SearchVo2();
  SampleSecond();
  // Blinks the load picture on each tick until a load is confirmed.
  if (s_.kind == StressTestKind::Velo && !s_.StageHold) s_.LoadPictureShown = !s_.LoadPictureShown;
  s_.StageRemainingMs -= kStageClockMs;
  s_.TestElapsedMs += kStageClockMs;
  if (s_.StageRemainingMs <= 0) {
    // The clock closes only rows 2..12; rows 0 and 1 are closed by CloseSettlingRow and StartTest,
    // and row 13 by FinishStageTable.
    if (s_.StageSlot >= 2 && s_.StageSlot <= 12) CloseStageRow(s_.StageSlot);
    RestartStageClock();
    if (s_.kind == StressTestKind::Velo) NextStage(s_.StressTestStarted);
  }
  // The trends end at 1200 seconds: so does every test, also one without test minutes.
  if (s_.TestElapsedMs >= testSeconds() * kStageClockMs) {
    SetClock(false);
    if (hooks_.endTest) hooks_.endTest();
  }
}

QString clockText(std::int64_t ms) {
  // 754321 ms give 754 s, shown as "12:34"; negative times show "00:00", and minutes may run past
  // two digits.
  const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000;
  return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QChar('0')).arg(seconds % 60, 2, 10, QChar('0'));
}

}  // namespace zeph::online
