/*
 * Runs the alarm sound cycles over a shared AlarmState through the play, stop and missing-sound
 * hooks. StartCycle copies the pending flags into the active set and makes their count the sounds
 * left. Each TimerTick plays the active alarm at AlarmIndex and moves on, and SoundFinished counts
 * one sound down and readies the player for the next tick, so the sounds follow one another. Any
 * nonzero AlarmSoundsLeft blocks a new cycle, which Mute, EndRun and a muted StartRun rely on.
 */
#include "online/monitor/AlarmCycle.h"

#include <algorithm>

namespace zeph::online {

void AlarmCycle::StartRun() {
  // Muted, the count is parked at kMutedSoundsLeft so no cycle starts; unmuted, 0 lets the next
  // sweep start one.
  s_.AlarmSoundsLeft = s_.SoundMuted == 1 ? kMutedSoundsLeft : 0;
  s_.MissingSoundReported = false;
}

void AlarmCycle::EndRun() {
  stop();
  // Set after stopping the player, so no cycle starts until StartRun resets the count.
  s_.AlarmSoundsLeft = kMutedSoundsLeft;
  s_.AlarmRoundActive = 0;
  s_.AlarmPlayerReady = 0;
}

int AlarmCycle::nextActive(int from) const {
  // Example: with active {0,1,0,1,0,0}, from 2 gives 3 and from 4 gives 6, which callers read as
  // the end of the round.
  for (int i = std::max(0, from); i < kAlarmCount; ++i)
    if (s_.AlarmActive[static_cast<std::size_t>(i)]) return i;
  return kAlarmCount;
}

void AlarmCycle::StartCycle() {
  // While muted no cycle starts, even when another sound of the player (a stage prompt) has counted
  // the muted cycle's sounds down.
  if (s_.SoundMuted == 1 || s_.AlarmSoundsLeft != 0) return;
  s_.AlarmActive = s_.AlarmPending;
  // Pending {1,0,1,0,0,1} gives 3 sounds that must finish before the next cycle may start.
  s_.AlarmSoundsLeft = static_cast<std::int32_t>(std::count(s_.AlarmActive.begin(), s_.AlarmActive.end(), 1));
  if (s_.AlarmSoundsLeft == 0) return;
  s_.AlarmIndex = nextActive(0);
  s_.AlarmPlayerReady = 1;
  s_.AlarmRoundActive = 1;
}

void AlarmCycle::TimerTick() {
  if (s_.AlarmRoundActive != 1 || s_.AlarmPlayerReady != 1) return;
  bool played = true;
  if (s_.AlarmIndex >= 0 && s_.AlarmIndex < kAlarmCount && s_.AlarmActive[static_cast<std::size_t>(s_.AlarmIndex)]) {
    const QString file = QString::fromLatin1(kAlarmSounds[static_cast<std::size_t>(s_.AlarmIndex)]);
    // An unset play hook counts as a failed play.
    played = hooks_.play && hooks_.play(file);
    if (!played && !s_.MissingSoundReported) {
      s_.MissingSoundReported = true;
      if (hooks_.missingSound) hooks_.missingSound(file);
    }
  }
  s_.AlarmIndex = nextActive(s_.AlarmIndex + 1);
  // The round ends after the last active alarm, but StartCycle still waits until SoundFinished has
  // drained the count.
  if (s_.AlarmIndex == kAlarmCount) {
    s_.AlarmIndex = 0;
    s_.AlarmRoundActive = 0;
  }
  s_.AlarmPlayerReady = 0;
  // A sound that could not be played never reports its end: it counts as played at once, so the
  // cycle goes on and drains instead of trying the same sound at every tick.
  if (!played) SoundFinished();
}

void AlarmCycle::SoundFinished() {
  if (s_.AlarmSoundsLeft <= 0) return;
  --s_.AlarmSoundsLeft;
  s_.AlarmPlayerReady = 1;
}

void AlarmCycle::stop() {
  if (hooks_.stopPlayer) hooks_.stopPlayer();
}

void AlarmCycle::Mute() {
  s_.SoundMuted = 1;
  s_.AlarmSoundsLeft = 1;
  s_.AlarmRoundActive = 0;
  stop();
  s_.AlarmPlayerReady = 0;
}

void AlarmCycle::Unmute() {
  s_.SoundMuted = 0;
  s_.AlarmSoundsLeft = 0;
}

void AlarmCycle::AfterBloodPressureRequest() {
  // Muted, the state matches Mute's; unmuted, nothing is left, so the next sweep may start a
  // cycle.
  if (s_.SoundMuted == 1) {
    s_.AlarmSoundsLeft = 1;
    s_.AlarmRoundActive = 0;
    stop();
    s_.AlarmPlayerReady = 0;
  } else {
    s_.AlarmRoundActive = 1;
    s_.AlarmSoundsLeft = 0;
  }
}

SilentLinkAction silentLinkAction(const QString& portName) {
  if (portName == "COM1:" || portName == "COM2:") return SilentLinkAction::CloseMonitor;
  for (int n = 3; n <= 8; ++n)
    if (portName == QString("COM%1:").arg(n)) return SilentLinkAction::HideMonitor;
  return SilentLinkAction::None;
}

QString silentLinkNotice(SilentLinkAction action, int languageIndex) {
  // Any index other than 0 gets the English text.
  const bool bulgarian = languageIndex == 0;
  switch (action) {
    case SilentLinkAction::CloseMonitor:
      return bulgarian ? QString::fromUtf8("Рекордерът не отговаря !!!") : QStringLiteral("Recorder not RESPOND !!!");
    case SilentLinkAction::HideMonitor:
      return bulgarian ? QString::fromUtf8("Некоректо прекьсната връзка!") : QStringLiteral("HOLTER not RESPOND !!!");
    case SilentLinkAction::None: break;
  }
  return {};
}

}  // namespace zeph::online
