#pragma once
// A screen paint box or a printed page to draw diagrams on, with the log of what was drawn.
#include "diagrams/core/DiagramFrame.h"
#include "diagrams/core/DiagramSurface.h"

#include <QImage>

namespace zeph::diagrams::test {

struct Sheet {
  platform::Canvas canvas;
  DrawLog log;
  DiagramSurface surface;
  DiagramFrame frame;

  // A screen paint box at 96 dpi, or a page at `dpi`.
  Sheet(int width, int height, int dpi = 96) : canvas(QSize(width, height)), surface(canvas, dpi, &log) {}
  Sheet(const Sheet&) = delete;

  // A4 portrait at a printer resolution.
  static Sheet page(int dpi) { return Sheet(int(8.27 * dpi), int(11.69 * dpi), dpi); }
  int pixels(QColor colour) const {
    int n = 0;
    const QImage& image = canvas.image();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += QColor(image.pixel(x, y)) == colour;
    return n;
  }
};

}  // namespace zeph::diagrams::test
