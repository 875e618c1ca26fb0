#pragma once
// A screen paint box or a printed page for the diagram drawers of the fuzz targets, kept small (a
// paint box of a small screen, a page at a low resolution) so that each input runs fast.
#include "diagrams/core/DiagramFrame.h"
#include "diagrams/core/DiagramSurface.h"

namespace zeph::fuzz {

struct DiagramSheet {
  static constexpr int kPageDpi = 50;

  platform::Canvas canvas;
  diagrams::DiagramSurface surface;
  diagrams::DiagramFrame frame;

  DiagramSheet(QSize size, int dpi) : canvas(size), surface(canvas, dpi) {}
  DiagramSheet(const DiagramSheet&) = delete;

  static DiagramSheet Screen() { return DiagramSheet(QSize(800, 450), 96); }
  // A4 portrait.
  static QSize PageSize() { return QSize(int(8.27 * kPageDpi), int(11.69 * kPageDpi)); }
  static DiagramSheet Page() { return DiagramSheet(PageSize(), kPageDpi); }
};

}  // namespace zeph::fuzz
