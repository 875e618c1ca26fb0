/*
 * Wraps a platform canvas so that each line, rectangle, ellipse and text is first appended to the
 * optional DrawLog and then drawn. Font sizes in points become pixel heights through the surface's
 * dpi with MulDiv, and fontSize_ and the negative fontHeight_ are kept in step. The pen and brush
 * setters write into the canvas itself, so a setting holds until the next call changes it.
 */
#include "diagrams/core/DiagramSurface.h"

#include <cstdint>
#include <cstdlib>

namespace zeph::diagrams {

// The product is taken in 64 bits so a*b cannot overflow, and half of |c| is added before dividing
// to round: MulDiv(8, 96, 72) = (768 + 36) / 72 = 11, and MulDiv(-8, 96, 72) = -11.
int MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  const std::int64_t product = std::int64_t(a) * b;
  const std::int64_t half = std::llabs(c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
  return int(negative ? -magnitude : magnitude);
}

// Each finder scans the log in drawing order; a returned pointer points into items, so a later
// push_back or clear can invalidate it.
std::vector<DrawnItem> DrawLog::texts() const {
  std::vector<DrawnItem> out;
  for (const DrawnItem& item : items)
    if (item.kind == DrawnItem::Kind::Text) out.push_back(item);
  return out;
}

const DrawnItem* DrawLog::findText(const QString& text) const {
  for (const DrawnItem& item : items)
    if (item.kind == DrawnItem::Kind::Text && item.text == text) return &item;
  return nullptr;
}

const DrawnItem* DrawLog::findTextStarting(const QString& prefix) const {
  for (const DrawnItem& item : items)
    if (item.kind == DrawnItem::Kind::Text && item.text.startsWith(prefix)) return &item;
  return nullptr;
}

// Colours must compare equal exactly.
std::vector<DrawnItem> DrawLog::lines(QColor color) const {
  std::vector<DrawnItem> out;
  for (const DrawnItem& item : items)
    if (item.kind == DrawnItem::Kind::Line && item.color == color) out.push_back(item);
  return out;
}

// A dpi of zero or below falls back to 96.
DiagramSurface::DiagramSurface(platform::Canvas& canvas, int dpi, DrawLog* log)
    : canvas_(canvas), dpi_(dpi > 0 ? dpi : 96), log_(log) {
  // fontHeight_ starts at 0 until this call sets a real height.
  setFontSize(8);
}

void DiagramSurface::setPen(QColor color, int width, platform::PenStyle style) {
  canvas_.pen.color = color;
  canvas_.pen.width = width;
  canvas_.pen.style = style;
  // The mode is reset to Copy on every call, so a mode left on the canvas does not carry into the
  // diagram's lines.
  canvas_.pen.mode = platform::PenMode::Copy;
}

void DiagramSurface::setBrush(QColor color) {
  canvas_.brush.color = color;
  canvas_.brush.style = platform::BrushStyle::Solid;
}

void DiagramSurface::setFontSize(int points) {
  fontSize_ = points;
  // 8 pt gives -11 at 96 dpi and -33 at 300 dpi.
  fontHeight_ = -MulDiv(points, dpi_, 72);
  // At least one pixel, so a zero size or a tiny dpi still yields a usable font.
  canvas_.font.setPixelSize(std::max(1, -fontHeight_));
}

void DiagramSurface::fitFontSize(const QString& text, int points, int width) {
  constexpr int smallest = 6;  // the smallest size the diagrams print in
  // Each step resets the font before TextWidth measures again; the loop gives up at 6 pt even if
  // the text is still too wide.
  setFontSize(points);
  while (fontSize_ > smallest && canvas_.TextWidth(text) > width) setFontSize(fontSize_ - 1);
}

void DiagramSurface::setFontHeight(int height) {
  if (height > 0) height = -height;
  fontHeight_ = height;
  // The size in points is rounded back from the height: -11 at 96 dpi gives 11 * 72 / 96 = 8.25,
  // so 8.
  fontSize_ = MulDiv(-height, 72, dpi_);
  canvas_.font.setPixelSize(std::max(1, -fontHeight_));
}

void DiagramSurface::setFontFamily(const QString& family) { canvas_.font.setFamily(family); }

void DiagramSurface::LineTo(int x, int y) {
  if (log_) {
    // The start is the canvas's pen position, read before drawing moves it.
    log_->items.push_back({DrawnItem::Kind::Line, canvas_.penPos(), QPoint(x, y), QString(), canvas_.pen.color,
                           canvas_.pen.width, canvas_.pen.style, 0});
  }
  canvas_.LineTo(x, y);
}

void DiagramSurface::Rectangle(int left, int top, int right, int bottom) {
  if (log_) {
    log_->items.push_back({DrawnItem::Kind::Rectangle, QPoint(left, top), QPoint(right, bottom), QString(),
                           canvas_.pen.color, canvas_.pen.width, canvas_.pen.style, 0});
  }
  canvas_.Rectangle(left, top, right, bottom);
}

void DiagramSurface::Ellipse(int left, int top, int right, int bottom) {
  if (log_) {
    log_->items.push_back({DrawnItem::Kind::Ellipse, QPoint(left, top), QPoint(right, bottom), QString(),
                           canvas_.pen.color, canvas_.pen.width, canvas_.pen.style, 0});
  }
  canvas_.Ellipse(left, top, right, bottom);
}

void DiagramSurface::TextOut(int x, int y, const QString& text) {
  if (log_) {
    // The box is measured at the current font, and the size logged is the one in points.
    const QPoint corner(x + canvas_.TextWidth(text), y + canvas_.TextHeight(text));
    log_->items.push_back({DrawnItem::Kind::Text, QPoint(x, y), corner, text, canvas_.fontColor, 0,
                           platform::PenStyle::Solid, fontSize_});
  }
  canvas_.TextOut(x, y, text);
}

void DiagramSurface::ClearWithBorder() {
  setBrush(Qt::white);
  setPen(Qt::black);
  // The rectangle fills with the white brush and is outlined in black, and it leaves that pen and
  // brush set.
  Rectangle(0, 0, width(), height());
}

}  // namespace zeph::diagrams
