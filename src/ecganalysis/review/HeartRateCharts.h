#pragma once
// The bottom charts of the analysis window: the heart-rate trend (highest, mean and lowest rate per
// overview column) with its cursor, and the RR histogram or the scatter of each RR interval against
// the one before it.
#include "ecganalysis/engine/AnalysisEngineState.h"
#include "platform/core/Canvas.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zeph::ecganalysis {

inline constexpr int kRrAxisMs = 2000;

struct TrendAxis {
  int minimum = 0, maximum = 1;
};
// A vertical value on a plot whose axis runs from `axis.minimum` at the bottom to `axis.maximum` at
// the top; values outside lie outside the plot.
int PixelOf(const QRect& plot, const TrendAxis& axis, int value);
// The left axis over the first `columns` columns: up to the highest rate, down to the lowest; columns
// without a rate (highest 0, lowest 255) move neither end.
TrendAxis TrendAxisRange(const RhythmState& rhythm, int columns);

struct TrendLines {
  bool highest = true;  // "Max"
  bool mean = true;     // "Avr"
  bool lowest = true;   // "Min"
};

// The trend over the plot, the `columns` overview columns spread over its width: red highest, green
// mean and blue lowest rate, the lines broken where a column has no rate; then the yellow cursor (xor)
// at `cursorX` pixels right of the plot's left edge (0: none).
void DrawTrend(platform::Canvas& canvas, const QRect& plot, const RhythmState& rhythm, int columns,
               const TrendLines& lines, const TrendAxis& axis, int cursorX);

// The strip position of a click on the trend `offsetX` pixels right of the plot's left edge: the
// sample where the clicked overview column begins.
std::int64_t TrendClickPosition(int offsetX, int plotWidth, int columns, std::uint32_t samplesPerRowPixel);

// The RR histogram: one bar per millisecond 0 .. 1999, the left axis up to the largest bar, with the
// captions "RR" and "[ms]".
void DrawRrHistogram(platform::Canvas& canvas, const QRect& plot, const std::array<std::uint16_t, 2000>& histogram);

// Every beat's RR interval against the one before it, in milliseconds.
struct RrPair {
  int intervalMs = 0, previousMs = 0;
};
std::vector<RrPair> RrScatterPairs(const std::vector<std::uint8_t>& marks);
// A pair's dot on the plot (0 .. 2000 ms on both axes); none outside the axes.
std::optional<QPoint> ScatterDot(const RrPair& pair, const QRect& plot);
// The scatter: the diagonal of equal intervals and a sky-blue dot per beat.
void DrawRrScatter(platform::Canvas& canvas, const QRect& plot, const std::vector<RrPair>& pairs);

}  // namespace zeph::ecganalysis
