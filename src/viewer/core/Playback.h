#pragma once
// Playback: the common position of the open windows moved once per main-timer tick.
#include <cstdint>

namespace zeph::viewer {

// Samples per tick of the buttons: "Start" plays 5; "Rewind" and "Forward" jump a screen width.
constexpr std::int32_t kPlaybackStartStep = 5;

}  // namespace zeph::viewer
