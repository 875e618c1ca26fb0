/*
 * Draws the millimetre grid on a printed page and on the form's screen preview through one shared
 * line routine. ForEachMillimetreLine yields each line's dot offset and index, GridLineKindOf
 * turns the index into a 1, 5 or 10 mm kind, and the grey levels give that kind's colour. The
 * printed grid uses the printer's separate X and Y dots per millimetre and 2-dot 10 mm lines. The
 * preview uses one pixels-per-mm scale and 1-pixel lines. Both leave a 1-wide solid black pen
 * behind.
 */
#include "ecganalysis/report/ReportGrid.h"

namespace zeph::ecganalysis {
namespace {

// Both grids: vertical lines from the left edge, horizontal lines from the bottom edge upward.
template <typename CanvasT>
void DrawGridLines(CanvasT& canvas, const GridGreyLevels& levels, float dotsPerMmX, float dotsPerMmY, int widthOf10,
                   int left, int top, int right, int bottom) {
  canvas.pen.width = 1;
  canvas.pen.style = platform::PenStyle::Solid;
  // Sets colour and width for the line of index n: for example n = 20 gives a 10 mm line at
  // widthOf10, n = 15 a 5 mm line at width 1, and n = 0 a 1 mm line.
  auto usePen = [&](int n) {
    const GridLineKind kind = GridLineKindOf(n);
    canvas.pen.color = levels.Colour(kind);
    canvas.pen.width = kind == GridLineKind::Mm10 ? widthOf10 : 1;
  };
  ForEachMillimetreLine(right - left, dotsPerMmX, [&](int j, int n) {
    usePen(n);
    canvas.MoveTo(left + j, bottom);
    canvas.LineTo(left + j, top);
  });
  ForEachMillimetreLine(bottom - top, dotsPerMmY, [&](int k, int n) {
    usePen(n);
    canvas.MoveTo(left, bottom - k);
    canvas.LineTo(right, bottom - k);
  });
  canvas.pen.width = 1;
  canvas.pen.color = Qt::black;
  canvas.pen.style = platform::PenStyle::Solid;
}

}  // namespace

GridLineKind GridLineKindOf(int n) {
  if (n > 0 && n % 10 == 0) return GridLineKind::Mm10;
  if (n % 10 == 5) return GridLineKind::Mm5;
  return GridLineKind::Mm1;
}

void DrawPrintedGrid(platform::PageCanvas& canvas, const ReportGeometry& g, const GridGreyLevels& levels, bool frame,
                     int left, int top, int right, int bottom) {
  if (frame) {
    canvas.pen.color = Qt::black;
    canvas.pen.width = 5;
    canvas.Rectangle(left, top, right, bottom);
  }
  DrawGridLines(canvas, levels, g.PrintDotsPerMmX, g.PrintDotsPerMmY, 2, left, top, right, bottom);
}

void DrawGridPreview(platform::Canvas& canvas, const GridGreyLevels& levels, float pixelsPerMm, bool frame, int left,
                     int top, int width, int height) {
  // width and height act as the right and bottom edges, so for example left 10 with width 10 draws
  // nothing.
  if (width <= left || height <= top) return;
  const platform::Pen saved = canvas.pen;
  canvas.pen.mode = platform::PenMode::Copy;
  if (frame) {
    canvas.pen.color = Qt::black;
    canvas.pen.width = 2;
    canvas.Rectangle(left, top, width, height);
  }
  DrawGridLines(canvas, levels, pixelsPerMm, pixelsPerMm, 1, left, top, width, height);
  // Only the mode is restored from the saved pen, because DrawGridLines already leaves width 1,
  // black and solid.
  canvas.pen.mode = saved.mode;
}

}  // namespace zeph::ecganalysis
