#pragma once
// The time bar of the analysis window: four pictures under the overview rows that show the day, the
// night band (19:59 and the twelve hours after it) and the morning, and the hour ruler with the clock
// hour of every record hour.
#include "ecganalysis/engine/RecordClock.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QPainter;

namespace zeph::ecganalysis {

// Widths and visibility of the pictures Image1 (day before the night), Image2 (night), Image3
// (morning) and Image4 (day after it), laid side by side from Image1's left edge.
struct NightBandLayout {
  std::array<int, 4> widths{};
  std::array<int, 4> lefts{};  // relative to Image1's left edge
  std::array<bool, 4> shown{};
  std::int32_t nightEndSample = 0;  // the night's end, moved back by the morning picture when it fits
};

// `nightStart` may be negative (the record starts after 19:59: the night began before it); only the
// pictures clip it to the record's start. `morningWidth` is Image3's fixed width in pixels.
NightBandLayout LayoutNightBand(std::int64_t length, std::uint32_t samplesPerPixel, std::int32_t nightStart,
                                std::int32_t nightEnd, int morningWidth);

// The four pictures, drawn by the program: 0 day, 1 night, 2 morning, 3 day.
QImage TimeBarPicture(int which, QSize size);

// "hours:minutes" of the record's length without leading zeros (23 hours 7 minutes read 23:7).
QString DurationLabel(int hours, int minutes);
// The hour ruler under the overview rows has a tick at every full hour of the record's clock
// (HourTicks) at the overview column of its sample.
// The ruler: the band under y 6 in the button face colour, and at every tick a navy line with its hour.
void PaintHourRuler(QPainter& painter, QSize size, const std::vector<HourTick>& ticks);

}  // namespace zeph::ecganalysis
