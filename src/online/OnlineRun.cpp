// The on-line run from start to end: the channel selection opened ("Select Channels", "&Control",
// Test > "Monitor"), the channel dialog's OK that starts the run, and the end of the run when the
// monitor window closes.
#include "online/OnlineMainForm.h"

#include "online/OnLineControl.h"
#include "online/ShowProgress.h"
#include "online/StressPanels.h"
#include "online/StressTest.h"
#include "platform/Dialogs.h"
#include "platform/PaintBox.h"
#include "platform/SoundPlayer.h"
#include "platform/WindowFront.h"
#include "shell/core/Language.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <QToolButton>

using namespace zeph::online;

void OnlineMainForm::SelectChannels1Click() {
  // The dialog opens for a run that asks the recorder for its frames, whatever the Test menu's
  // "Monitor" chose before.
  MonitorMode = 0;
  shell().ApplyLanguage(LanguageIndex);
  shell().ShowAlarmLimitsInDialog();
  selection_.Reset();
  if (ProgressForm) {
    for (QWidget* picture : {ProgressForm->Image1, ProgressForm->Image2, ProgressForm->Shape1}) picture->hide();
  }
  if (!ControlForm) return;
  ControlForm->ShowSelection();
  zeph::platform::ShowInFront(*ControlForm);
}

void OnlineMainForm::Monitor1Click() {
  MonitorMode = 1;
  GraphicChannels = {'E', 'C', 'W', 'P'};
  GraphicChannelCount = 4;
  recorder().setRecorderModel(0);
  // The monitor shows ECG1 and ECG2 of whatever recorder sends them: the boxes its OK needs are offered
  // before "Control" has asked a recorder for its channels.
  selection_.SetEnabled(kEcg1, true);
  selection_.SetEnabled(kEcg2, true);
  if (!ControlForm) return;
  ControlForm->ShowSelection();
  zeph::platform::ShowInFront(*ControlForm);
}

// A monitor mode left behind would start the next run without asking the recorder for its frames:
// the run would find the link silent and end before anything could be pressed.
void OnlineMainForm::ControlFormCancel() {
  selection_.Cancel();
  MonitorMode = 0;
}

void OnlineMainForm::ControlFormOk() {
  const int model = recorder().recorderModel();
  const bool stress = selection_.stressTest() != StressTest::None;
  if ((model == 0 || model == 7) && !selection_.isTicked(kEcg1) && !selection_.isTicked(kEcg2)) {
    AskForAnEcgChannel();
    return;
  }
  const bool runActive = OnLineIdle == 0;
  if (!runActive && GraphicChannelCount == 0) {
    // Without a band there is no stream to start, and no timer may then report a silent recorder.
    zeph::platform::MessageBoxA(byLanguage("Изберете поне един аналогов канал!", "Choose at least one graphic channel!"),
                                byLanguage("Внимание!", "Message!"),
                                zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST);
    return;
  }
  const zeph::services::MainWindowControls& f = mainWindow();
  if (ProgressForm) ProgressForm->Image1->hide();
  recorder().PrepareOnLineStart();
  f.Timer1->stop();
  f.Timer1->setInterval(100);
  SetGlyph(f.SpeedButton8, "ecg_pat.bmp");
  f.SpeedButton8->setToolTip("Click to save ECG pattern");
  f.SpeedButton8->setEnabled(selection_.isTicked(kEcg1));
  SetGlyph(f.SpeedButton21, OnLineEcgChannel == 2 ? "ecg_chan2.bmp" : "ecg_chan1.bmp");
  f.SpeedButton21->show();
  f.SpeedButton4->hide();
  recorder().RestartLinkWatch();
  f.SpeedButton10->setEnabled(selection_.isEnabled(kBloodPressure));

  if (!runActive) {
    import().setSendPatientToRecorder(true);
    f.SpeedButton16->setEnabled(!stress);
    std::uint8_t reply[3] = {0, 0, 0};
    recorder().RecorderCommand('0', reply);
    reply[0] = reply[1] = reply[2] = 0;
    recorder().RecorderCommand('p', reply);
    recorder().RecorderCommand('q', nullptr);
    const bool skipPage = (reply[1] == 'p' || reply[2] == 'p') && !stress;
    if (!skipPage) ShowPatientPageOnLine();
    else if (ProgressForm) ProgressForm->PatDataPanel->hide();
    f.SpeedButton9->setEnabled(true);
    if (ControlForm) ControlForm->hide();
    if (ProgressForm) ProgressForm->setWindowTitle(byLanguage("ВИЗУАЛЕН КОНТРОЛ...", "ON LINE CONTROL..."));
    ChannelListsValid = 1;
    ShowSoundState(SoundMuted == 1, false);
    monitorEngine().alarms().StartRun();
    OnLineRunning = 1;
    OnLineDisplay(0);
    OnLineIdle = 0;
  }
  if (!selection_.isTicked(kStElevation)) f.SpeedButton8->setEnabled(false);
  OnLineDisplayActive = 1;
  if (recorder().protocolTraceShown()) recorder().ShowTraceWindow();
  PlaceToolBarCloseButton();
  f.OnLineTimer->start();
  if (ProgressForm) ProgressForm->Timer1->start();
  // A stress test: the idle load shows, or the step metronome starts; the browser shows no patient.
  if (ProgressForm && stress) ProgressForm->Stress->StartStageClock();
  if (StressTestForm) StressTestForm->HidePatientLabels();
}

// An ECG recorder's run needs ECG1 or ECG2 ticked: OK tells what is missing instead of doing nothing.
void OnlineMainForm::AskForAnEcgChannel() {
  const bool offered = selection_.isEnabled(kEcg1) || selection_.isEnabled(kEcg2);
  const QString text = offered ? byLanguage("Изберете ЕКГ1 или ЕКГ2!", "Choose ECG1 or ECG2!")
                               : byLanguage("Рекордерът не предава нито ЕКГ1, нито ЕКГ2!",
                                            "The recorder sends neither ECG1 nor ECG2!");
  zeph::platform::MessageBoxA(text, byLanguage("Внимание!", "Message!"),
                              zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST);
}

void OnlineMainForm::ShowPatientPageOnLine() {
  if (!ProgressForm) return;
  TProgressForm& w = *ProgressForm;
  recorder().setRecordStarted(false);
  // A stress test's record is saved under the page's ID number and its VO2 read by its sex: nothing
  // of the previous patient may stay on the page.
  if (selection_.stressTest() != StressTest::None) {
    w.ClearPatientFields();
  } else {
    for (QLineEdit* field : {w.Edit1, w.Edit2, w.Edit3, w.Edit4}) field->clear();
  }
  w.TimeEdit->hide();
  w.TimeLabel->hide();
  w.Edit5->setEnabled(selection_.stressTest() != StressTest::None);
  PatientPanelOnLine = 1;
  w.ShowPageOverMonitor(mainWindow().Client->height() / 2);
}

void OnlineMainForm::PlaceToolBarCloseButton() {
  QLabel* panel = mainWindow().Panel1;
  if (!panel || !CloseOnLine_SpeedBtn || !CloseOnLine_SpeedBtn->isHidden()) return;
  panel->resize(std::max(0, shell().patientPanelWidth() - CloseOnLine_SpeedBtn->width() - 3), panel->height());
  CloseOnLine_SpeedBtn->move(panel->geometry().right() + 1 + 3, panel->y());
  CloseOnLine_SpeedBtn->setEnabled(true);
  CloseOnLine_SpeedBtn->show();
  CloseOnLine_SpeedBtn->raise();
}

void OnlineMainForm::EndOnLineRun() {
  const zeph::services::MainWindowControls& f = mainWindow();
  const bool runActive = OnLineIdle == 0;
  MonitorMode = 0;
  recorder().ClearBreakReport();
  f.OnLineTimer->stop();
  if (runActive) {
    // The recorder ends its stream and its command mode; a recorder that fell silent is not asked
    // (its link check would only wait, or report a port that is gone).
    recorder().PauseOnLineLink();
    if (!recorderSilent_) {
      std::uint8_t reply = 0;
      recorder().RecorderCommand('0', &reply);
      recorder().RecorderCommand('q', nullptr);
    }
  }
  recorderSilent_ = false;
  monitorEngine().alarms().EndRun();
  if (f.Panel1) f.Panel1->setText(" ");
  if (f.Edit1) f.Edit1->setText(" ");
  SetGlyph(f.SpeedButton8, "flash.bmp");
  f.SpeedButton8->setToolTip(byLanguage("Експрес анализ", "Express analyse"));
  f.Timer1->setInterval(100);
  if (ProgressForm) {
    TProgressForm& w = *ProgressForm;
    w.hide();
    for (int n = 1; n <= 6; ++n) w.ListBox(n)->hide();
    for (QWidget* part : std::initializer_list<QWidget*>{w.Shape1, w.Image1, w.Image2, w.CheckBox8, w.PaintBox1}) part->hide();
    w.ShowPageAlone(true);
    const QWidget* client = f.Client;
    w.resize(w.width(), std::max(1, w.height() / 2));
    const QPoint centre = client->mapToGlobal(QPoint((client->width() - w.width()) / 2, (client->height() - w.height()) / 2));
    w.move(centre);
  }
  import().setSendPatientToRecorder(false);
  PatientPanelOnLine = 0;
  OnLineIdle = 1;
  for (QWidget* button : {f.SpeedButton9, f.SpeedButton10, f.SpeedButton16, f.SpeedButton8}) button->setEnabled(false);
  f.SpeedButton10->setChecked(false);
  OnLineDisplayActive = 0;
  if (f.Panel1) f.Panel1->setStyleSheet("color: blue");
  f.Timer1->start();
  if (CloseOnLine_SpeedBtn && !CloseOnLine_SpeedBtn->isHidden()) {
    CloseOnLine_SpeedBtn->hide();
    if (f.Panel1) f.Panel1->resize(f.Panel1->width() + CloseOnLine_SpeedBtn->width() + 3, f.Panel1->height());
  }
  // A stress test's record is saved before anything else can end the program.
  if (selection_.stressTest() != StressTest::None && ProgressForm && ProgressForm->SaveStressRun) ProgressForm->SaveStressRun();
  selection_.SetEnabled(kVeloTest, false);
  selection_.SetEnabled(kStepTest, false);
  if (ControlForm) ControlForm->ShowSelection();
  if (ProgressForm) {
    ProgressForm->Timer1->stop();
    ProgressForm->Timer2->stop();
  }
  f.SpeedButton21->hide();
  f.SpeedButton4->show();
}
