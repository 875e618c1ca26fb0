#pragma once
// The millimetre grid under the printed ECG strips, and its preview on the report form: lines every
// millimetre in the 1 mm grey, every fifth in the 5 mm grey and every tenth in the 10 mm grey.
#include "ecganalysis/report/GridSettings.h"
#include "ecganalysis/report/ReportGeometry.h"
#include "platform/core/Canvas.h"
#include "platform/core/PageCanvas.h"

namespace zeph::ecganalysis {

// The kind of the n-th line counted from the grid's edge: from the eleventh line on every tenth line
// is a 10 mm line and the line halfway between a 5 mm line; the first line is a 1 mm line.
GridLineKind GridLineKindOf(int n);

// Calls draw(offset, n) for every millimetre line across `extent` dots: a float accumulator steps by
// `dotsPerMm`, and a line falls on the dot offset that equals the accumulator truncated.
template <typename Draw>
void ForEachMillimetreLine(int extent, float dotsPerMm, Draw draw) {
  float next = 0;
  int n = 0;
  for (int offset = 0; offset < extent; ++offset) {
    if (offset != static_cast<int>(next)) continue;
    draw(offset, n++);
    next += dotsPerMm;
  }
}

// The grid filling (left, top, right, bottom) of a printed page; with `frame` a black frame 5 dots
// wide first. 10 mm lines are 2 dots wide. Lines are counted from the left and the bottom edge.
void DrawPrintedGrid(platform::PageCanvas& canvas, const ReportGeometry& geometry, const GridGreyLevels& levels,
                     bool frame, int left, int top, int right, int bottom);

// The form's preview of the levels on the screen at `pixelsPerMm`; `width` and `height` serve as the
// right and bottom edge. Nothing is drawn over an empty area.
void DrawGridPreview(platform::Canvas& canvas, const GridGreyLevels& levels, float pixelsPerMm, bool frame, int left,
                     int top, int width, int height);

}  // namespace zeph::ecganalysis
