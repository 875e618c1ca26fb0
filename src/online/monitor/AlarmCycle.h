#pragma once
// The alarm sounds of the on-line monitor. The digital refresh raises one pending flag per value out
// of its limits; once per lead sweep, when no sound of the last cycle is left, the pending flags become
// the active set of a new cycle; the on-line timer plays the active alarms one after another, each
// started by the end of the one before.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace zeph::online {

enum AlarmFlag : int {
  kHeartRateAlarm = 0, kTadaAlarm = 1, kBreathRateAlarm = 2, kSpO2Alarm = 3, kSystolicAlarm = 4, kDiastolicAlarm = 5,
};
inline constexpr int kAlarmCount = 6;
// The sound file of each alarm, in the program folder.
inline constexpr std::array<const char*, kAlarmCount> kAlarmSounds{"heart.wav",  "tada.wav",    "breath.wav",
                                                                   "sat.wav",    "systola.wav", "dyastola.wav"};
// AlarmSoundsLeft while muted: no cycle starts.
inline constexpr std::int32_t kMutedSoundsLeft = 100;

struct AlarmState {
  std::array<std::uint8_t, kAlarmCount> AlarmPending{};
  std::array<std::uint8_t, kAlarmCount> AlarmActive{};
  std::int32_t AlarmIndex = 0;        // the next alarm to sound; the cycle ends after the last active one
  std::int32_t AlarmSoundsLeft = 1;   // sounds of the cycle not yet finished; a cycle starts only at 0
  std::uint8_t AlarmPlayerReady = 0;  // the timer may start the next sound
  std::uint8_t AlarmRoundActive = 0;  // a cycle runs
  std::uint8_t SoundMuted = 1;        // the beat beep and the alarms are off
  bool MissingSoundReported = false;  // a sound that could not be opened was reported in this run
};

class AlarmCycle {
 public:
  struct Hooks {
    // Opens and plays a sound file of the program folder; false when it cannot be opened.
    std::function<bool(const QString& file)> play;
    std::function<void()> stopPlayer;
    // A sound that cannot be opened, once per run (it counts as played).
    std::function<void(const QString& file)> missingSound;
  };

  AlarmCycle(AlarmState& state, const Hooks& hooks) : s_(state), hooks_(hooks) {}

  // The run starts: muted, no cycle may start; otherwise the next lead sweep may start one.
  void StartRun();
  // The run ends: no cycle starts until the next run, nothing plays.
  void EndRun();
  // The lead sweep passed the right edge: a new cycle with the pending flags, when none is left.
  void StartCycle();
  // The on-line timer's tick: plays the next active alarm when the player is ready.
  void TimerTick();
  // The player finished a sound.
  void SoundFinished();
  void Mute();
  void Unmute();
  // After the blood-pressure request the cycle state is set again by the sound switch.
  void AfterBloodPressureRequest();

 private:
  // The first active index after `from` (kAlarmCount when none).
  int nextActive(int from) const;
  void stop();

  AlarmState& s_;
  const Hooks& hooks_;
};

// What the on-line timer does when the recorder has been silent for more than 2000 ms.
enum class SilentLinkAction { None, CloseMonitor, HideMonitor };
inline constexpr std::int32_t kLinkSilenceLimitMs = 2000;

// "COM1:" and "COM2:" close the monitor; "COM3:" to "COM8:" hide it (and closing the notice then
// ends the program); any other port does nothing.
SilentLinkAction silentLinkAction(const QString& portName);
// The notice of a silent link for a language (0 Bulgarian, 1 English).
QString silentLinkNotice(SilentLinkAction action, int languageIndex);

}  // namespace zeph::online
