/*
 * Draws the ECG paper background with its grid and draws frames over it, either through a QPainter
 * or on a platform canvas, whose image is then painted directly.
 */
#include "ecganalysis/review/PaperGrid.h"

#include <QPainter>

namespace zeph::ecganalysis {

// 0.03937… converts millimetres to inches, so at 96 pixels an inch the step is about 18.9 pixels.
double PaperGridStep(double pixelsPerInch) { return pixelsPerInch * 0.03937007874015748 * 5; }

void DrawPaperGrid(QPainter& painter, const QRect& plot, double pixelsPerInch) {
  const int left = plot.left(), top = plot.top(), right = plot.left() + plot.width(), bottom = plot.top() + plot.height();
  const double step = PaperGridStep(pixelsPerInch);
  painter.setPen(Qt::black);
  painter.setBrush(QColor(0xDF, 0xEF, 0xFD));
  painter.drawRect(left + 1, top, right - left - 2, bottom - top - 1);
  painter.setPen(QColor(0xDF, 0xDF, 0xDF));
  // One counter runs over the columns and then on over the rows, as the lines were always laid.
  double counter = 0;
  // A line falls once the counter passes the step, so at 18.9 a line falls every 19 pixels. The
  // counter is not reset between the loops, so the first horizontal line's offset depends on what
  // was left over from the width.
  for (int x = left; x < right; ++x) {
    if (++counter > step) {
      painter.drawLine(x, top + 1, x, bottom - 2);
      counter = 0;
    }
  }
  for (int j = 0; j < bottom - top; ++j) {
    if (++counter > step) {
      painter.drawLine(left + 2, top + j, right - 2, top + j);
      counter = 0;
    }
  }
}

void DrawPaperGrid(platform::Canvas& canvas, const QRect& plot, double pixelsPerInch) {
  // The painter draws straight into the canvas image and finishes when it goes out of scope.
  QPainter painter(&canvas.image());
  DrawPaperGrid(painter, plot, pixelsPerInch);
}

void DrawFrame(platform::Canvas& canvas, const QRect& frame, QColor colour, int width) {
  const platform::Pen savedPen = canvas.pen;
  const platform::Brush savedBrush = canvas.brush;
  canvas.pen = platform::Pen{colour, width};
  canvas.brush.style = platform::BrushStyle::Clear;
  // QRect's right() and bottom() are the last pixels inside the rectangle, hence the + 1.
  canvas.Rectangle(frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1);
  canvas.pen = savedPen;
  canvas.brush = savedBrush;
}

}  // namespace zeph::ecganalysis
