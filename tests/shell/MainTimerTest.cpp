/*
 * Drives the main form's one-tick handler and checks what each tick does. It counts down a timed
 * notice by the timer's interval and leaves an untimed notice open. It refreshes the device clock
 * bytes and the status clock, advances playback along the track bar until its end, and switches
 * the Control menu from the progress window's state. TickApnoeaView is also checked on its own: it
 * recomputes the apnoea summary once, 39 ticks after the last threshold move, and only in view
 * mode 7.
 */
#include "online/ShowProgress.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "support/ProgramForms.h"

#include <QImage>
#include <QSlider>

#include <gtest/gtest.h>

using zeph::test::ProgramForms;

TEST(MainTimer, ANoticeOf3000MsIsShownAfter28TicksAndHiddenAtThe29th) {
  ProgramForms forms;
  TForm1& f = forms.form();
  f.ShowNotice("Recorder not RESPOND !!!");
  // The countdown is set after ShowNotice, so the time belongs to the notice already on screen.
  f.MessageHideMs = 3000;
  for (int tick = 1; tick <= 28; ++tick) f.Timer1Timer();
  EXPECT_TRUE(MessageForm->isVisible());
  f.Timer1Timer();
  EXPECT_FALSE(MessageForm->isVisible());
  EXPECT_EQ(f.MessageHideMs, 0);
  // Hiding the notice sets these three shown values back to 250.
  EXPECT_EQ(f.ShownSys, 250);
  EXPECT_EQ(f.ShownDia, 250);
  EXPECT_EQ(f.ShownPulse, 250);
}

TEST(MainTimer, ANoticeWithoutATimeStaysUntilClosed) {
  ProgramForms forms;
  forms.form().ShowNotice("HOLTER not RESPOND !!!");
  for (int tick = 0; tick < 400; ++tick) forms.form().Timer1Timer();
  EXPECT_TRUE(MessageForm->isVisible());
}

TEST(MainTimer, TheCountdownSubtractsTheTimersInterval) {
  ProgramForms forms;
  TForm1& f = forms.form();
  // At 1000 ms a tick, the 3000 ms run out on the second tick, not the 29th.
  f.Timer1->setInterval(1000);
  f.ShowNotice("x");
  f.MessageHideMs = 3000;
  f.Timer1Timer();
  EXPECT_TRUE(MessageForm->isVisible());
  f.Timer1Timer();
  EXPECT_FALSE(MessageForm->isVisible());
}

TEST(MainTimer, TheApnoeaRecomputeRunsOnce39TicksAfterAThresholdMovedAndOnlyInTheExpressView) {
  // Modes 0 and 3 must neither recompute nor enable SpeedButton17; only mode 7 does both.
  for (int viewMode : {7, 0, 3}) {
    ProgramForms forms;
    TForm1& f = forms.form();
    // The recomputed summary finds its two breath channels, so the view stays the apnoea view.
    for (const char* name : {"data/watch/AFL1.dat", "data/watch/BRT1.dat"})
      forms.folder.write(name, QByteArray("A\x03\x07\x05\x22\x30") + QByteArray(400, char(100)));
    f.ViewMode = viewMode;
    // The bars were moved three times within a second: each move restarts the count.
    f.AirflowRecalcTicks = 0;
    f.EffortRecalcTicks = 0;
    for (int tick = 1; tick <= 5; ++tick) f.TickApnoeaView();
    // Zeroing both counters again restarts the count, so the five earlier ticks don't count toward
    // the 39.
    f.AirflowRecalcTicks = 0;
    f.EffortRecalcTicks = 0;
    std::vector<int> airflow, effort;
    for (int tick = 1; tick <= 120; ++tick) {
      const auto ran = f.TickApnoeaView();
      if (ran.airflow) airflow.push_back(tick);
      if (ran.effort) effort.push_back(tick);
    }
    const std::vector<int> expected = viewMode == 7 ? std::vector<int>{39} : std::vector<int>{};
    EXPECT_EQ(airflow, expected) << "view mode " << viewMode;
    EXPECT_EQ(effort, expected) << "view mode " << viewMode;
    EXPECT_EQ(f.SpeedButton17->isEnabled(), viewMode == 7);
  }
}

TEST(MainTimer, EachTickRefreshesTheClockValuesAndTheStatusClock) {
  ProgramForms forms;
  TForm1& f = forms.form();
  f.Timer1Timer();
  // The clock reads 14:09:05 on 7 May 2013, giving 0x05, 0x09, 0x14 for seconds, minutes and
  // hours, then day 7, month 5 and 0x13 for 2013.
  EXPECT_EQ(f.SetTimeBytes, (std::array<std::uint8_t, 6>{0x05, 0x09, 0x14, 7, 5, 0x13}));
  EXPECT_EQ(f.ClockYear, 2013);
  EXPECT_EQ(f.ClockDate.day, 7);
  EXPECT_EQ(f.ClockDate.month, 5);
  EXPECT_EQ(f.ClockTm.tm_hour, 14);
  EXPECT_EQ(f.StatusPanelText(0), "Tue May  7 14:09:05 2013");
  EXPECT_EQ(f.DiagramPaintEnabled, 1);
  // Adding 61000 ms moves 14:09:05 on to 14:10:06.
  forms.clock.advance(61000);
  f.Timer1Timer();
  EXPECT_EQ(f.StatusPanelText(0), "Tue May  7 14:10:06 2013");
}

TEST(MainTimer, PlaybackMovesTheTrackBarAndStopsAtItsEnd) {
  ProgramForms forms;
  TForm1& f = forms.form();
  QSlider* trackBar = f.TrackBar1;
  trackBar->setRange(0, 1000);
  trackBar->setValue(700);
  f.PlaybackRunning = 1;
  f.PlaybackForward = 1;
  f.PlaybackStep = 100;
  int ticks = 0;
  while (f.PlaybackRunning == 1 && ticks++ < 1000) f.Timer1Timer();
  EXPECT_EQ(f.PlaybackRunning, 0);
  EXPECT_EQ(trackBar->value(), 1000);
  // Starting at 700 with a step of 100, the bar reaches 1000 and the step drops to 1.
  EXPECT_EQ(f.PlaybackStep, 1);
  const int stoppedAt = trackBar->value();
  f.Timer1Timer();
  EXPECT_EQ(trackBar->value(), stoppedAt);
}

TEST(MainTimer, TheControlMenuIsOffOnlyWhileTheMonitorRunsInTheProgressWindow) {
  ProgramForms forms;
  TForm1& f = forms.form();
  QAction* control = f.MenuItem("Control1");
  const struct {
    bool progressShown;
    std::uint8_t onLine;
    bool enabled;
  } cases[] = {{true, 1, false}, {true, 0, true}, {false, 1, true}, {false, 0, true}};
  for (const auto& c : cases) {
    ProgressForm->setVisible(c.progressShown);
    f.OnLineRunning = c.onLine;
    f.Timer1Timer();
    EXPECT_EQ(control->isEnabled(), c.enabled) << c.progressShown << int(c.onLine);
  }
}
