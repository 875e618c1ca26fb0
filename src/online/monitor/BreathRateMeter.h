#pragma once
// The breath-rate meter of the on-line monitor: finds breath peaks in the breath-effort samples the
// monitor draws (a peak in the middle of a nine-sample window, more than 10 units above the lowest
// sample, more than 700 ms after the previous one) and gives the rate from the mean of the last five
// intervals between peaks.
#include <array>
#include <cstdint>

namespace zeph::online {

inline constexpr int kBreathWindowLen = 9;

struct BreathRateMeter {
  std::array<std::uint8_t, 10> BreathWindow{};     // nine samples, newest at 8, and the staging byte
  std::array<std::int32_t, 5> BreathIntervals{};   // ms between peaks, newest last; 0 = not known
  std::int32_t BreathElapsedMs = 0;                // ms since the last accepted peak
  bool BreathTiming = false;                       // a peak has started the interval count
  int BreathStreamSamples = kBreathWindowLen;      // samples since the live frames restarted, up to a window

  void ResetBreathRateMeter();
  // The live frames start again after a pause of the stream: no interval spans the gap (the next peak
  // starts the count, the rate stands meanwhile) and no peak is looked for until the window holds
  // only new samples.
  void BreathStreamRestarted();
  // One sample, `elapsedMs` after the previous one. Returns the breaths per minute: 60000 / the mean
  // of the known intervals when a peak completes an interval and that mean is above one second,
  // `shownRate` while nothing changes, 0 after 20 s without a peak.
  std::int32_t PeakRateMeter(std::uint8_t sample, std::int32_t elapsedMs, std::int32_t shownRate);
};

}  // namespace zeph::online
