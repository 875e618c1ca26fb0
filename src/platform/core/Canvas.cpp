/*
 * Keeps a persistent RGB32 picture plus pen, brush, font and pen position, and draws into it on
 * demand. Thin lines go through a Bresenham stepper and PixelWriter, which applies the pen's
 * raster mode to each pixel itself. Wide lines, ellipses and text go through a QPainter set up
 * from the same pen and brush. Between BeginStroke and EndStroke, PixelWriter sends the pixels of
 * the old-colour-keeping modes to stroke_ instead of the picture, and EndStroke (or a resize)
 * flips them into image_.
 */
#include "platform/core/Canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zeph::platform {
namespace {

// Maps only the raster modes to a QPainter composition mode; copy, white and black fall to
// SourceOver because EffectiveColor already picks their colour.
QPainter::CompositionMode compositionFor(PenMode mode) {
  switch (mode) {
    case PenMode::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case PenMode::Xor: return QPainter::RasterOp_SourceXorDestination;
    case PenMode::Not: return QPainter::RasterOp_NotDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

// Lines reaching far beyond any picture are cut to this range first, so that a wild coordinate
// neither overflows the stepping nor walks billions of steps outside the picture.
constexpr int kCoordinateLimit = 1 << 24;

// Cuts the segment to the square ±kCoordinateLimit by its parameter t in 0..1. Each side narrows
// t0 (entering) or t1 (leaving). For example, (0,0) to (2^25,0) gives t1 = 2^24 / 2^25 = 0.5, so
// `to` becomes (2^24,0). Returns false when no part lies inside.
bool cutToLimit(QPoint& from, QPoint& to) {
  auto inside = [](QPoint p) {
    return std::abs(qint64(p.x())) <= kCoordinateLimit && std::abs(qint64(p.y())) <= kCoordinateLimit;
  };
  if (inside(from) && inside(to)) return true;
  const double x0 = from.x(), y0 = from.y(), dx = double(to.x()) - x0, dy = double(to.y()) - y0;
  double t0 = 0, t1 = 1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {x0 + kCoordinateLimit, kCoordinateLimit - x0, y0 + kCoordinateLimit, kCoordinateLimit - y0};
  for (int i = 0; i < 4; ++i) {
    // A zero p means the line runs parallel to this side; a negative q then puts it wholly
    // outside.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  // The entering parameter past the leaving one means the segment misses the square.
  if (t0 > t1) return false;
  from = QPoint(int(std::lround(x0 + t0 * dx)), int(std::lround(y0 + t0 * dy)));
  to = QPoint(int(std::lround(x0 + t1 * dx)), int(std::lround(y0 + t1 * dy)));
  return true;
}

}  // namespace

QColor EffectiveColor(const Pen& pen) {
  if (pen.mode == PenMode::White) return Qt::white;
  if (pen.mode == PenMode::Black) return Qt::black;
  return pen.color;
}

Qt::PenStyle QtPenStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::Clear: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

Canvas::Canvas(QSize size, QColor background)
    : image_(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32) {
  image_.fill(background);
  font.setStyleStrategy(QFont::NoAntialias);
}

void Canvas::resize(QSize size) {
  size = size.expandedTo(QSize(1, 1));
  if (size == image_.size()) return;
  // stroke_ is sized to the old picture, so its pending pixels go into the old image before that
  // image is copied; the stroke then goes on at the new size.
  if (stroking_) stroke_.FlipInto(image_);
  QImage next(size, QImage::Format_RGB32);
  // Fills with the brush colour so the areas beyond the old picture take it; the old image then
  // covers the top-left part, and whatever lies beyond the new size is cut.
  next.fill(brush.color);
  QPainter painter(&next);
  painter.drawImage(0, 0, image_);
  painter.end();
  image_ = next;
  if (stroking_) stroke_.Fit(size);
}

namespace {

// The pixels of a 32-bit picture written through one pointer. Every pen mode turns a pixel into
// 0xFF000000 | ((old & keep) ^ flip): copy and the white and black pens keep nothing of the old
// colour, not-XOR, XOR and not keep all of it and flip the bits of their colour. Given a stroke, the
// modes that keep the old colour add their bits to the stroke's pixels instead.
class PixelWriter {
 public:
  PixelWriter(QImage& image, PenMode mode, QRgb color, StrokeBuffer* stroke)
      : bits_(reinterpret_cast<QRgb*>(image.bits())),
        stride_(image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))),
        width_(image.width()),
        height_(image.height()) {
    // Alpha is dropped here, and apply always sets it back to opaque.
    const QRgb rgb = color & 0x00FFFFFFu;
    switch (mode) {
      // Not-XOR flips the bits the colour lacks: a black pen on white gives (0xFFFFFF & 0xFFFFFF)
      // ^ 0xFFFFFF = 0, and a second pass gives white back.
      case PenMode::NotXor: keep_ = 0x00FFFFFFu, flip_ = ~rgb & 0x00FFFFFFu; break;
      case PenMode::Xor: keep_ = 0x00FFFFFFu, flip_ = rgb; break;
      case PenMode::Not: keep_ = 0x00FFFFFFu, flip_ = 0x00FFFFFFu; break;
      case PenMode::White: keep_ = 0, flip_ = 0x00FFFFFFu; break;
      case PenMode::Black: keep_ = 0, flip_ = 0; break;
      default: keep_ = 0, flip_ = rgb; break;
    }
    // Only the modes that keep the old colour join a stroke; copy, white and black pens write at
    // once even while stroking.
    if (keep_ != 0) stroke_ = stroke;
  }

  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels outside the picture are left out.
  void put(int x, int y) const {
    // The unsigned casts turn negative coordinates into huge values, so one comparison per axis
    // rejects both sides.
    if (static_cast<unsigned>(x) < static_cast<unsigned>(width_) && static_cast<unsigned>(y) < static_cast<unsigned>(height_))
      column(x, y, y + 1);
  }
  // Rows first .. last - 1 of column x, all inside the picture.
  void column(int x, int first, int last) const {
    if (stroke_) {
      // The flip bits, not a finished colour, go to the stroke, so EndStroke can combine pens of
      // several colours.
      stroke_->Add(x, first, last, flip_);
      return;
    }
    // stride_ counts pixels, not bytes, so p moves down one row per step.
    for (QRgb* p = bits_ + first * stride_ + x; first < last; ++first, p += stride_) apply(*p);
  }

 private:
  void apply(QRgb& pixel) const { pixel = 0xFF000000u | ((pixel & keep_) ^ flip_); }

  QRgb* bits_;
  qsizetype stride_;
  int width_, height_;
  QRgb keep_ = 0, flip_ = 0;
  StrokeBuffer* stroke_ = nullptr;
};

// Whether a patterned pen paints the step-th pixel of a line.
bool patternPaints(PenStyle style, int step) {
  // step counts pixels from the start of each line, so a pattern starts over at every LineTo. For
  // example, Dash paints steps 0..17 and skips 18..23 of each 24.
  switch (style) {
    case PenStyle::Dot: return step % 2 == 0;
    case PenStyle::Dash: return step % 24 < 18;
    case PenStyle::DashDot: return step % 24 < 12 || step % 24 == 18;
    default: return true;
  }
}

}  // namespace

void Canvas::thinLine(QPoint from, QPoint to) {
  if (!cutToLimit(from, to)) return;
  // The stroke is handed over only while one is open; PixelWriter still ignores it for non-keeping
  // modes.
  const PixelWriter pixels(image_, pen.mode, pen.color.rgb(), stroking_ ? &stroke_ : nullptr);
  int x = from.x(), y = from.y();
  // Patterned vertical lines take the Bresenham path so their pattern is kept.
  if (x == to.x() && pen.style == PenStyle::Solid) {
    // A solid vertical line (a trace column): its rows inside the picture, down or up.
    if (x < 0 || x >= pixels.width()) return;
    // Both directions leave out the end row: for y=5 to 9, rows 5..8 are painted; for y=9 to 5,
    // rows 6..9. When from equals to, first equals last and nothing is drawn.
    const int first = to.y() > y ? y : to.y() + 1, last = to.y() > y ? to.y() : y + 1;
    pixels.column(x, std::max(first, 0), std::min(last, pixels.height()));
    return;
  }
  // Bresenham from `from` towards `to`, leaving out the end point.
  const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
  const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
  // The error term tracks both axes at once, because dy is kept negative.
  int err = dx + dy;
  // The loop ends on reaching `to` before painting it, which keeps joined segments from painting
  // their shared point twice.
  for (int step = 0; x != to.x() || y != to.y(); ++step) {
    if (patternPaints(pen.style, step)) pixels.put(x, y);
    const int e2 = 2 * err;
    // When both tests pass, x and y both move in this step, which is a diagonal step.
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

void Canvas::paintWithPainter(const std::function<void(QPainter&)>& draw, bool usePen, bool useBrush) {
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setCompositionMode(compositionFor(pen.mode));
  if (usePen && pen.style != PenStyle::Clear) {
    QPen qpen(EffectiveColor(pen));
    // Width 0 is QPainter's one-pixel cosmetic pen, matching what a width of 1 means here.
    qpen.setWidth(pen.width <= 1 ? 0 : pen.width);
    qpen.setStyle(QtPenStyle(pen.style));
    // A flat cap stops a wide line at its end points instead of running past them.
    qpen.setCapStyle(Qt::FlatCap);
    painter.setPen(qpen);
  } else {
    painter.setPen(Qt::NoPen);
  }
  if (useBrush && brush.style == BrushStyle::Solid) painter.setBrush(brush.color);
  else painter.setBrush(Qt::NoBrush);
  draw(painter);
}

void Canvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  if (pen.style != PenStyle::Clear) {
    // Only thin lines honour strokes and the exact end-point rule; wide lines are drawn by
    // QPainter under the composition mode.
    if (pen.width <= 1) {
      thinLine(pos_, to);
    } else {
      const QPoint from = pos_;
      paintWithPainter([&](QPainter& p) { p.drawLine(from, to); }, true, false);
    }
  }
  // The pen position moves even when a clear pen draws nothing.
  pos_ = to;
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  // An empty or inverted rectangle draws nothing and leaves the pen position alone.
  if (right <= left || bottom <= top) return;
  if (brush.style == BrushStyle::Solid) {
    QPainter painter(&image_);
    // A QRect built from two corners includes both, hence right - 1 and bottom - 1.
    painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), brush.color);
  }
  if (pen.style == PenStyle::Clear) return;
  // Each of the four LineTo calls leaves out its end point, so every corner is painted exactly
  // once, the last side ending on the first corner. The caller's pen position is restored
  // afterwards.
  const QPoint saved = pos_;
  MoveTo(left, top);
  LineTo(right - 1, top);
  LineTo(right - 1, bottom - 1);
  LineTo(left, bottom - 1);
  LineTo(left, top);
  pos_ = saved;
}

void Canvas::FillRect(const QRect& rect) {
  QPainter painter(&image_);
  painter.fillRect(rect, brush.color);
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
  paintWithPainter([&](QPainter& p) { p.drawEllipse(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))); },
                   true, true);
}

void Canvas::TextOut(int x, int y, const QString& text) {
  // The font is copied so that text stays aliased even after a caller assigns a new font.
  QFont f = font;
  f.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics metrics(f);
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(f);
  if (brush.style == BrushStyle::Solid) {
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), brush.color);
  }
  // Text ignores the pen's raster mode: a text is never inverted.
  painter.setPen(fontColor);
  // drawText takes a baseline, so the ascent turns the top-left y into it.
  painter.drawText(x, y + metrics.ascent(), text);
  // The pen position moves to the text's right edge on the same top line.
  pos_ = QPoint(x + metrics.horizontalAdvance(text), y);
}

int Canvas::TextWidth(const QString& text) const { return QFontMetrics(font).horizontalAdvance(text); }

int Canvas::TextHeight(const QString&) const { return QFontMetrics(font).height(); }

QColor Canvas::Pixel(int x, int y) const {
  // Outside the picture, the result is an invalid QColor.
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return QColor();
  return QColor(image_.pixel(x, y));
}

void Canvas::SetPixel(int x, int y, QColor color) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  image_.setPixel(x, y, color.rgb());
}

void Canvas::Clear(QColor color) { image_.fill(color); }

void Canvas::BeginStroke() {
  // A second BeginStroke is ignored, so a stroke is never refitted while it is open.
  if (stroking_) return;
  stroking_ = true;
  stroke_.Fit(image_.size());
}

void Canvas::EndStroke() {
  if (!stroking_) return;
  // Only now does the stroke show in the picture.
  stroke_.FlipInto(image_);
  stroking_ = false;
}

}  // namespace zeph::platform
