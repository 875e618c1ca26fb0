#pragma once
// A page canvas that draws with a QPainter: onto a page image, or onto a printer or PDF page.
// Joined lines of one pen are held back and drawn as one polyline, which keeps a PDF page of ECG
// traces small; anything else drawn first puts them on the page.
#include "platform/core/PageCanvas.h"

#include <QPolygon>

class QPainter;

namespace zeph::platform {

class PainterPageCanvas final : public PageCanvas {
 public:
  PainterPageCanvas(QPainter& painter, int dpi);
  ~PainterPageCanvas() override;

  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, const QString& text) override;
  void Flush() override;

 protected:
  void Line(QPoint from, QPoint to) override;

 private:
  void UsePen(const Pen& from);

  QPainter& painter_;
  QPolygon pending_;
  Pen pendingPen_;
};

}  // namespace zeph::platform
