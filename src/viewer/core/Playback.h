#pragma once
// Playback: the common position of the open windows moved once per main-timer tick.
#include <cstdint>

namespace zeph::viewer {

struct PlaybackState {
  std::int64_t position = 0;  // the track bar's position, kept within 0..max
  std::int64_t max = 0;
  std::int32_t step = 5;      // samples per tick
  bool forward = true;
  bool running = false;
};

// Samples per tick of the buttons: "Start" plays 5; "Rewind" and "Forward" jump a screen width.
constexpr std::int32_t kPlaybackStartStep = 5;

// One tick: moves the position by the step, then, while the step would cross either end of the
// record, slows to 20, then to 1 sample, and stops when even one sample does not fit.
void PlaybackTick(PlaybackState& state);

}  // namespace zeph::viewer
