/*
 * Drives the recorder's serial link from the main form. Commands go out through a RecorderLink
 * built over the form's own state and hooks. The receive thread hands each byte back to
 * ReceiveByte, which either answers a card-format step or feeds the byte to the live-frame
 * assembler. Flags such as ThreadStopFlag, WaitForCommEvents and FrameIndex are shared with the
 * service commands, and stopwatch slot 1 measures the link's silence. Hooks still empty when the
 * handlers are connected get defaults that reach the monitor, shell and main window.
 */
#include "recorder/RecorderMainForm.h"

#include "platform/Beep.h"
#include "platform/Dialogs.h"
#include "platform/core/Clock.h"
#include "recorder/PatientAnswers.h"
#include "recorder/RS_ONLine.h"
#include "shell/core/Language.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using zeph::recorder::AssemblyResult;

RecorderMainForm::RecorderMainForm() = default;

// The thread is ended before the form's members go, since its hooks call back into this form.
RecorderMainForm::~RecorderMainForm() { StopReceiveThread(); }

void RecorderMainForm::ConnectRecorderHandlers() { InstallDefaultHooks(); }

void RecorderMainForm::StartReceiveThread() {
  // A second call keeps the existing thread; a new one starts suspended until ResumeOnLineThread.
  if (!OnLineThread) OnLineThread = std::make_unique<RS_OnLine>(*this, true);
}

void RecorderMainForm::StopReceiveThread() {
  // Once reset, OnLineThread is null, so Suspend, Resume and Wake calls do nothing until
  // StartReceiveThread runs again.
  if (!OnLineThread) return;
  ThreadStopFlag = 1;
  OnLineThread.reset();  // asks the thread to end and waits until it has
}

void RecorderMainForm::InstallDefaultHooks() {
  auto& hooks = RecorderHooks;
  // Each default is set only while its hook is empty, so a hook assigned before this runs is kept.
  if (!hooks.message)
    hooks.message = [](const QString& text, const QString& caption) {
      zeph::platform::MessageBoxA(text, caption, zeph::platform::MB_OK);
    };
  if (!hooks.stopMainTimer)
    hooks.stopMainTimer = [this] {
      if (mainWindow().Timer1) mainWindow().Timer1->stop();
    };
  if (!hooks.suspendReceiveThread) hooks.suspendReceiveThread = [this] { SuspendOnLineThread(); };
  if (!hooks.resumeReceiveThread) hooks.resumeReceiveThread = [this] { ResumeOnLineThread(); };
  if (!hooks.liveFramesStarted) hooks.liveFramesStarted = [this] { monitor().LiveFramesStarted(); };
  if (!hooks.onLineRunning) hooks.onLineRunning = [this] { return monitor().onLineRunning(); };
  if (!hooks.panelMessage)
    hooks.panelMessage = [this](const QString& text) {
      QLabel* panel = mainWindow().Panel1;
      if (!panel) return;
      panel->setStyleSheet("color: red");
      // A null text only recolours and repaints the panel and keeps its text; an empty non-null
      // text clears it.
      if (!text.isNull()) panel->setText(text);
      panel->repaint();
    };
  if (!hooks.noConnectionNotice) hooks.noConnectionNotice = [this](const QString& text) { shell().ShowNotice(text); };
  if (!hooks.languageIndex) hooks.languageIndex = [] { return static_cast<int>(LanguageIndex); };
  if (!OnLineDisplayHook) OnLineDisplayHook = [this](int mode) { monitor().OnLineDisplay(mode); };
  if (!HeartImageHook) HeartImageHook = [this](bool visible) { monitor().ShowHeartImage(visible); };
  // Played by EndHeartBlink unless the monitor's sound is muted.
  if (!HeartBeepHook) HeartBeepHook = [] { zeph::platform::Beep(2000, 50); };
}

zeph::recorder::RecorderLink RecorderMainForm::link() { return {*this, RecorderHooks}; }

void RecorderMainForm::RecorderCommand(char letter, std::uint8_t* reply) {
  link().RecorderCommand(letter, reply);
  if (OnLineThread) OnLineThread->Wake();  // the port may have been reopened
}

void RecorderMainForm::SendCommandRetry(char letter) {
  link().SendCommandRetry(letter);
  if (OnLineThread) OnLineThread->Wake();
}

void RecorderMainForm::SuspendOnLineThread() {
  if (OnLineThread) OnLineThread->Suspend();
}

void RecorderMainForm::ResumeOnLineThread() {
  if (OnLineThread) OnLineThread->ResumeAll();
}

void RecorderMainForm::PrepareOnLineStart() {
  FrameHunting = 1;
  HuntState = 0;
  ThreadStopFlag = 0;
  FrameIndex = 0;
}

void RecorderMainForm::PauseOnLineLink() {
  WaitForCommEvents = 0;
  Port.purge();
  // The stop flag is raised only for a running thread; an already suspended thread just gains one
  // more suspension, which ResumeOnLineThread undoes with the rest.
  if (OnLineThread && !OnLineThread->Suspended()) ThreadStopFlag = 1;
  SuspendOnLineThread();
}

void RecorderMainForm::ResumeOnLineLink() {
  // The flag is cleared and the port emptied before 'e' is sent, and the thread resumes last, so
  // stale bytes are gone before the live frames are requested.
  ThreadStopFlag = 0;
  Port.purge();
  SendCommandRetry('e');
  ResumeOnLineThread();
}

void RecorderMainForm::StopReceiveThreadOnSilence() {
  WaitForCommEvents = 0;
  ThreadStopFlag = 1;
}

void RecorderMainForm::BeginBloodPressureRequest() {
  Port.purge();
  // After 'T' and a 50 ms pause, the frame index and stopwatch slot 1 restart, so linkSilenceMs
  // counts from this request.
  Port.writeByte('T');
  zeph::platform::Sleep(50);
  FrameIndex = 0;
  std::int32_t elapsed = 0;
  StopWatch(elapsed, 1, false);
}

int RecorderMainForm::linkSilenceMs() {
  // Reads slot 1 without restarting it: the time since the last restart by a byte, a request or
  // RestartLinkWatch.
  std::int32_t elapsed = 0;
  StopWatch(elapsed, 1, true);
  return elapsed;
}

void RecorderMainForm::CountBreakReport() {
  // Saturates at 2: from 0, two reports reach 2 and later ones leave it there until
  // ClearBreakReport.
  if (BreakReportCounter < 2) ++BreakReportCounter;
}

void RecorderMainForm::ReceiveByte() {
  std::uint8_t byte = 0;
  if (Port.read(&byte, 1) != 1) {
    ThreadStopFlag = 0;
    return;
  }
  // While a card format runs, its reply letters are consumed here and never reach the frame
  // assembler or the link watch; other bytes go on as frame bytes.
  if (CardFormatActive == 1 && HandleCardFormatReply(byte)) return;
  // Every byte that gets this far counts as link activity and restarts the silence clock.
  RestartLinkWatch();
  // AssembleFrameByte advances FrameIndex through OnLineFrame for the model; a finished frame asks
  // the display hook for mode 1, and an ended hunt sets WaitForCommEvents.
  switch (AssembleFrameByte(byte, RecorderModelCode, OnLineFrame, FrameIndex)) {
    case AssemblyResult::FrameComplete:
      if (OnLineDisplayHook) OnLineDisplayHook(1);
      if (RecorderModelCode == 5 && TestMode == 1 && TestFrameHook) TestFrameHook(OnLineFrame);
      break;
    case AssemblyResult::HuntEnded: WaitForCommEvents = 1; break;
    case AssemblyResult::Stored: break;
  }
}

void RecorderMainForm::ShowFormatPercent() {
  // Integer percent of FormatBlockCount over 1762: 881 blocks give 88100 / 1762 = 50, and counts
  // below 18 still show 0%.
  if (FormatHooks.showPercent) FormatHooks.showPercent(QString::number(FormatBlockCount * 100 / 1762) + "%");
}

void RecorderMainForm::FormatStep() {
  if (FormatHooks.step) FormatHooks.step();
}

bool RecorderMainForm::HandleCardFormatReply(std::uint8_t byte) {
  switch (byte) {
    // 'c' and 'n' count the block, show the percent, then step; 'c' prefers the writeSmcInfoStep
    // hook and otherwise sends the first format block itself.
    case 'c':
      if (FormatHooks.writeSmcInfoStep) FormatHooks.writeSmcInfoStep();
      else link().SendFirstFormatBlock();
      ++FormatBlockCount;
      ShowFormatPercent();
      FormatStep();
      return true;
    case 'n':
      RecorderCommand('f', &OnLineFrame[0]);
      ++FormatBlockCount;
      ShowFormatPercent();
      FormatStep();
      return true;
    // Here the percent is shown before the count grows, so it does not include this block yet.
    case 'b':
      if (FormatHooks.showBusy) FormatHooks.showBusy();
      FormatStep();
      ShowFormatPercent();
      ++FormatBlockCount;
      return true;
    // The last reply: 'q' is sent, a modal message shows, the port is purged after the finished
    // hook, the format mode ends and the stop flag is raised.
    case 'f': {
      ++FormatBlockCount;
      FormatStep();
      Port.writeByte('q');
      auto link = this->link();
      const QString text = link.byLanguage("Картата е форматирана !", "SMC format is done !");
      const QString caption = link.byLanguage("Съобщение !!!", "Message !!!");
      if (zeph::platform::MessageBoxA(text, caption, zeph::platform::MB_OK | zeph::platform::MB_TOPMOST |
                                                         zeph::platform::MB_ICONWARNING) == zeph::platform::IDOK)
        Port.purge();
      if (FormatHooks.finished) FormatHooks.finished();
      Port.purge();
      CardFormatActive = 0;
      ThreadStopFlag = 1;
      return true;
    }
    default: return false;
  }
}

void RecorderMainForm::ShowHeartImage(bool visible) {
  if (HeartImageHook) HeartImageHook(visible);
}

void RecorderMainForm::EndHeartBlink() {
  // The beep needs an unmuted monitor and a beep hook; the heart is hidden either way.
  if (!monitor().soundMuted() && HeartBeepHook) HeartBeepHook();
  ShowHeartImage(false);
}

void RecorderMainForm::ShowBreakEvent(int number) {
  if (mainWindow().Edit1) mainWindow().Edit1->setText("BreakEv" + QString::number(number));
}

zeph::services::PatientTexts RecorderMainForm::patientTexts() const {
  using zeph::recorder::inInterfaceLanguage;
  return {PatientName, inInterfaceLanguage(PatientSexText), PatientWeight, PatientHeight,
          PatientIdText, PatientBirthDate, inInterfaceLanguage(PacemakerText)};
}

// The link's silence is stopwatch slot 1, the clock the received bytes restart and the on-line
// watchdog reads: a notice or a new study restarts that same clock.
void RecorderMainForm::RestartLinkWatch() {
  std::int32_t elapsed = 0;
  StopWatch(elapsed, 1, false);
}

void RecorderMainForm::ResetLinkForNewStudy() {
  // The link's error and study counters are cleared and the silence clock restarted, so the
  // watchdog does not count time from before the new study.
  ClearSyncWindow();
  LinkErrorCount = 0;
  StudyFromLink = 0;
  RestartLinkWatch();
}
