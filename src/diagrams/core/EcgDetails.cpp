/*
 * Draws the details box as four bordered columns of names, values, units and norms, with red
 * headings above the first and last. The rows step down by the negative font height, one entry on
 * every other line.
 */
#include "diagrams/core/EcgDetails.h"

#include <algorithm>

namespace zeph::diagrams {

void DrawEcgDetails(DiagramSurface& s, const EcgDetails& d, int x, int top, int width, int height) {
  const int h = s.fontHeight();
  const QColor saved = s.fontColor();
  // A zero beat count means no delineation: the heading changes and every value shows "0", where a
  // missing value would otherwise show "-".
  const bool valid = d.beatCount != 0;
  s.fontColor() = Qt::red;
  s.TextOut(x, top + h, valid ? "ECG details" : "No valid ECG data");
  // The caller's font colour is restored after each red heading.
  s.fontColor() = saved;

  // h is negative, so row(k) is k lines below top: with top 100 and h -11, row(1) = 111 and row(3)
  // = 133.
  const auto row = [&](int k) { return top - k * h; };
  s.Rectangle(x, top, x + width / 2, top + height);
  const char* names[] = {"R-R interval", "QRS interval", "QT  interval", "PQ  interval", "Heart rate"};
  for (int i = 0; i < 5; ++i) s.TextOut(x + 5, row(2 * i + 1), names[i]);

  const int valueX = x + width / 2 + 1;
  s.Rectangle(valueX, top, x + width / 2 + width / 4 + 1, top + height);
  const std::optional<std::uint32_t> values[] = {d.rr, d.qrs, d.qt, d.pq, d.heartRate};
  for (int i = 0; i < 5; ++i) {
    const QString value = !valid ? QStringLiteral("0") : values[i] ? QString::number(*values[i]) : QStringLiteral("-");
    s.TextOut(x + width / 2 + 5, row(2 * i + 1), value);
  }

  const int unitX = x + width / 2 + width / 4 + 2;
  s.Rectangle(unitX, top, x + width + 2, top + height);
  // The first four rows are intervals in ms, and the fifth is heart rate.
  for (int i = 0; i < 4; ++i) s.TextOut(x + width / 2 + width / 4 + 5, row(2 * i + 1), "[ms]");
  s.TextOut(x + width / 2 + width / 4 + 5, row(9), "[bpm]");

  s.fontColor() = Qt::red;
  s.TextOut(x + width + 6, top + h, "Norm");
  s.fontColor() = saved;
  // The column is a third of the width, and wider where its texts need more.
  const QString norms[] = {"1500~500", "70~110", "330~430", "", "40~120"};
  // With a width of 160, the right edge is at least x + 80 + 133 + 3, so the column is about 53
  // pixels wide.
  int normRight = x + width / 2 + (width / 2) * 5 / 3 + 3;
  for (const QString& norm : norms) normRight = std::max(normRight, x + width + 5 + s.canvas().TextWidth(norm) + 3);
  s.Rectangle(x + width + 3, top, normRight, top + height);
  for (int i = 0; i < 5; ++i) s.TextOut(x + width + 5, row(2 * i + 1), norms[i]);
}

}  // namespace zeph::diagrams
