#pragma once
// A page canvas that draws nothing and keeps what was drawn: every text with its place and font,
// every line, rectangle and ellipse with its pen. Tests read a page's exact texts and positions here.
#include "platform/core/PageCanvas.h"

#include <QColor>
#include <QRect>

#include <vector>

namespace zeph::platform {

struct PageText {
  int x = 0, y = 0;
  QString text;
  PageFont font;
  int width = 0;   // TextWidth of the text at the time it was drawn
  int height = 0;  // FontHeight at that time
};

struct PageLine {
  QPoint from, to;
  QColor color;
  int width = 1;
};

struct PageShape {
  QRect bounds;  // left, top and right - 1, bottom - 1 as drawn
  QColor penColor;
  int penWidth = 1;
};

class RecordingPageCanvas final : public PageCanvas {
 public:
  explicit RecordingPageCanvas(int dpi) : PageCanvas(dpi) {}

  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, const QString& text) override;

  std::vector<PageText> texts;
  std::vector<PageLine> lines;
  std::vector<PageShape> rectangles;
  std::vector<PageShape> ellipses;

  // The first text equal to `text`, or nullptr.
  const PageText* Find(const QString& text) const;
  // The first text that starts with `prefix`, or nullptr.
  const PageText* FindStarting(const QString& prefix) const;
  // Every text drawn at (x, y).
  std::vector<const PageText*> At(int x, int y) const;

 protected:
  void Line(QPoint from, QPoint to) override;
};

}  // namespace zeph::platform
