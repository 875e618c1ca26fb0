// The stress panels' making and their links: the clocks, the stage engine's hooks (sound, patient,
// VO2 tables, the window), the stress test chosen and the monitor's ECG measurement.
#include "online/StressPanels.h"

#include "online/OnlineMainForm.h"
#include "platform/NamedWidget.h"
#include "platform/SoundPlayer.h"
#include "platform/core/Clock.h"

#include <QDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>

using namespace zeph::online;
using zeph::platform::Named;

TStressPanels::TStressPanels(QWidget& window, OnlineMainForm& online) : QObject(&window), window_(window), online_(online) {
  setObjectName("StressPanels");
  engine_ = std::make_unique<StressStageEngine>(State, engineHooks());
  // The window's own clocks when it has them.
  Timer1 = window_.findChild<QTimer*>("Timer1", Qt::FindDirectChildrenOnly);
  if (!Timer1) Timer1 = Named<QTimer>(this, "Timer1");
  Timer1->setInterval(kStageClockMs);
  Timer2 = window_.findChild<QTimer*>("Timer2", Qt::FindDirectChildrenOnly);
  if (!Timer2) Timer2 = Named<QTimer>(this, "Timer2");
  Timer2->setInterval(kMetronomeMs);
  ConnectMonitor();
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
  BuildPanels();
}

TStressPanels::~TStressPanels() = default;

StressEngineHooks TStressPanels::engineHooks() {
  StressEngineHooks hooks;
  hooks.live = [this] { return LiveValues ? LiveValues() : StressLiveValues{}; };
  hooks.patient = [this] { return vo2Patient(); };
  hooks.tables = &tables_;
  hooks.play = [this](const QString& file) { Play(file); };
  hooks.clock = [this](bool on) { on ? Timer1->start() : Timer1->stop(); };
  hooks.metronome = [this](bool on) { on ? Timer2->start() : Timer2->stop(); };
  hooks.endTest = [this] { window_.close(); };
  hooks.hideMonitor = [this] { window_.hide(); };
  return hooks;
}

QString TStressPanels::programFile(const QString& name) const { return QDir(online_.shell().baseFolder()).filePath(name); }

void TStressPanels::Play(const QString& file) {
  zeph::platform::SoundPlayer* player = online_.mainWindow().MediaPlayer2;
  if (!player) return;
  if (player->open(programFile(file))) {
    player->play();
    return;
  }
  // The test goes on without its sound; the operator still sees the proposed stage.
  if (!soundFailureTold_) qWarning("stress test: the sound %s cannot be played", qPrintable(file));
  soundFailureTold_ = true;
}

Vo2Patient TStressPanels::vo2Patient() const {
  Vo2Patient patient;
  patient.male = Patient.sex != '0';
  if (Patient.confirmed) {
    patient.weightKg = Patient.weight;
    if (Patient.birthDate.isValid()) patient.age = zeph::platform::clock().now().date().year() - Patient.birthDate.year();
  }
  return patient;
}

StressTestKind TStressPanels::chosenKind() const {
  switch (online_.stressTestChosen()) {
    case zeph::services::StressTestChoice::Velo: return StressTestKind::Velo;
    case zeph::services::StressTestChoice::Step: return StressTestKind::Step;
    case zeph::services::StressTestChoice::None: break;
  }
  return StressTestKind::None;
}

// The monitor's ECG measurement: heart rate, ST of both channels, the channel shown and the capture.
void TStressPanels::ConnectMonitor() {
  LiveValues = [this] {
    const OnlineMainForm& m = online_;
    return StressLiveValues{m.OnLineHeartRate,
                            m.ComplexMeasures1.stLevelMm,
                            m.ComplexMeasures2.stLevelMm,
                            m.ComplexMeasures1.stSlopeMvPerS,
                            m.ComplexMeasures2.stSlopeMvPerS,
                            m.ComplexMeasured == 1,
                            m.MeasurementAbandoned};
  };
  ComplexChannel = [this] { return static_cast<int>(online_.OnLineEcgChannel); };
  TakeCapture = [this](StressRecord& record) {
    record.clearCapture();
    const int count = std::clamp(online_.EcgCaptureCount, 0, kCaptureCapacity);
    for (int i = 0; i < count; ++i) {
      record.captureSample(online_.EcgCapture1[static_cast<std::size_t>(i)], online_.EcgCapture2[static_cast<std::size_t>(i)]);
    }
  };
  ClearCapture = [this] {
    std::fill(online_.EcgCapture1.begin(), online_.EcgCapture1.end(), 0);
    std::fill(online_.EcgCapture2.begin(), online_.EcgCapture2.end(), 0);
    online_.EcgCaptureCount = 0;
  };
  HeartRateUpdates = [this](bool on) { online_.HrUpdateEnabled = on ? 1 : 0; };
  // A pressure chosen: the complex box is cleared to its grid and the complex drawn again step by step.
  RestartComplexDrawing = [this] {
    online_.monitorEngine().detector().DrawComplexGrid();
    online_.ComplexDrawPos = 0;
    online_.ComplexDrawActive = 1;
  };
}
