#pragma once
// The two measuring markers of a graphic window, the beats picked in GR1 for the beat-edit popup, and
// the time of day under the mouse.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zeph::viewer {

// A marker follows the mouse after a mouse-down strictly within 2 pixels of it.
bool InMarkerGrabZone(int markerX, int x);

struct MarkerReadout {
  QString intervalLine;           // "T = 1587 ms"
  std::optional<QString> rate;    // "37 bpm" / "37 уд./мин."; nothing when the markers coincide or
                                  // stand a minute or more apart
};

// The interval between markers at x1 and x2 of a window drawn at `pixelsPerMm` and `mmPerSecond`.
// Nothing when the scale is unknown (no paper speed or no pixel size), so no division by zero.
std::optional<MarkerReadout> MarkerInterval(int x1, int x2, float pixelsPerMm, double mmPerSecond, int languageIndex);

// Beats picked in GR1: x positions in entries 1..count (entry 0 unused), so at most 99 picks.
using SelectedBeatArray = std::array<std::int32_t, 100>;

// Half-width of a picked beat's frame at a speed code: 20 px at 50 mm/s, 10 at 25, 5 at 10, else 0.
int BeatPickTolerance(int speedCode);

struct BeatPick {
  std::vector<std::int32_t> removed;  // positions unpicked, highest entry first (their frames to erase)
  std::optional<std::int32_t> added;  // the new pick (its frame to draw)
};

// A left click at x: removes every picked beat e with e - t < x < e + t; when none, adds x, unless the
// list is full (99 picks), when the click is ignored.
BeatPick PickBeat(SelectedBeatArray& beats, std::uint8_t& count, std::int32_t x, int tolerance);

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// A time field of a channel file header: packed BCD in a multi-channel study (recorder kind 1).
int HeaderClockField(std::uint8_t value, int recorderKind);

// A start hour and minute plus a number of seconds, folded once into a day ("23:59" + 75 s = 0:00:15).
TimeOfDay AddSecondsToStart(int startHour, int startMinute, std::int64_t seconds);

// "Time 9:05:07" (English) or "Време 9:05:07" (Bulgarian).
QString CursorTimeText(const TimeOfDay& time, int languageIndex);

}  // namespace zeph::viewer
