#pragma once
// Main-form members owned by the on-line monitor and stress test.
#include <array>
#include <cstdint>

struct OnlineState {
  std::uint8_t OnLineRunning = 0;
  std::uint8_t MonitorMode = 0;
  // The on-line ECG detector's work area: channel histories, averaging rows and tables.
  std::array<std::uint8_t, 261610> OnLineEcgWork{};
  std::int32_t OnLineRrSpan = 0;  // the last RR interval in samples
  std::array<std::array<std::uint8_t, 256>, 300> OnLineTable1{};
  std::array<std::array<std::uint8_t, 256>, 300> OnLineTable2{};
  std::uint8_t SoundOn = 0;
  std::int32_t AlarmIndex = 0;
  std::uint8_t AlarmPlayerReady = 0;
  std::int32_t AlarmSoundsLeft = 0;
  std::uint8_t AlarmRoundActive = 0;
  char OsPlatformMark = 0;

  // members reset by the study view (and used by the shell's timer)
  std::uint8_t OnLineIdle = 1;
  std::int32_t ShownSys = 0, ShownDia = 0, ShownPulse = 0;
};
