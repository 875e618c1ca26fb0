#pragma once
// The interval of the analysis window's playback through events and pages, and its status text.
#include <QString>

namespace zeph::ecganalysis {

// The up-down beside the play button: 5000 ms down to 100 ms in steps of 100, 1000 at start.
inline constexpr int kPlaybackSlowestMs = 5000;
inline constexpr int kPlaybackFastestMs = 100;
inline constexpr int kPlaybackStepMs = 100;
inline constexpr int kPlaybackStartMs = 1000;

// "Speed: 0.30 [s]": the interval in seconds with two decimals.
QString PlaybackSpeedText(int intervalMs);

}  // namespace zeph::ecganalysis
