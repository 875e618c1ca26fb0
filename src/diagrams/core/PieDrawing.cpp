#include "diagrams/core/PieDrawing.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <numeric>

namespace zeph::diagrams {

void DrawPie(QPainter& p, QRect area, const QString& title, const std::vector<PieSlice>& slices, int rotation,
             PieMarks marks) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(area, QColor(0xF0, 0xF0, 0xF0));
  const int line = p.fontMetrics().height();
  p.setPen(Qt::darkBlue);
  p.drawText(QRect(area.left(), area.top() + 2, area.width(), line), Qt::AlignHCenter, title);
  const int side = std::max(0, std::min(area.width() - 8 * line, area.height() - 4 * line));
  const QRect pie(area.center().x() - side / 2, area.top() + 2 * line, side, side);
  const double total = std::accumulate(slices.begin(), slices.end(), 0.0,
                                        [](double sum, const PieSlice& s) { return sum + std::max(0.0, s.value); });
  if (side < 8 || !(total > 0)) {
    p.restore();
    return;
  }
  double start = rotation;
  p.setPen(Qt::black);
  for (const PieSlice& slice : slices) {
    const double span = 360.0 * std::max(0.0, slice.value) / total;
    p.setBrush(slice.colour);
    p.drawPie(pie, int(start * 16), int(span * 16));
    const double middle = qDegreesToRadians(start + span / 2);
    const QPointF centre = QRectF(pie).center();
    const QPointF at(centre.x() + std::cos(middle) * (side / 2 + line), centre.y() - std::sin(middle) * (side / 2 + line));
    const QString mark = marks == PieMarks::Percent ? QString::number(int(std::lround(100 * slice.value / total))) + " %"
                                                    : QString::number(slice.value, 'f', 0);
    const int w = p.fontMetrics().horizontalAdvance(mark) + 6;
    const QRect box(int(at.x()) - w / 2, int(at.y()) - line / 2, w, line);
    p.setBrush(QColor(0xFF, 0xFF, 0xE1));
    p.drawRect(box);
    p.drawText(box, Qt::AlignCenter, mark);
    start += span;
  }
  // The legend at the left.
  int y = area.top() + 2 * line;
  for (const PieSlice& slice : slices) {
    if (y + line > area.bottom()) break;
    p.setBrush(slice.colour);
    p.drawRect(area.left() + 4, y + 2, line - 4, line - 4);
    p.drawText(area.left() + line + 4, y + line - p.fontMetrics().descent(), slice.label);
    y += line;
  }
  p.restore();
}

}  // namespace zeph::diagrams
