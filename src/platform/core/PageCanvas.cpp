/*
 * Keeps the pen position for the page canvases and turns point sizes into dots; text is measured
 * through one cached QFontMetricsF, which is made again only when the font changes.
 */
#include "platform/core/PageCanvas.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace zeph::platform {

// A resolution of 0 or less is taken as 300.
PageCanvas::PageCanvas(int dpi) : dpi_(dpi > 0 ? dpi : 300) {}

PageCanvas::~PageCanvas() = default;

void PageCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  // A clear pen still moves the position, so the next line starts from this point.
  if (pen.style != PenStyle::Clear) Line(pos_, to);
  pos_ = to;
}

// For example, 8 points at 300 dpi gives (2400 + 36) / 72 = 33 dots; the result is never below 1.
int PageCanvas::FontHeight() const {
  // MulDiv rounding, as the Windows font height of a point size.
  return std::max(1, static_cast<int>((static_cast<long long>(font.size) * dpi_ + 36) / 72));
}

QFont PageCanvas::QtFont() const {
  QFont f(font.family);
  f.setPixelSize(FontHeight());
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

const QFontMetricsF& PageCanvas::Metrics() const {
  // The whole PageFont is compared, so a change of family, size, bold or italic remakes the
  // metrics.
  if (!metrics_ || !(metricsFont_ == font)) {
    metrics_ = std::make_unique<QFontMetricsF>(QtFont());
    metricsFont_ = font;
  }
  return *metrics_;
}

int PageCanvas::TextWidth(const QString& text) const {
  return static_cast<int>(std::lround(Metrics().horizontalAdvance(text)));
}

}  // namespace zeph::platform
