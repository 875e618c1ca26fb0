// The on-line timer (alarm sounds, the started recording's message, the link watchdog), the sound
// switch, the blood-pressure request, the complex's channel button and the run's close button.
#include "online/OnlineMainForm.h"

#include "online/OnLineControl.h"
#include "online/ShowProgress.h"
#include "platform/StatusBar.h"
#include "platform/core/Clock.h"
#include "shell/core/Language.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

using namespace zeph::online;

void OnlineMainForm::OnLineTimerTimer() {
  monitorEngine().alarms().TimerTick();
  if (recorder().recordStarted()) BlinkRecordStarted();
  WatchLink();
  recorder().CountBreakReport();
}

void OnlineMainForm::BlinkRecordStarted() {
  QLabel* panel = mainWindow().Panel1;
  if (!panel) return;
  BlinkPhase = BlinkPhase == 0 ? 1 : 0;
  if (BlinkPhase == 1) {
    const QString name = ProgressForm ? ProgressForm->Edit1->text().trimmed() : QString();
    panel->setStyleSheet("color: red");
    panel->setText(!name.isEmpty() ? name
                                   : byLanguage("Не са въведени данните на пациента ! ",
                                                "Patient data are not entered !       "));
  } else {
    panel->setStyleSheet("color: blue");
    panel->setText(byLanguage("Записът е стартиран !!!", "The record is started !!!"));
  }
}

// No byte for more than 2000 ms: "COM1:" and "COM2:" end the run, "COM3:" to "COM8:" hide the monitor
// and report the broken link at every silence (closing the notice then ends the program).
void OnlineMainForm::WatchLink() {
  if (recorder().linkSilenceMs() <= kLinkSilenceLimitMs) return;
  const SilentLinkAction action = silentLinkAction(recorder().portName());
  switch (action) {
    case SilentLinkAction::CloseMonitor:
      recorder().StopReceiveThreadOnSilence();
      recorderSilent_ = true;
      CloseMonitorWindow();
      break;
    case SilentLinkAction::HideMonitor:
      recorder().ReportLinkBroken();
      if (ProgressForm) ProgressForm->hide();
      break;
    case SilentLinkAction::None: return;
  }
  shell().ShowNotice(silentLinkNotice(action, LanguageIndex));
}

void OnlineMainForm::MediaPlayer2Notify() { monitorEngine().alarms().SoundFinished(); }

void OnlineMainForm::ShowSoundState(bool muted, bool dashed) {
  SetGlyph(mainWindow().SpeedButton9, muted ? "sound_off.bmp" : "sound_on.bmp");
  const char* bulgarian = dashed ? (muted ? "Звук-изкл." : "Звук-вкл.") : (muted ? "Звук изкл." : "Звук вкл.");
  shell().SetStatusPanel(6, byLanguage(bulgarian, muted ? "Sound OFF" : "Sound ON"));
}

void OnlineMainForm::SpeedButton9Click() {
  if (SoundMuted == 1) {
    monitorEngine().alarms().Unmute();
    ShowSoundState(false, true);
  } else {
    ShowSoundState(true, true);
    monitorEngine().alarms().Mute();
  }
}

void OnlineMainForm::SpeedButton10Click() {
  OnLineRunning = 1;
  recorder().BeginBloodPressureRequest();
  mainWindow().SpeedButton10->setChecked(true);
  shell().HideNoticeAfter(30000);
  recorder().SendCommandRetry('k');
  if (selection_.isTicked(kBloodPressure)) {
    recorder().SendCommandRetry('e');
  } else {
    // The monitor is laid out again, now with the pressure box.
    if (ProgressForm) ProgressForm->hide();
    selection_.SetTicked(kBloodPressure, true);
    if (ControlForm) ControlForm->ShowSelection();
    std::uint8_t reply = 0;
    recorder().RecorderCommand('0', &reply);
    OnLineDisplay(0);
  }
  monitorEngine().alarms().AfterBloodPressureRequest();
  OnLineRunning = 0;
}

void OnlineMainForm::SpeedButton21Click() {
  monitorEngine().detector().SwitchComplexChannel();
  SetGlyph(mainWindow().SpeedButton21, OnLineEcgChannel == 2 ? "ecg_chan2.bmp" : "ecg_chan1.bmp");
}

void OnlineMainForm::CloseOnLine_SpeedBtnClick() {
  CloseMonitorWindow();
}
