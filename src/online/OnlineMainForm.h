#pragma once
// The main-form code of this subsystem: its members live in OnlineState; TForm1 inherits this class.
// It offers the other subsystems the MonitorService and reaches them only through the services
// handed in by LinkOnline. The monitor's display, alarms and watchdog, and the channel selection's
// start of a run are here; the monitor window is TProgressForm, the channel dialog TControlForm.
#include "online/OnlineState.h"
#include "online/monitor/ChannelSelection.h"
#include "online/monitor/MonitorEngine.h"
#include "services/MainWindow.h"
#include "services/MonitorService.h"
#include "services/RecorderService.h"
#include "services/ShellService.h"

#include <memory>

// The services of the other subsystems that the on-line monitor's forms use.
struct OnlineLinks {
  zeph::services::MainWindowControls* window = nullptr;
  zeph::services::ShellService* shell = nullptr;
  zeph::services::RecorderService* recorder = nullptr;
  zeph::services::PatientPageHost* import = nullptr;
};

class OnlineMainForm : public OnlineState, public zeph::services::MonitorService {
 public:
  OnlineMainForm();
  ~OnlineMainForm();
  // Hands in the services above; run once by TForm1's constructor before anything else.
  void LinkOnline(const OnlineLinks& links) { links_ = links; }
  zeph::services::MainWindowControls& mainWindow() const { return *links_.window; }
  zeph::services::ShellService& shell() const { return *links_.shell; }
  zeph::services::RecorderService& recorder() const { return *links_.recorder; }
  zeph::services::PatientPageHost& import() const { return *links_.import; }

  // Connects this subsystem's handlers to the main window's menu items and buttons and creates the
  // run's close button; run once by TForm1's constructor after the window is built.
  void ConnectOnlineHandlers();

  zeph::online::ChannelSelection& channelSelection() { return selection_; }
  zeph::online::MonitorEngine& monitorEngine() { return *engine_; }

  // The monitor (see MonitorService).
  bool monitorShown() const override;
  void CloseMonitorWindow() override;
  zeph::services::PatientPageControls& patientPage() override;
  void ShowPatientPageAlone() override;
  zeph::services::OnLineGridLegend onLineGridLegend() const override;
  void OnLineDisplay(int mode) override;
  void ShowHeartImage(bool visible) override;
  void ShowDownloadProgress(const QStringList& lines) override;
  void CloseDownloadProgress() override;
  bool onLineRunning() const override { return OnLineRunning == 1; }
  void setOnLineRunning(bool running) override { OnLineRunning = running ? 1 : 0; }
  bool soundMuted() const override { return SoundMuted != 0; }
  void PrepareOnLineDetector(float samplePeriodMs, bool twoEcgChannels) override;
  void LiveFramesStarted() override;
  zeph::services::ChannelBoxFlags channelBoxesEnabled() const override { return selection_.enabled(); }
  void EnableChannelBoxes(const zeph::services::ChannelBoxFlags& enabled) override;
  void SelectChannels1Click() override;
  zeph::services::StressTestChoice stressTestChosen() const override;
  void ClearShownValues() override;
  void ResetMonitorForNewStudy() override;
  void PutAwayMonitorAfterRun() override;
  void ShowStressTests() override;
  void StartStressTest() override;

  // Alarms, sound and the link watchdog.
  void OnLineTimerTimer();
  void MediaPlayer2Notify();
  void SpeedButton9Click();   // sound on and off
  void SpeedButton10Click();  // blood-pressure request
  void SpeedButton21Click();  // the complex's channel
  void CloseOnLine_SpeedBtnClick();

  // The channel selection.
  void Monitor1Click();
  // The channel dialog's OK: starts the on-line run.
  void ControlFormOk();
  // The channel dialog's Cancel: both lists emptied and the Test menu's monitor mode given up.
  void ControlFormCancel();
  // The main-form part of the monitor window's close, which ends every on-line run.
  void EndOnLineRun();

 private:
  void LayOutMonitor();
  void StartStream();
  void ShowSoundState(bool muted, bool dashed);
  void ShowPatientPageOnLine();
  void AskForAnEcgChannel();
  void PlaceToolBarCloseButton();
  void BlinkRecordStarted();
  void WatchLink();
  void SetGlyph(QWidget* button, const char* file) const;
  QString programFile(const QString& name) const;

  OnlineLinks links_;
  zeph::online::ChannelSelection selection_;
  zeph::online::MonitorSurfaces surfaces_;
  zeph::online::MonitorEngine::Hooks hooks_;
  std::unique_ptr<zeph::online::MonitorEngine> engine_;
  std::int64_t shownRefreshes_ = 0;
  bool complexDrawing_ = false;
  bool recorderSilent_ = false;  // the run ends because the recorder fell silent
};
