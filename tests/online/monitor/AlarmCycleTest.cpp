// The alarm cycle with a fake player, and what a silent link does per port.
#include "online/monitor/AlarmCycle.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zeph::online;

namespace {

// Records what the alarm cycle asks of the player. The play hook fails for files listed in absent
// and logs the others. The stop hook counts calls, and the missing hook logs the file reported.
// The state and the hooks are declared before the cycle, so both exist when the cycle is built on
// them.
struct FakePlayer {
  AlarmState state;
  QStringList played, missing;
  QStringList absent;  // files that cannot be opened
  int stops = 0;
  // The lambdas capture this, so a copied FakePlayer would keep calling into the original object.
  AlarmCycle::Hooks hooks{[this](const QString& file) {
                            if (absent.contains(file)) return false;
                            played << file;
                            return true;
                          },
                          [this] { ++stops; }, [this](const QString& file) { missing << file; }};
  AlarmCycle cycle{state, hooks};

  // Unmuting before StartRun makes each test begin with no sounds left, as the second StartRun in
  // the run test shows.
  FakePlayer() {
    state.SoundMuted = 0;
    cycle.StartRun();
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) cycle.TimerTick();
  }
};

}  // namespace

TEST(AlarmCycle, HeartRateAndSpO2PlayOneAfterTheOther) {
  FakePlayer p;
  p.state.AlarmPending[kHeartRateAlarm] = 1;
  p.state.AlarmPending[kSpO2Alarm] = 1;
  p.cycle.StartCycle();
  // Each pending alarm adds one sound to the cycle.
  EXPECT_EQ(p.state.AlarmSoundsLeft, 2);
  p.ticks(1);
  EXPECT_EQ(p.played, QStringList({"heart.wav"}));
  p.ticks(3);
  // Ticks alone never advance the cycle; only SoundFinished lets the next sound play.
  EXPECT_EQ(p.played, QStringList({"heart.wav"})) << "the next waits for the end of this one";
  p.cycle.SoundFinished();
  p.ticks(1);
  EXPECT_EQ(p.played, QStringList({"heart.wav", "sat.wav"}));
  EXPECT_EQ(p.state.AlarmRoundActive, 0);
  p.cycle.StartCycle();
  EXPECT_EQ(p.state.AlarmSoundsLeft, 1) << "no new cycle while a sound is still playing";
  p.cycle.SoundFinished();
  EXPECT_EQ(p.state.AlarmSoundsLeft, 0);
  // Clearing AlarmPending makes StartCycle find nothing, so the round stays inactive and the ticks
  // play nothing.
  p.state.AlarmPending = {};
  p.cycle.StartCycle();
  EXPECT_EQ(p.state.AlarmRoundActive, 0) << "nothing pending: the start is tried again at the next sweep";
  p.ticks(2);
  EXPECT_EQ(p.played.size(), 2);
}

TEST(AlarmCycle, MutingStopsTheSoundAndUnmutingLetsTheNextSweepStartAgain) {
  FakePlayer p;
  p.state.AlarmPending[kBreathRateAlarm] = 1;
  p.cycle.StartCycle();
  p.ticks(1);
  // Mute calls the stop hook once and sets SoundMuted.
  p.cycle.Mute();
  EXPECT_EQ(p.stops, 1);
  EXPECT_EQ(p.state.SoundMuted, 1);
  // A SoundFinished that arrives while muted must not restart anything.
  p.cycle.SoundFinished();  // another sound of the player (a stage prompt) ends meanwhile
  p.cycle.StartCycle();
  p.ticks(3);
  EXPECT_EQ(p.played, QStringList({"breath.wav"})) << "nothing sounds while muted";
  p.cycle.Unmute();
  p.cycle.StartCycle();
  p.ticks(1);
  EXPECT_EQ(p.played, QStringList({"breath.wav", "breath.wav"}));
}

TEST(AlarmCycle, AMissingSoundIsReportedOnceCountsAsPlayedAndTheCycleGoesOn) {
  FakePlayer p;
  // heart.wav cannot be opened: it is reported, not played, and the next pending alarm plays in
  // the following tick.
  p.absent << "heart.wav";
  p.state.AlarmPending[kHeartRateAlarm] = 1;
  p.state.AlarmPending[kSystolicAlarm] = 1;
  p.cycle.StartCycle();
  p.ticks(2);
  EXPECT_EQ(p.missing, QStringList({"heart.wav"}));
  EXPECT_EQ(p.played, QStringList({"systola.wav"}));
  p.cycle.SoundFinished();
  EXPECT_EQ(p.state.AlarmSoundsLeft, 0) << "the cycle drains";
  p.cycle.StartCycle();
  p.ticks(2);
  EXPECT_EQ(p.missing.size(), 1) << "reported once per run";
  // A new run forgets what was reported, so the same missing file is reported a second time.
  p.cycle.StartRun();
  p.cycle.SoundFinished();
  p.cycle.StartCycle();
  p.ticks(1);
  EXPECT_EQ(p.missing.size(), 2);
}

TEST(AlarmCycle, TheRunsStartAndEndSetTheSoundsLeft) {
  FakePlayer p;
  p.state.SoundMuted = 1;
  p.cycle.StartRun();
  EXPECT_EQ(p.state.AlarmSoundsLeft, kMutedSoundsLeft);
  p.state.SoundMuted = 0;
  p.cycle.StartRun();
  EXPECT_EQ(p.state.AlarmSoundsLeft, 0);
  p.state.AlarmPending[kDiastolicAlarm] = 1;
  p.cycle.StartCycle();
  // EndRun restores the muted count and ends the round, so the pending diastolic alarm never
  // plays.
  p.cycle.EndRun();
  EXPECT_EQ(p.state.AlarmSoundsLeft, kMutedSoundsLeft);
  EXPECT_EQ(p.state.AlarmRoundActive, 0);
  p.ticks(2);
  EXPECT_TRUE(p.played.isEmpty());
}

TEST(LinkWatchdog, ActionAndNoticePerPort) {
  struct Case {
    const char* port;
    SilentLinkAction action;
    const char* english;
  };
  // The notice's second argument picks the language: 1 gives these English texts and 0 gives the
  // Bulgarian ones checked below. COM9 and an empty port get no action and an empty notice.
  const Case cases[] = {
      {"COM1:", SilentLinkAction::CloseMonitor, "Recorder not RESPOND !!!"},
      {"COM2:", SilentLinkAction::CloseMonitor, "Recorder not RESPOND !!!"},
      {"COM3:", SilentLinkAction::HideMonitor, "HOLTER not RESPOND !!!"},
      {"COM5:", SilentLinkAction::HideMonitor, "HOLTER not RESPOND !!!"},
      {"COM8:", SilentLinkAction::HideMonitor, "HOLTER not RESPOND !!!"},
      {"COM9:", SilentLinkAction::None, ""},
      {"", SilentLinkAction::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    EXPECT_EQ(silentLinkAction(c.port), c.action);
    EXPECT_EQ(silentLinkNotice(c.action, 1), QString(c.english));
  }
  EXPECT_EQ(silentLinkNotice(SilentLinkAction::CloseMonitor, 0), QString::fromUtf8("Рекордерът не отговаря !!!"));
  EXPECT_EQ(silentLinkNotice(SilentLinkAction::HideMonitor, 0), QString::fromUtf8("Некоректо прекьсната връзка!"));
}
