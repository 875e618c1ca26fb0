/*
 * Draws a page canvas's shapes and text with a QPainter, without antialiasing. Line gathers
 * consecutive segments of one pen into a pending polyline. Rectangle, Ellipse, TextOut and the
 * destructor all call Flush first, so the lines reach the page before anything drawn after them.
 */
#include "platform/core/PainterPageCanvas.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace zeph::platform {
namespace {

bool SamePen(const Pen& a, const Pen& b) {
  return a.color == b.color && a.width == b.width && a.style == b.style && a.mode == b.mode;
}

// Turns an exclusive right and bottom into Qt's rectangle, whose one-dot outline reaches the far
// corner: Cover(0, 0, 10, 5) is 9 by 4 from (0, 0), so it outlines dots 0..9 across and 0..4 down.
QRectF Cover(int left, int top, int right, int bottom) {
  return QRectF(left, top, right - left - 1, bottom - top - 1);
}

}  // namespace

PainterPageCanvas::PainterPageCanvas(QPainter& painter, int dpi) : PageCanvas(dpi), painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

PainterPageCanvas::~PainterPageCanvas() { Flush(); }

void PainterPageCanvas::UsePen(const Pen& from) {
  if (from.style == PenStyle::Clear) {
    painter_.setPen(Qt::NoPen);
    return;
  }
  QPen qpen(EffectiveColor(from));
  // A width below 1 is drawn one dot wide.
  qpen.setWidth(from.width < 1 ? 1 : from.width);
  qpen.setStyle(QtPenStyle(from.style));
  // Wide printer pens end and join round; one-dot lines end where they end.
  qpen.setCapStyle(from.width > 1 ? Qt::RoundCap : Qt::FlatCap);
  qpen.setJoinStyle(from.width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
  painter_.setPen(qpen);
}

void PainterPageCanvas::Line(QPoint from, QPoint to) {
  // A segment extends the pending polyline only when it starts where the last one ended and the
  // pen is unchanged; otherwise the pending lines are drawn with the pen they were gathered under.
  if (!pending_.isEmpty() && pending_.last() == from && SamePen(pendingPen_, pen)) {
    pending_ << to;
    return;
  }
  Flush();
  pendingPen_ = pen;
  pending_ << from << to;
}

void PainterPageCanvas::Flush() {
  if (pending_.isEmpty()) return;
  UsePen(pendingPen_);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawPolyline(pending_);
  pending_.clear();
}

void PainterPageCanvas::Rectangle(int left, int top, int right, int bottom) {
  Flush();
  // An empty or inverted rectangle draws nothing, not even its outline.
  if (right <= left || bottom <= top) return;
  // The fill gets right + 1 and bottom + 1, so it covers left..right-1 and top..bottom-1 in full,
  // the same dots as the outline.
  if (brush.style == BrushStyle::Solid) painter_.fillRect(Cover(left, top, right + 1, bottom + 1), brush.color);
  UsePen(pen);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(Cover(left, top, right, bottom));
}

void PainterPageCanvas::Ellipse(int left, int top, int right, int bottom) {
  Flush();
  UsePen(pen);
  if (brush.style == BrushStyle::Solid) painter_.setBrush(brush.color);
  else painter_.setBrush(Qt::NoBrush);
  painter_.drawEllipse(Cover(left, top, right, bottom));
}

void PainterPageCanvas::TextOut(int x, int y, const QString& text) {
  Flush();
  const QFont qfont = QtFont();
  const QFontMetricsF& metrics = Metrics();
  // The background spans the text's measured width and the font's full height from the top-left
  // corner.
  if (brush.style == BrushStyle::Solid)
    painter_.fillRect(QRectF(x, y, TextWidth(text), std::ceil(metrics.height())), brush.color);
  painter_.setFont(qfont);
  // The text is always drawn in black, whatever the pen's colour.
  painter_.setPen(QPen(Qt::black));
  // drawText places the baseline, so adding the ascent puts the top of the text at y.
  painter_.drawText(QPointF(x, y + metrics.ascent()), text);
  // As with LineTo, the pen position ends where the text ends.
  MoveTo(x + TextWidth(text), y);
}

}  // namespace zeph::platform
