// The main timer's tick: the periodic duties of the program, in their fixed order.
#include "platform/core/Clock.h"
#include "shell/MessageBox.h"
#include "shell/ShellServices.h"
#include "shell/core/MainTimerDuties.h"

#include <QAction>
#include <QLabel>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>

// The order is fixed: menu state, trace drain, notice countdown, paint enable, apnoea view, clock,
// then playback. DiagramPaintEnabled is set on every tick, before the apnoea work.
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
  // The Control item is disabled only while the monitor is both shown and running online. When
  // MenuItem finds no such item, nothing changes.
  const bool monitorOnTop = monitor().monitorShown() && monitor().onLineRunning();
  if (QAction* control = MenuItem("Control1")) control->setEnabled(!monitorOnTop);
}

void ShellServices::DrainTestModeBytes() {
  // Nothing is read or shown unless all data is being traced. While it is, the trace window is
  // shown on every tick, even when no bytes came.
  if (!recorder().tracingAllData()) return;
  const QByteArray bytes = recorder().TakeTestModeBytes();
  if (!bytes.isEmpty()) recorder().TraceReceivedBytes(bytes);
  recorder().ShowTraceWindow();
}

void ShellServices::CountDownNotice() {
  // The countdown gets the notice's remaining milliseconds and the timer's interval. The notice is
  // hidden, the button unchecked and the shown values cleared only on the tick where it returns
  // true.
  if (!zeph::shell::noticeCountdownTick(MessageHideMs, Timer1->interval())) return;
  HideNotice();
  SpeedButton10->setChecked(false);
  monitor().ClearShownValues();
}

ShellServices::BreathRecalc ShellServices::TickApnoeaView() {
  BreathRecalc ran;
  if (ViewMode == 7) {
    SpeedButton17->setEnabled(true);
    // In view mode 7 the pies turn on every second tick: the counter reaches 2, the pies turn, and
    // it restarts at 0.
    if (++PieTurnTick >= 2) {
      diagrams().TurnApnoeaPies();
      PieTurnTick = 0;
    }
    if (zeph::shell::thresholdSettleTick(AirflowRecalcTicks) && ViewMode == 7) {
      diagrams().DetectBreathsInWindow(1, 1);
      diagrams().RunApnoeaSummary();
      events().RunExpressArrow();
      ran.airflow = true;
    }
  } else {
    SpeedButton17->setEnabled(false);
  }
  // Counts up to 6 and stays there, in every view mode.
  if (JumpSettleTicks < 6) ++JumpSettleTicks;
  // The effort countdown advances in every view mode, but its detection (kind 2) runs only in mode
  // 7.
  if (zeph::shell::thresholdSettleTick(EffortRecalcTicks) && ViewMode == 7) {
    diagrams().DetectBreathsInWindow(2, 2);
    diagrams().RunApnoeaSummary();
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
  // Panel 8 is cleared unless a report printer exists and is printing at this moment.
  if (!ReportPrinter || ReportPrinter->printerState() != QPrinter::Active) SetStatusPanel(8, QString());
}

void ShellServices::AdvancePlayback() { viewer().PlaybackTick(); }

void ShellServices::Form1Click() {
  Image1->hide();
  Label10->hide();
  ShowHelpTopic(0);
}
