#pragma once
// The main-form code of this subsystem: its members live in RecorderState; the import
// (ImportMainForm) and the service commands (RecorderServiceMainForm) build on it, and TForm1 inherits
// those. It offers the other subsystems the RecorderService and reaches them only through the
// services handed in by LinkRecorder.
#include "recorder/RecorderState.h"
#include "services/EventReviewService.h"
#include "services/MainWindow.h"
#include "services/MonitorService.h"
#include "services/RecorderService.h"
#include "services/ReportService.h"
#include "services/ShellService.h"
#include "services/ViewerService.h"

// The services of the other subsystems that the recorder's forms use.
struct RecorderLinks {
  zeph::services::MainWindowControls* window = nullptr;
  zeph::services::ShellService* shell = nullptr;
  zeph::services::ViewerService* viewer = nullptr;
  zeph::services::ReportService* report = nullptr;
  zeph::services::MonitorService* monitor = nullptr;
  zeph::services::EventReviewService* events = nullptr;
};

class RecorderMainForm : public RecorderState,
                         public zeph::services::RecorderService,
                         public zeph::services::PatientPageHost {
 public:
  RecorderMainForm();
  ~RecorderMainForm();
  // Hands in the services above; run once by TForm1's constructor before anything else.
  void LinkRecorder(const RecorderLinks& links) { links_ = links; }
  zeph::services::MainWindowControls& mainWindow() const { return *links_.window; }
  zeph::services::ShellService& shell() const { return *links_.shell; }
  zeph::services::ViewerService& viewer() const { return *links_.viewer; }
  zeph::services::ReportService& report() const { return *links_.report; }
  zeph::services::MonitorService& monitor() const { return *links_.monitor; }
  zeph::services::EventReviewService& events() const { return *links_.events; }

  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectRecorderHandlers();

  // The receive thread: created running and suspended at once (start-up), ended at the close.
  void StartReceiveThread();
  void StopReceiveThread();

  // One command to the recorder (see RecorderLink); the reply lands in the caller's buffer.
  void RecorderCommand(char letter, std::uint8_t* reply) override;
  // Link check, then the letter until the recorder echoes it; 'e' lets the live frames in.
  void SendCommandRetry(char letter) override;

  // Suspends the receive thread once more (the thread counts its suspensions).
  void SuspendOnLineThread();
  // Resumes it as many times as it was suspended.
  void ResumeOnLineThread() override;

  // The on-line link (see RecorderService).
  const zeph::recorder::OnLineFrameBytes& onLineFrame() const override { return OnLineFrame; }
  int recorderModel() const override { return RecorderModelCode; }
  void setRecorderModel(int model) override { RecorderModelCode = static_cast<std::uint8_t>(model); }
  void PrepareOnLineStart() override;
  void PauseOnLineLink() override;
  void ResumeOnLineLink() override;
  void StopReceiveThreadOnSilence() override;
  void BeginBloodPressureRequest() override;
  int linkSilenceMs() override;
  void ReportLinkBroken() override { LinkBroken = 1; }
  void CountBreakReport() override;
  void ClearBreakReport() override { BreakReportCounter = 0; }
  bool recordStarted() const override { return RecordStarted == 1; }
  void setRecordStarted(bool started) override { RecordStarted = started ? 1 : 0; }
  void StartHeartBlink() override { HeartBlinkCount = 20; }

  // Reads one byte and handles it: a card-format reply, or a byte of the live frame.
  void ReceiveByte();

  // The receive thread's heart blink, run on the main thread.
  void ShowHeartImage(bool visible);
  void EndHeartBlink();
  // "BreakEv" and the break's number in the speed box.
  void ShowBreakEvent(int number);

  // The current study and the link (see RecorderService).
  int recorderKind() const override { return RecorderKind; }
  bool studyExtracted() const override { return StudyExtracted != 0; }
  const zeph::recorder::StudyHeaderBytes& studyHeader() const override { return StudyHeader; }
  zeph::services::PatientTexts patientTexts() const override;
  void setAskForStudyFile(bool ask) override { AskForStudyFile = ask ? 1 : 0; }
  void RestartLinkWatch() override;
  QString portName() const override { return PortName; }
  bool linkBroken() const override { return LinkBroken != 0; }
  void ResetLinkForNewStudy() override;
  bool protocolTraceShown() const override { return TestWindowOn != 0; }
  void setTraceAllData(bool all) override { TraceAllData = all ? 1 : 0; }
  bool tracingAllData() const override { return TestMode && TraceAllData; }

 private:
  RecorderLinks links_;
  zeph::recorder::RecorderLink link();
  bool HandleCardFormatReply(std::uint8_t byte);
  void ShowFormatPercent();
  void FormatStep();
  void InstallDefaultHooks();
};
