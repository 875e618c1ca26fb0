/*
 * Paints the pale paper and its grey grid under a plot, and outlines frames over it. The grid
 * spacing is derived from the screen's dots per inch. Both drawing functions change the canvas's
 * pen and brush only for their own drawing.
 */
#include "ecganalysis/core/PaperGrid.h"

namespace zeph::ecganalysis {

// Inches per millimetre times 5. At 96 dpi the step is 18.9, so the counter passes it at 19 and a
// line falls every 19 pixels.
double PaperGridStep(double dotsPerInch) { return dotsPerInch * 0.03937007874015748 * 5; }

void DrawPaperGrid(platform::Canvas& canvas, const QRect& plot, double dotsPerInch) {
  const platform::Pen savedPen = canvas.pen;
  const platform::Brush savedBrush = canvas.brush;
  const int left = plot.left(), top = plot.top();
  const int right = left + plot.width(), bottom = top + plot.height();
  const double step = PaperGridStep(dotsPerInch);

  canvas.pen = platform::Pen{};
  canvas.brush = platform::Brush{kPaperColor, platform::BrushStyle::Solid};
  canvas.Rectangle(left + 1, top, right, bottom);

  canvas.pen.color = kPaperLineColor;
  // One counter runs across and then down, so the first horizontal line continues its count.
  int counter = 0;
  for (int x = left; x < right; ++x) {
    if (++counter > step) {
      canvas.MoveTo(x, top + 1);
      canvas.LineTo(x, bottom - 1);
      counter = 0;
    }
  }
  for (int y = top; y < bottom; ++y) {
    if (++counter > step) {
      canvas.MoveTo(left + 2, y);
      canvas.LineTo(right - 1, y);
      counter = 0;
    }
  }
  canvas.pen = savedPen;
  canvas.brush = savedBrush;
}

void DrawFrame(platform::Canvas& canvas, const QRect& frame, QColor colour, int width) {
  const platform::Pen savedPen = canvas.pen;
  const platform::Brush savedBrush = canvas.brush;
  canvas.pen = platform::Pen{colour, width};
  canvas.brush.style = platform::BrushStyle::Clear;
  // The canvas rectangle takes exclusive right and bottom edges and QRect's are inclusive, so
  // adding one keeps the frame's last row and column.
  canvas.Rectangle(frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1);
  canvas.pen = savedPen;
  canvas.brush = savedBrush;
}

}  // namespace zeph::ecganalysis
