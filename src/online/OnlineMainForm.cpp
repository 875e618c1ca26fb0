/*
 * Builds the on-line monitor's engine and ties it to the main window, the shell, the recorder and
 * the progress window, then serves the MonitorService calls by handing them on to the global
 * ProgressForm, the engine or the channel selection. The constructor fills each hook in hooks_
 * before the engine is made, so the engine sees them all from the start. ConnectOnlineHandlers
 * wires menu items, buttons, the on-line timer and the sound player to this form's handlers, and
 * creates the run's close button. ProgressForm may be null, so almost every call that reaches it
 * checks it first.
 */
#include "online/OnlineMainForm.h"

#include "online/OnLineControl.h"
#include "online/ShowProgress.h"
#include "online/StressPanels.h"
#include "online/StressTest.h"
#include "platform/PaintBox.h"
#include "platform/SoundPlayer.h"
#include "platform/StatusBar.h"
#include "platform/WindowFront.h"
#include "shell/core/Language.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

using namespace zeph::online;

// The selection's two callbacks show the SpO2 marker (Shape1) and the breath-rate picture (Image2)
// once the monitor window exists.
OnlineMainForm::OnlineMainForm()
    : selection_(*this, {[] {
                           if (ProgressForm) ProgressForm->Shape1->show();
                         },
                         [] {
                           if (ProgressForm) ProgressForm->Image2->show();
                         }}) {
  // At each beat the recorder starts its heart blink and the heart picture is shown.
  hooks_.detector.beat = [this] {
    recorder().StartHeartBlink();
    if (ProgressForm) ProgressForm->Image1->show();
  };
  hooks_.detector.panelMessage = [this](const QString& text) {
    if (mainWindow().Panel1) mainWindow().Panel1->setText(text);
  };
  // The pattern button (SpeedButton8) and the complex-channel button (SpeedButton21) are always
  // enabled or disabled together.
  hooks_.detector.complexButtons = [this](bool on) {
    mainWindow().SpeedButton8->setEnabled(on);
    mainWindow().SpeedButton21->setEnabled(on);
  };
  hooks_.detector.firstStageRow = [] {
    if (ProgressForm) ProgressForm->Stress->CloseSettlingRow();
  };
  // Copies the shell's alarm limit positions field by field, in the order AlarmLimits takes them:
  // systolic, diastolic, heart rate, SpO2 minimum, then breath rate.
  hooks_.limits = [this] {
    const zeph::services::AlarmLimitPositions p = shell().alarmLimitPositions();
    return AlarmLimits{p.sysMax, p.sysMin, p.diaMax, p.diaMin, p.hrMax, p.hrMin, p.so2Min, p.brMax, p.brMin};
  };
  hooks_.showSpO2Marker = [] {
    if (!ProgressForm) return;
    ProgressForm->Shape1->show();
    ProgressForm->Shape1->update();
  };
  // Without a monitor window the filter counts as off.
  hooks_.filterOn = [] { return ProgressForm && ProgressForm->CheckBox8->isChecked(); };
  // Returns false, and nothing plays, when there is no player or the sound file will not open.
  hooks_.alarms.play = [this](const QString& file) {
    zeph::platform::SoundPlayer* player = mainWindow().MediaPlayer2;
    if (!player || !player->open(programFile(file))) return false;
    player->play();
    return true;
  };
  hooks_.alarms.stopPlayer = [this] {
    zeph::platform::SoundPlayer* player = mainWindow().MediaPlayer2;
    if (player && player->isOpen()) player->stop();
  };
  hooks_.alarms.missingSound = [this](const QString& file) {
    // Reported in the status bar: a box here would stop the stream; the other alarms go on.
    const QString text = byLanguage("Липсва звуковият файл ", "Missing sound file ") + programFile(file);
    qWarning("%s", qPrintable(text));
    mainWindow().StatusBar1->ShowNote(text, 10000);
  };
  // engine_ is declared after surfaces_ and hooks_, so it is destroyed before the objects it was
  // handed.
  engine_ = std::make_unique<MonitorEngine>(*this, surfaces_, hooks_);
}

OnlineMainForm::~OnlineMainForm() = default;

void OnlineMainForm::ConnectOnlineHandlers() {
  zeph::services::MainWindowControls& f = mainWindow();
  // A menu item the window does not have is skipped rather than connected.
  auto connectItem = [&f](const char* name, auto handler) {
    if (QAction* item = f.MenuItem(name)) QObject::connect(item, &QAction::triggered, f.Window, handler);
  };
  connectItem("SelectChannels1", [this] { SelectChannels1Click(); });
  connectItem("Monitor1", [this] { Monitor1Click(); });
  // The Test menu is for service work: Ctrl+Shift+T makes it available for this session.
  auto* serviceKey = new QShortcut(QKeySequence("Ctrl+Shift+T"), f.Window);
  QObject::connect(serviceKey, &QShortcut::activated, f.Window, [&f] {
    if (QAction* test = f.MenuItem("Test1")) test->setEnabled(true);
  });
  // The pressure request has no picture of its own: its letters stand on the button. The sound and
  // complex-channel buttons take their pictures from the program folder when a run starts; until
  // then, or without the pictures, a text stands on them.
  if (f.SpeedButton10->icon().isNull()) f.SpeedButton10->setText("BP");
  f.SpeedButton9->setText(QString::fromUtf8("\u266A"));
  f.SpeedButton21->setText(QStringLiteral("ECG"));
  // The sound switch shows its state from the start, not only once a run has begun.
  SetGlyph(f.SpeedButton9, SoundMuted == 1 ? "sound_off.bmp" : "sound_on.bmp");
  QObject::connect(f.SpeedButton9, &QToolButton::clicked, f.Window, [this] { SpeedButton9Click(); });
  QObject::connect(f.SpeedButton10, &QToolButton::clicked, f.Window, [this] { SpeedButton10Click(); });
  QObject::connect(f.SpeedButton21, &QToolButton::clicked, f.Window, [this] { SpeedButton21Click(); });
  QObject::connect(f.OnLineTimer, &QTimer::timeout, f.Window, [this] { OnLineTimerTimer(); });
  QObject::connect(f.MediaPlayer2, &zeph::platform::SoundPlayer::finished, f.Window, [this] { MediaPlayer2Notify(); });

  // The close button is a child of the client area; it stays hidden and disabled until
  // PlaceToolBarCloseButton shows it when a run starts, and EndOnLineRun hides it again.
  CloseOnLine_SpeedBtn = new QToolButton(f.Client);
  CloseOnLine_SpeedBtn->setObjectName("CloseOnLine_SpeedBtn");
  CloseOnLine_SpeedBtn->setAutoRaise(true);
  CloseOnLine_SpeedBtn->setText("X");
  CloseOnLine_SpeedBtn->setToolTip(byLanguage("Край на наблюдението", "End of the on-line control"));
  CloseOnLine_SpeedBtn->resize(22, 26);
  CloseOnLine_SpeedBtn->setEnabled(false);
  CloseOnLine_SpeedBtn->hide();
  QObject::connect(CloseOnLine_SpeedBtn, &QToolButton::clicked, f.Window, [this] { CloseOnLine_SpeedBtnClick(); });
}

// Every picture and sound file is looked up relative to the shell's base folder.
QString OnlineMainForm::programFile(const QString& name) const { return QDir(shell().baseFolder()).filePath(name); }

void OnlineMainForm::SetGlyph(QWidget* button, const char* file) const {
  // Any widget that is not a QToolButton is left unchanged.
  if (auto* tool = qobject_cast<QToolButton*>(button)) tool->setIcon(QIcon(QPixmap(programFile(file))));
}

bool OnlineMainForm::monitorShown() const { return ProgressForm && ProgressForm->isVisible(); }

void OnlineMainForm::CloseMonitorWindow() {
  // The window is closed only while a run is active or the window is visible; FormClose then ends
  // the run through EndOnLineRun.
  if (ProgressForm && (OnLineIdle == 0 || ProgressForm->isVisible())) ProgressForm->FormClose();
}

zeph::services::PatientPageControls& OnlineMainForm::patientPage() { return *ProgressForm; }

zeph::services::OnLineGridLegend OnlineMainForm::onLineGridLegend() const {
  zeph::services::OnLineGridLegend legend;
  legend.displayActive = OnLineDisplayActive == 1;
  // A complex counts as measured only if its measurement was not abandoned.
  legend.measured = ComplexMeasured == 1 && !MeasurementAbandoned;
  legend.boxWidth = ProgressForm ? ProgressForm->ListBox(4)->width() : 0;
  // Channel 2 takes the second channel's measures, and any other value takes the first channel's.
  legend.measures = OnLineEcgChannel == 2 ? ComplexMeasures2 : ComplexMeasures1;
  return legend;
}

void OnlineMainForm::ShowPatientPageAlone() {
  if (ProgressForm) ProgressForm->ShowPageAloneOverMainWindow();
}

void OnlineMainForm::ShowDownloadProgress(const QStringList& lines) {
  if (ProgressForm) ProgressForm->ShowDownloadProgress(lines);
}

void OnlineMainForm::CloseDownloadProgress() {
  if (ProgressForm) ProgressForm->CloseDownloadProgress();
}

void OnlineMainForm::ShowHeartImage(bool visible) {
  if (ProgressForm) ProgressForm->Image1->setVisible(visible);
}

void OnlineMainForm::PrepareOnLineDetector(float samplePeriodMs, bool twoEcgChannels) {
  engine_->detector().PrepareOnLineDetector(samplePeriodMs, twoEcgChannels);
}

void OnlineMainForm::LiveFramesStarted() { engine_->StreamRestarted(); }

void OnlineMainForm::EnableChannelBoxes(const zeph::services::ChannelBoxFlags& enabled) {
  selection_.SetAllEnabled(enabled);
  if (ControlForm) ControlForm->ShowSelection();
}

zeph::services::StressTestChoice OnlineMainForm::stressTestChosen() const {
  // StressTest::None falls through to the return below.
  switch (selection_.stressTest()) {
    case StressTest::Velo: return zeph::services::StressTestChoice::Velo;
    case StressTest::Step: return zeph::services::StressTestChoice::Step;
    case StressTest::None: break;
  }
  return zeph::services::StressTestChoice::None;
}

void OnlineMainForm::PutAwayMonitorAfterRun() {
  // Does nothing while the monitor is idle (OnLineIdle not 0) or when there is no window.
  if (OnLineIdle != 0 || !ProgressForm) return;
  const QWidget* client = mainWindow().Client;
  // The window is centred at its full height before it is halved. For example, a 800×600 client
  // and a 400×300 window give the point (200,150); the window is then 400×150 at that point.
  ProgressForm->move((client->width() - ProgressForm->width()) / 2, (client->height() - ProgressForm->height()) / 2);
  ProgressForm->resize(ProgressForm->width(), ProgressForm->height() / 2);
  OnLineIdle = 1;
  ProgressForm->hide();
}

void OnlineMainForm::ClearShownValues() {
  ShownSys = 250;
  ShownDia = 250;
  ShownPulse = 250;
}

void OnlineMainForm::ResetMonitorForNewStudy() {
  // Only the two flags change; no timer or recorder command is touched.
  OnLineIdle = 1;
  OnLineDisplayActive = 0;
}

void OnlineMainForm::ShowStressTests() {
  if (!StressTestForm) return;
  // The stress-test window's ToolButton1 is disabled, if found, before the window is brought to
  // the front.
  if (auto* print = StressTestForm->findChild<QWidget*>("ToolButton1")) print->setEnabled(false);
  zeph::platform::ShowInFront(*StressTestForm);
}

void OnlineMainForm::StartStressTest() {
  if (ProgressForm) ProgressForm->Stress->StartTest();
}
