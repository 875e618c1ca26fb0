// The main timer's tick: the periodic duties of the program, in their fixed order.
#include "online/ShowProgress.h"
#include "platform/core/Clock.h"
#include "recorder/TestForm.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "shell/ShellServices.h"
#include "shell/core/MainTimerDuties.h"

#include <QSlider>
#include <QPrinter>
#include <QSignalBlocker>

void ShellServices::Timer1Timer() {
  UpdateControlMenu();
  DrainTestModeBytes();
  CountDownNotice();
  DiagramPaintEnabled = 1;
  TickApnoeaView();
  RefreshClock();
  AdvancePlayback();
}

void ShellServices::UpdateControlMenu() {
  const bool monitorOnTop = ProgressForm && ProgressForm->isVisible() && form().OnLineRunning;
  if (QAction* control = form().MenuItem("Control1")) control->setEnabled(!monitorOnTop);
}

void ShellServices::DrainTestModeBytes() {
  if (!form().TestMode || !form().TraceAllData) return;
  const QByteArray bytes = TakeTestModeBytes();
  if (!bytes.isEmpty()) TraceReceivedBytes(bytes);
  if (Form7) Form7->show();
}

void ShellServices::CountDownNotice() {
  if (!zeph::shell::noticeCountdownTick(MessageHideMs, form().Timer1->interval())) return;
  TForm1& f = form();
  if (MessageForm) MessageForm->HideNotice();
  f.SpeedButton10->setChecked(false);
  f.ShownSys = 250;
  f.ShownDia = 250;
  f.ShownPulse = 250;
}

ShellServices::BreathRecalc ShellServices::TickApnoeaView() {
  TForm1& f = form();
  BreathRecalc ran;
  if (ViewMode == 7) {
    f.SpeedButton17->setEnabled(true);
    if (++PieTurnTick >= 2) {
      TurnApnoeaPies();
      PieTurnTick = 0;
    }
    if (zeph::shell::thresholdSettleTick(AirflowRecalcTicks) && ViewMode == 7) {
      DetectBreathsInWindow(1, 1);
      RunApnoeaSummary();
      RunExpressArrow();
      ran.airflow = true;
    }
  } else {
    f.SpeedButton17->setEnabled(false);
  }
  if (JumpSettleTicks < 6) ++JumpSettleTicks;
  if (zeph::shell::thresholdSettleTick(EffortRecalcTicks) && ViewMode == 7) {
    DetectBreathsInWindow(2, 2);
    RunApnoeaSummary();
    ran.effort = true;
  }
  return ran;
}

void ShellServices::RefreshClock() {
  const QDateTime now = zeph::platform::clock().now();
  ClockDate.year = now.date().year();
  ClockDate.day = static_cast<std::uint8_t>(now.date().day());
  ClockDate.month = static_cast<std::uint8_t>(now.date().month());
  ClockTm = zeph::shell::brokenDownTime(now);
  ClockYear = ClockDate.year;
  SetTimeBytes = zeph::shell::setTimeBytes(now);
  SetStatusPanel(0, zeph::shell::standardDateText(ClockTm));
  if (!ReportPrinter || ReportPrinter->printerState() != QPrinter::Active) SetStatusPanel(8, QString());
}

void ShellServices::AdvancePlayback() {
  TForm1& f = form();
  if (f.PlaybackRunning != 1) return;
  QSlider* trackBar = f.TrackBar1;
  zeph::shell::PlaybackState state{trackBar->value(), trackBar->maximum(), f.PlaybackStep, f.PlaybackForward == 1,
                                   true};
  state = zeph::shell::playbackTick(state);
  {
    const QSignalBlocker quiet(trackBar);
    trackBar->setValue(state.position);
  }
  f.PlaybackStep = state.step;
  f.PlaybackRunning = state.running ? 1 : 0;
  f.TrackBar1Change();
}

void ShellServices::Form1Click() {
  form().Image1->hide();
  form().Label10->hide();
  ShowHelpTopic(0);
}
