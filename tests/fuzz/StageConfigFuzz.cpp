// "INI_PRG.ini", the stress test's stored stage settings, as the monitor reads it from the program
// folder, and a whole bicycle or step test run by the stage engine with the settings it gives: each
// proposed load confirmed, a pressure entered now and then, to the test's end.
#include "FuzzSupport.h"
#include "online/stress/StageConfig.h"
#include "online/stress/StressStageEngine.h"
#include "platform/core/Clock.h"

#include <QDir>

#include <cstdlib>
#include <memory>

using namespace zeph::online;

namespace {

// Settling and rest before "Run record", and a margin after the longest test (15 minutes).
constexpr int kSettleSeconds = 20, kRestSeconds = 20, kMostSeconds = 20 * 60;

void runTest(StressTestKind kind, const StageConfig& config) {
  zeph::platform::FakeClock clock(QDateTime(QDate(2014, 3, 4), QTime(10, 0)), 0);
  zeph::platform::setClock(&clock);
  auto state = std::make_unique<StressTestState>();
  BicycleVo2Tables tables;
  bool ended = false;
  StressEngineHooks hooks;
  hooks.live = [] { return StressLiveValues{130, -0.5f, 0.25f, 1.0f, 2.0f, true}; };
  hooks.patient = [] { return Vo2Patient{true, 70, 40}; };
  hooks.tables = &tables;
  hooks.endTest = [&ended] { ended = true; };
  StressStageEngine engine(*state, hooks);
  engine.ResetForRun(kind, config);
  engine.StartStageClock();
  const auto seconds = [&](int n) {
    for (int i = 0; i < n && state->ClockRunning && !ended; ++i) {
      clock.advance(1000);
      engine.Tick();
      if (kind == StressTestKind::Step) engine.MetronomeTick();
      if (state->ProposedStage >= 0) engine.ConfirmLoad(state->ProposedLoadItem);
      if (i % 90 == 45) engine.EnterPressure(150, 85);
    }
  };
  seconds(kSettleSeconds);
  engine.CloseSettlingRow();
  seconds(kRestSeconds);
  engine.StartTest();
  seconds(kMostSeconds);
  engine.FinishStageTable();
  computeStressTotals(state->record.header, state->record.trends, engine.RunOnAfterRowsMs());
  zeph::platform::setClock(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zeph::fuzz::FuzzInput input(data, size);
  const StressTestKind kind = input.flag() ? StressTestKind::Step : StressTestKind::Velo;
  const auto file = input.rest();
  const QString folder = zeph::fuzz::ScratchFolder();
  if (!zeph::fuzz::WriteScratchFile(QDir(folder).filePath(kStageConfigFile), file)) std::abort();
  const StageConfig config = loadStageConfig(folder);
  const QByteArray bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
  // The file read from the folder is the file's bytes decoded, and the settings survive a save.
  if (!(config == decodeStageConfig(bytes)) || !(decodeStageConfig(encodeStageConfig(config)) == config)) std::abort();
  runTest(kind, config);
  return 0;
}
