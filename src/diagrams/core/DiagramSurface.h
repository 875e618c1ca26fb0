#pragma once
// The canvas a diagram is drawn on, the main paint box or a printed page, with its resolution, so that
// a font size in points gives the same height on the screen and on the page. A log, when given, keeps
// what was drawn so that tests and checks can read the texts and lines back.
#include "platform/core/Canvas.h"

#include <QColor>
#include <QPoint>
#include <QString>

#include <vector>

namespace zeph::diagrams {

struct DrawnItem {
  enum class Kind { Line, Rectangle, Ellipse, Text };
  Kind kind = Kind::Line;
  QPoint from, to;  // line ends, or the corners of a rectangle or ellipse, or of the box a text covers
                    // (right and bottom excluded)
  QString text;
  QColor color;     // pen colour; the font colour for texts
  int penWidth = 1;
  platform::PenStyle style = platform::PenStyle::Solid;
  int fontSize = 0;  // points, for texts
};

struct DrawLog {
  std::vector<DrawnItem> items;

  std::vector<DrawnItem> texts() const;
  // The first text equal to `text`, or nullptr.
  const DrawnItem* findText(const QString& text) const;
  // The first text that starts with `prefix`, or nullptr.
  const DrawnItem* findTextStarting(const QString& prefix) const;
  std::vector<DrawnItem> lines(QColor color) const;
  void clear() { items.clear(); }
};

class DiagramSurface {
 public:
  DiagramSurface(platform::Canvas& canvas, int dpi, DrawLog* log = nullptr);

  platform::Canvas& canvas() { return canvas_; }
  int dpi() const { return dpi_; }
  int width() const { return canvas_.width(); }
  int height() const { return canvas_.height(); }
  DrawLog* log() { return log_; }

  platform::Pen& pen() { return canvas_.pen; }
  platform::Brush& brush() { return canvas_.brush; }
  QColor& fontColor() { return canvas_.fontColor; }
  void setPen(QColor color, int width = 1, platform::PenStyle style = platform::PenStyle::Solid);
  void setBrush(QColor color);

  // Font size in points at this surface's resolution.
  void setFontSize(int points);
  int fontSize() const { return fontSize_; }
  // The font at `points`, a point smaller at a time (down to 6) while `text` is wider than `width`: a
  // title that would run past its chart stands whole over it.
  void fitFontSize(const QString& text, int points, int width);
  void setFontFamily(const QString& family);
  // The font height as the drawers use it: negative (the height of a font given in points), so that
  // subtracting it moves one line down. Every drawer takes its line steps from here.
  int fontHeight() const { return fontHeight_; }
  // Sets the font by its (negative) height; the size in points follows.
  void setFontHeight(int height);
  // One text line: the magnitude of the font height.
  int lineHeight() const { return -fontHeight_; }

  void MoveTo(int x, int y) { canvas_.MoveTo(x, y); }
  void LineTo(int x, int y);
  void Rectangle(int left, int top, int right, int bottom);
  void Ellipse(int left, int top, int right, int bottom);
  void TextOut(int x, int y, const QString& text);
  // Clears the whole surface white inside a black border (the screen paint box's background).
  void ClearWithBorder();

 private:
  platform::Canvas& canvas_;
  int dpi_;
  DrawLog* log_;
  int fontSize_ = 8;
  int fontHeight_ = 0;
};

// Windows' MulDiv: a * b / c rounded half away from zero, 0 when c is 0.
int MulDiv(int a, int b, int c);

}  // namespace zeph::diagrams
