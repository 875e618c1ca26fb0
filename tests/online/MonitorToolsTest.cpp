// The monitor's tools during a run: the link watchdog, the blood-pressure request, the complex's
// channel button, the alarm sounds, the repaint of the bands, the menus of the channel selection,
// and every end of the program during a stress test.
#include "MonitorFixture.h"

#include "online/monitor/OnlineLetters.h"
#include "platform/PaintBox.h"
#include "platform/SoundPlayer.h"
#include "platform/StatusBar.h"
#include "platform/core/ToneWav.h"
#include "recorder/TestForm.h"
#include "shell/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zeph::online;
using zeph::test::MonitorFixture;

namespace {

// The recorder falls silent for longer than the watchdog allows, and the on-line timer ticks.
void silentTick(MonitorFixture& x) {
  // The fake clock moves before the tick, so the tick sees 2500 ms without data from the recorder.
  x.window.clock.advance(2500);
  x.form().OnLineTimerTimer();
}

}  // namespace

// On "COM2:" the silence ends the run. The timer stops, OnLineIdle becomes 1, the receive thread
// is suspended and the notice appears, while nothing is sent to the recorder.
TEST(LinkWatchdog, ASilentRecorderOnCom2EndsTheRun) {
  MonitorFixture x(zeph::test::ecgRecorder(), "COM2:");
  TForm1& f = x.form();
  // Language 1 gives the English notice texts compared below.
  x.window.language.set(1);
  ASSERT_TRUE(x.startRun());
  // Emptied here so that commands() afterwards holds only what the watchdog itself sent, which
  // must be nothing.
  x.sim.clearReceived();
  silentTick(x);
  EXPECT_FALSE(ProgressForm->isVisible());
  EXPECT_EQ(f.OnLineIdle, 1);
  EXPECT_FALSE(f.OnLineTimer->isActive());
  EXPECT_TRUE(MessageForm->isVisible());
  EXPECT_EQ(MessageForm->Text(), "Recorder not RESPOND !!!");
  EXPECT_GE(f.OnLineThread->SuspendCount(), 1) << "the receive thread stopped";
  EXPECT_EQ(x.commands(), "") << "a silent recorder is not asked to end its stream";
}

// On "COM5:" the same silence sets LinkBroken and keeps OnLineIdle at 0 and the timer running, so
// the run can go on once the notice goes.
TEST(LinkWatchdog, ASilentRecorderOnCom5HidesTheMonitorAndTheNoticeRepeats) {
  MonitorFixture x(zeph::test::ecgRecorder(), "COM5:");
  TForm1& f = x.form();
  x.window.language.set(1);
  ASSERT_TRUE(x.startRun());
  silentTick(x);
  EXPECT_FALSE(ProgressForm->isVisible());
  EXPECT_EQ(f.LinkBroken, 1);
  EXPECT_EQ(f.OnLineIdle, 0) << "hidden, not closed";
  EXPECT_TRUE(f.OnLineTimer->isActive());
  EXPECT_EQ(MessageForm->Text(), "HOLTER not RESPOND !!!");
  // Hiding the notice and ticking without advancing the clock must not bring it back. A later
  // silentTick then must, which shows the watch counts again from the notice.
  MessageForm->hide();
  f.OnLineTimerTimer();
  EXPECT_FALSE(MessageForm->isVisible()) << "the notice restarted the watch";
  silentTick(x);
  EXPECT_TRUE(MessageForm->isVisible()) << "every further silence repeats it";
}

// The loop runs twice: closing the main form, or closing the "COM5:" notice after a silence. Each
// time SaveStressRun must run exactly once, while OnLineThread is still set.
TEST(StressRunEnd, EveryEndOfTheProgramEndsTheRunAndSavesTheRecordFirst) {
  for (bool byNotice : {false, true}) {
    SCOPED_TRACE(byNotice);
    MonitorFixture x(zeph::test::ecgRecorder(), "COM5:");
    TForm1& f = x.form();
    f.show();
    std::vector<std::string> steps;
    // The hook notes whether the thread object still exists at the save. A second save, or one
    // after the link is gone, makes steps differ from the one-entry vector expected.
    ProgressForm->SaveStressRun = [&] { steps.push_back(f.OnLineThread ? "saved, link still up" : "saved late"); };
    x.openControl();
    x.tick(kEcg1);
    ControlForm->SpeedButton1->click();
    x.tick(kVeloTest);
    x.ok();
    // More than 20 frames first, so the velo test is streaming when it is ended.
    ASSERT_TRUE(x.pumpUntil([&] { return f.FrameCount > 20; }));
    if (byNotice) {
      silentTick(x);
      ASSERT_FALSE(ProgressForm->isVisible());
      MessageForm->close();  // on "COM5:" closing the notice ends the program
    } else {
      f.close();
    }
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(steps, std::vector<std::string>{"saved, link still up"});
    EXPECT_EQ(f.OnLineIdle, 1);
  }
}

// Both with and without "Blood pressure" ticked, the button must be checked, hold the message for
// 30000 ms, show the 'K' digital, open the pressure box and let frames keep coming.
TEST(BloodPressure, TheButtonAsksTheRecorderAndResumesOrRebuildsTheMonitor) {
  for (bool boxTicked : {true, false}) {
    SCOPED_TRACE(boxTicked);
    MonitorFixture x;
    TForm1& f = x.form();
    ASSERT_TRUE(x.startRun(boxTicked ? std::initializer_list<int>{kBloodPressure} : std::initializer_list<int>{}));
    ASSERT_TRUE(f.SpeedButton10->isEnabled()) << "the recorder reports a pressure period";
    // Cleared so that received() matches only what the click sends.
    x.sim.clearReceived();
    f.SpeedButton10->click();
    // Unticked, the monitor is laid out again after a link check of its own.
    EXPECT_TRUE(x.received(boxTicked ? "T0k0e" : "T0k00e")) << x.commands();
    EXPECT_TRUE(f.SpeedButton10->isChecked());
    EXPECT_EQ(f.MessageHideMs, 30000);
    EXPECT_TRUE(f.hasDigital('K'));
    EXPECT_TRUE(ProgressForm->isVisible());
    EXPECT_FALSE(ProgressForm->ListBox(3)->isHidden()) << "the pressure box";
    // The count before the request, so the wait below proves new frames arrive after it.
    const auto frames = f.FrameCount;
    ASSERT_TRUE(x.pumpUntil([&] { return f.FrameCount > frames + 20; })) << "the stream goes on";
  }
}

// SpeedButton21 flips OnLineEcgChannel between 1 and 2 and marks the complex to be redrawn.
// Closing the monitor hides it again and brings back SpeedButton4.
TEST(MonitorTools, TheChannelButtonSwitchesTheComplexShown) {
  MonitorFixture x;
  TForm1& f = x.form();
  ASSERT_TRUE(x.startRun());
  EXPECT_FALSE(f.SpeedButton21->isHidden());
  EXPECT_TRUE(f.SpeedButton4->isHidden());
  EXPECT_EQ(f.OnLineEcgChannel, 1);
  // Enabled by hand, since QAbstractButton::click does nothing on a disabled button.
  f.SpeedButton21->setEnabled(true);
  f.SpeedButton21->click();
  EXPECT_EQ(f.OnLineEcgChannel, 2);
  EXPECT_TRUE(f.ComplexDue);
  f.SpeedButton21->click();
  EXPECT_EQ(f.OnLineEcgChannel, 1);
  f.CloseOnLine_SpeedBtn->click();
  EXPECT_TRUE(f.SpeedButton21->isHidden());
  EXPECT_FALSE(f.SpeedButton4->isHidden());
}

// Only "sat.wav" is written to the folder. The first tick notes the missing "heart.wav" in the
// status bar, the second plays the SpO2 sound, and a new cycle must not note the missing file
// again.
TEST(MonitorTools, AlarmSoundsPlayFromTheProgramFolderAndAMissingOneIsReportedOnce) {
  MonitorFixture x;
  TForm1& f = x.form();
  x.window.folder.write("sat.wav", zeph::platform::toneWav({{440, 40}}));
  f.SoundMuted = 0;
  ASSERT_TRUE(x.startRun());
  // Clears whatever the run raised, so only the two alarms set below are pending.
  f.AlarmPending = {};
  f.AlarmPending[kHeartRateAlarm] = 1;  // "heart.wav" is not in the folder
  f.AlarmPending[kSpO2Alarm] = 1;
  // Starting from zero, so the wait below sees the count return to 0 only after the player reports
  // the end.
  f.AlarmSoundsLeft = 0;
  f.monitorEngine().alarms().StartCycle();
  f.OnLineTimerTimer();
  EXPECT_TRUE(f.StatusBar1->NoteText().contains("heart.wav"));
  f.OnLineTimerTimer();
  EXPECT_TRUE(f.MediaPlayer2->isPlaying());
  ASSERT_TRUE(x.pumpUntil([&] { return f.AlarmSoundsLeft == 0; })) << "the player's end counts the sound";
  f.StatusBar1->ClearNote();
  f.monitorEngine().alarms().StartCycle();
  f.OnLineTimerTimer();
  EXPECT_TRUE(f.StatusBar1->NoteText().isEmpty()) << "reported once per run";
}

TEST(MonitorTools, TheRepaintDrawsTheBandsFromTheirHistories) {
  auto config = zeph::test::ecgRecorder();
  config.channelTable = {'E', 1, 'C', 1, 'W', 1, 'P', 1, 0, 0, 0, 0, 0x11, 0};
  MonitorFixture x(config);
  TForm1& f = x.form();
  ASSERT_TRUE(x.startRun({kPulseRed}));
  ASSERT_EQ(f.GraphicChannelCount, 2);
  f.CloseOnLine_SpeedBtn->click();  // no frame draws over the repaint
  // Hand-made histories: ECG1 flat at 100, the red pulse wave at 128 for 30 samples, then 0.
  f.OnLineDisplayActive = 1;
  auto& ecg = f.BandHistories[static_cast<std::size_t>(bandLetterIndex('E'))].samples;
  auto& pulse = f.BandHistories[static_cast<std::size_t>(bandLetterIndex('W'))].samples;
  std::fill(ecg.begin(), ecg.end(), 100);
  std::fill(pulse.begin(), pulse.end(), 0);
  std::fill(pulse.begin(), pulse.begin() + 30, 128);
  zeph::platform::PaintBox& box = *ProgressForm->PaintBox1;
  // Black first, so any pixel the repaint does not draw stays black, which the last check relies
  // on.
  box.Canvas.Clear(Qt::black);
  ASSERT_TRUE(box.OnPaint);
  box.OnPaint();  // the paint box's repaint, as after a resize
  // The test does not fix which band holds which channel, so the band indexes come from
  // GraphicChannels.
  const int pulseBand = f.GraphicChannels[0] == 'W' ? 0 : 1;
  const int ecgBand = 1 - pulseBand;
  // Near the right end of the band the flat ECG at 100 must still be drawn in Aqua.
  EXPECT_EQ(box.Canvas.Pixel(f.BandWidth - 80, f.monitorEngine().bandY(ecgBand, 100)), Aqua);
  EXPECT_EQ(box.Canvas.Pixel(20, f.monitorEngine().bandY(pulseBand, 128)), Yellow);
  // At x 20 the pulse at 128 is drawn in Yellow; at x 60 the same height must stay black.
  EXPECT_EQ(box.Canvas.Pixel(60, f.monitorEngine().bandY(pulseBand, 128)), QColor(Qt::black))
      << "a pulse wave stops at its first 0";
}

// Test1 stays disabled until Ctrl+Shift+T reaches the active form. SelectChannels1 reopens the
// channel dialog with no channels chosen, Monitor1 sets mode 1 with "ECWP" and model code 0, and
// ShowTestFinder1 toggles Form7.
TEST(ChannelMenus, SelectChannelsMonitorAndTheTestMenu) {
  MonitorFixture x;
  TForm1& f = x.form();
  EXPECT_FALSE(f.MenuItem("Test1")->isEnabled());
  f.show();
  // The shortcut reaches the form only once it is the active window, so the test waits for that
  // before the key click.
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::keyClick(&f, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(f.MenuItem("Test1")->isEnabled()) << "the service key makes the Test menu available";
  x.openControl();
  x.tick(kEcg1);
  ControlForm->hide();
  f.MenuItem("SelectChannels1")->trigger();
  EXPECT_TRUE(ControlForm->isVisible());
  EXPECT_EQ(f.GraphicChannelCount, 0) << "opened with empty lists";
  EXPECT_FALSE(ControlForm->CheckBox(kEcg1)->isChecked());
  EXPECT_TRUE(ControlForm->CheckBox(kEcg1)->isEnabled());
  f.MenuItem("Monitor1")->trigger();
  EXPECT_EQ(f.MonitorMode, 1);
  EXPECT_EQ(std::string(f.GraphicChannels.data(), f.GraphicChannelCount), "ECWP");
  EXPECT_EQ(f.RecorderModelCode, 0);
  // Compared with the state before, so the check holds whether Form7 started shown or hidden.
  const bool traceShown = Form7->isVisible();
  f.MenuItem("ShowTestFinder1")->trigger();
  EXPECT_NE(Form7->isVisible(), traceShown);
}
