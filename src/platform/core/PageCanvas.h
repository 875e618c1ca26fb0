#pragma once
// A printed page's canvas with the drawing model of the screen's canvas: positions in printer dots,
// pen and font kept between calls, text placed by its top-left corner, font sizes in points turned
// into dots by the page's resolution (a font of n points is n x dpi / 72 dots high).
#include "platform/core/Canvas.h"

#include <QFont>
#include <QPoint>
#include <QString>

#include <memory>

class QFontMetricsF;

namespace zeph::platform {

struct PageFont {
  QString family = QStringLiteral("Liberation Serif");
  int size = 8;  // points
  bool bold = false;
  bool italic = false;
  bool operator==(const PageFont&) const = default;
};

class PageCanvas {
 public:
  // `dpi` is the resolution the font sizes are measured in (the page's vertical dots per inch).
  explicit PageCanvas(int dpi);
  virtual ~PageCanvas();
  PageCanvas(const PageCanvas&) = delete;
  PageCanvas& operator=(const PageCanvas&) = delete;

  Pen pen;
  Brush brush;
  PageFont font;

  int Dpi() const { return dpi_; }
  QPoint PenPos() const { return pos_; }
  void MoveTo(int x, int y) { pos_ = QPoint(x, y); }
  void LineTo(int x, int y);
  // Filled with the brush, outlined with the pen; covers left..right-1 and top..bottom-1.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  // The text with its top-left corner at (x, y), on the brush colour unless the brush is clear.
  virtual void TextOut(int x, int y, const QString& text) = 0;
  // Width in dots of the text in the current font, the same on every kind of page.
  int TextWidth(const QString& text) const;
  // The height of the current font in dots: size x dpi / 72, rounded.
  int FontHeight() const;
  // Draws what is still held back; a page's sink calls it before the page is ended.
  virtual void Flush() {}

 protected:
  virtual void Line(QPoint from, QPoint to) = 0;
  // The current font as Qt draws it: its pixel size is FontHeight(), no kerning, no hinting, so text
  // widths do not depend on the device.
  QFont QtFont() const;
  const QFontMetricsF& Metrics() const;

 private:
  int dpi_;
  QPoint pos_;
  mutable PageFont metricsFont_;
  mutable std::unique_ptr<QFontMetricsF> metrics_;
};

}  // namespace zeph::platform
