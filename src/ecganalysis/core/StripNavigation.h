#pragma once
// The strip's samples per pixel, its scroll range, the playback interval and the hour ruler under the
// overview rows of the analysis window.
#include "platform/core/Canvas.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace zeph::ecganalysis {

inline constexpr std::uint8_t kMinStripDecimation = 1;
inline constexpr std::uint8_t kMaxStripDecimation = 5;

// The strip's samples per pixel after a press of "<<-" or ">>+", with the two buttons' enabled states:
// the button that would leave 1..5 is disabled by the press that tried.
struct DecimationStep {
  std::uint8_t decimation = 1;
  bool slowerEnabled = true;  // "<<-": one more sample per pixel
  bool fasterEnabled = true;  // ">>+": one sample per pixel less
};
DecimationStep MoreSamplesPerPixel(std::uint8_t decimation);
DecimationStep FewerSamplesPerPixel(std::uint8_t decimation);

// The strip scroll bar's maximum: the position that shows the last screen of the record (0 for a
// record shorter than one screen).
std::int32_t StripScrollMaximum(std::int32_t recordLength, int decimation, int stripWidth);

// The playback interval up-down: 5000 ms down to 100 ms in steps of 100, 1000 at start.
inline constexpr int kPlaybackSlowestMs = 5000;
inline constexpr int kPlaybackFastestMs = 100;
inline constexpr int kPlaybackStepMs = 100;
inline constexpr int kPlaybackStartMs = 1000;
// "Speed: 0.30 [s]": the interval in seconds with two decimals.
QString PlaybackSpeedText(int intervalMs);

// The hour ruler under the overview rows: a tick at every full clock hour of the record (the clock
// texts' time, start minute included), at the overview column of its sample, labelled with the hour
// (wrapping past midnight).
struct HourTick {
  int x = 0;
  int hour = 0;
};
std::vector<HourTick> HourTicks(std::int64_t recordLength, std::uint32_t samplesPerRowPixel, int startHour,
                                int startMinute);
// The ruler on the brush colour from y 6 down, in the canvas's pen colour and font.
void PaintHourRuler(platform::Canvas& canvas, const std::vector<HourTick>& ticks);

}  // namespace zeph::ecganalysis
