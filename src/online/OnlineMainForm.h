#pragma once
// The main-form code of this subsystem: its members live in OnlineState; TForm1 inherits this class.
// It offers the other subsystems the MonitorService and reaches them only through the services
// handed in by LinkOnline.
#include "online/OnlineState.h"
#include "shell/services/MainWindow.h"
#include "shell/services/MonitorService.h"
#include "shell/services/RecorderService.h"
#include "shell/services/ShellService.h"

// The services of the other subsystems that the on-line monitor's forms use.
struct OnlineLinks {
  zeph::services::MainWindowControls* window = nullptr;
  zeph::services::ShellService* shell = nullptr;
  zeph::services::RecorderService* recorder = nullptr;
  zeph::services::PatientPageHost* import = nullptr;
};

class OnlineMainForm : public OnlineState, public zeph::services::MonitorService {
 public:
  // Hands in the services above; run once by TForm1's constructor before anything else.
  void LinkOnline(const OnlineLinks& links) { links_ = links; }
  zeph::services::MainWindowControls& mainWindow() const { return *links_.window; }
  zeph::services::ShellService& shell() const { return *links_.shell; }
  zeph::services::RecorderService& recorder() const { return *links_.recorder; }
  zeph::services::PatientPageHost& import() const { return *links_.import; }

  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectOnlineHandlers();

  // The monitor (see MonitorService).
  bool monitorShown() const override;
  void CloseMonitorWindow() override;
  zeph::services::PatientPageControls& patientPage() override;
  void ShowDownloadProgress(const QStringList& lines) override;
  void CloseDownloadProgress() override;
  int complexBoxWidth() const override;
  bool onLineRunning() const override { return OnLineRunning == 1; }
  void setOnLineRunning(bool running) override { OnLineRunning = running ? 1 : 0; }
  bool soundOn() const override { return SoundOn != 0; }
  void PrepareOnLineDetector(bool twoEcgChannels) override;
  void ClearShownValues() override;
  void ResetMonitorForNewStudy() override { OnLineIdle = 1; }
  void PutAwayMonitorAfterRun() override;
  void ShowStressTests() override;
  void StartStressTest() override;

 private:
  OnlineLinks links_;
};
