#pragma once
// A drawing surface that keeps its pen, brush, font and pen position between calls: code draws on it at
// any time, and a paint event only copies the image.
//
// Its drawing rules, on which the erasing of a trace by drawing it again relies:
// - LineTo draws from the pen position up to, but not including, its end point, so joined segments
//   never paint a shared point twice (which would cancel itself in the not-XOR mode);
// - Rectangle and FillRect cover left..right-1 and top..bottom-1;
// - TextOut places the text by its top-left corner, on the brush colour unless the brush is clear;
// - thin lines drawn between BeginStroke and EndStroke with a pen that keeps the old colour (not-XOR,
//   XOR, not) make one stroke: EndStroke flips each pixel they cover once, however many of them cross
//   or overlap there, so a trace drawn as many lines keeps every pixel and still vanishes when drawn
//   again. A pixel that pens of several colours cover flips every bit any of them flips. Until EndStroke the
//   picture does not show the stroke; everything else drawn meanwhile is drawn at once.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include "platform/core/StrokeBuffer.h"

#include <functional>

namespace zeph::platform {

enum class PenMode { Copy, NotXor, Xor, White, Black, Not };
enum class PenStyle { Solid, Dash, Dot, DashDot, Clear };
enum class BrushStyle { Solid, Clear };

struct Pen {
  QColor color = Qt::black;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  PenMode mode = PenMode::Copy;
};

struct Brush {
  QColor color = Qt::white;
  BrushStyle style = BrushStyle::Solid;
};

// The colour a pen draws with: white and black pens whatever their colour.
QColor EffectiveColor(const Pen& pen);
Qt::PenStyle QtPenStyle(PenStyle style);

class Canvas {
 public:
  explicit Canvas(QSize size = QSize(1, 1), QColor background = Qt::white);

  QImage& image() { return image_; }
  const QImage& image() const { return image_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  // Keeps the top-left part of the old picture; new areas take the brush colour.
  void resize(QSize size);

  Pen pen;
  Brush brush;
  QFont font;
  QColor fontColor = Qt::black;

  QPoint penPos() const { return pos_; }
  void MoveTo(int x, int y) { pos_ = QPoint(x, y); }
  void LineTo(int x, int y);
  void Rectangle(int left, int top, int right, int bottom);
  void FillRect(const QRect& rect);
  void Ellipse(int left, int top, int right, int bottom);
  void TextOut(int x, int y, const QString& text);
  int TextWidth(const QString& text) const;
  int TextHeight(const QString& text) const;
  QColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, QColor color);
  void Clear(QColor color);
  void BeginStroke();
  void EndStroke();

 private:
  void thinLine(QPoint from, QPoint to);
  void paintWithPainter(const std::function<void(class QPainter&)>& draw, bool usePen, bool useBrush);

  QImage image_;
  QPoint pos_;
  // The stroke being drawn.
  bool stroking_ = false;
  StrokeBuffer stroke_;
};

}  // namespace zeph::platform
