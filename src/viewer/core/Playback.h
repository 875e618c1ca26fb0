#pragma once
// Playback: the common position of the open windows moved once per main-timer tick.
#include <cstdint>

namespace zeph::viewer {

// Samples per tick of the buttons: "Start" plays 5; "Rewind" and "Forward" jump a screen width.
constexpr std::int32_t kPlaybackStartStep = 5;

// Automatic playback: one tick's move of the track bar and the step and run flags that follow.
struct PlaybackState {
  int position = 0;
  int maximum = 0;
  int step = 0;
  bool forward = true;
  bool running = false;
};
// Moves by the step, then narrows the step to 20, then to 1, then stops, each time the step as it
// then stands would leave 0..maximum; the track bar clamps the position into its range.
PlaybackState playbackTick(PlaybackState state);

}  // namespace zeph::viewer
