#pragma once
// DrawTrendDiagram: one drawer for the five trends of a whole record against clock time — heart rate
// per beat, breath rate per breath, heart-rate deviation, SO2 and apnoea events — after
// DiagramLayout(target, Shape::Trend). Each kind reads one float series ended by its end value.
//
// The heart-rate deviation trend (kind 2) plots the deviation index of each beat from beat 301 on
// (the index needs the 300 beats before it), in percent, inside the scale of the index's extremes
// and its 90 % and 109 % reference lines. The beats' heart rates give the time axis as in the
// heart-rate trend; each pixel column takes the middle of the lowest and highest index in it, and
// the columns are smoothed like the heart-rate trend's (15 columns on screen, 40 on paper). The
// beats before 301 advance the time axis and draw nothing.
//
// The printed SO2 trend draws the raw curve of the screen beneath its smoothed curve: each pixel
// column a stroke from its lowest to its highest value, so every desaturation the screen shows is on
// paper too (the smoothing alone averages a dip of half a minute away).
#include "diagrams/core/DiagramFrame.h"
#include "diagrams/core/DiagramSurface.h"
#include "diagrams/core/EcgDetails.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zeph::diagrams {

// The beat from which the deviation index exists; its entry k belongs to beat FirstDeviationBeat + k.
inline constexpr std::size_t FirstDeviationBeat = 301;

struct TrendInput {
  TrendKind kind = TrendKind::Pulse;
  std::span<const float> series;            // TrendSeries
  std::span<const std::uint8_t> letters;    // apnoea events: 'C', 'O', 'M', 'H' at each event's start
  std::span<const std::int32_t> deviation;  // heart-rate deviation index per beat from beat 301
  float recordLengthMs = 0;
  int startHour = 0, startMinute = 0;
  float sampleRate = 32;                    // samples per second of the study

  int hrMax = 0, hrMin = 220, maxHeartRate = 0;  // heart-rate extremes of the R-peak pass
  int breathMax = 0, breathMin = 70;             // breath-rate extremes of the breath detection
  int deviationMax = 0, deviationMin = 200;
  int tachycardiaLimit = 120, bradycardiaLimit = 40;

  bool printing = false;
  int screenWidth = 1920;        // the screen's columns
  int screenDeviceWidth = 1920;  // the printed breath-rate trend smooths over page width x 10 / this: the
                                 // screen's own pixels, so that one screen prints alike at every scale
  EcgDetails details;      // shown beside the heart-rate trend on screen
};

struct TrendOutcome {
  std::vector<int> columns;  // TrendColumns: the value drawn for each pixel column of the target
  int lastColumn = -1;
};

TrendOutcome DrawTrendDiagram(DiagramSurface& surface, DiagramFrame& frame, const TrendInput& input);

// The SO2 trend's series: the samples after the header as floats, then five more entries, all 255
// from the end of the samples (255 ends the series).
std::vector<float> So2TrendSeries(std::span<const std::uint8_t> image);

// The clock label of a trend or blood-pressure time axis: hour, ":" and the minute with two digits.
QString AxisClockText(int hour, int minute);

// The clock time of grid step `step` (1..10) of a time axis of `axisMinutes` from the start time: the
// elapsed minutes are counted from the start each time, so the labels never drift.
struct AxisClock {
  int hour = 0, minute = 0;
};
AxisClock AxisClockAt(int startHour, int startMinute, int axisMinutes, int step);

// Total minutes of a trend's time axis for a record of `recordMinutes`: ten more for records above an
// hour, one more otherwise, so the axis always ends after the record.
int TrendAxisMinutes(double recordMinutes);

}  // namespace zeph::diagrams
