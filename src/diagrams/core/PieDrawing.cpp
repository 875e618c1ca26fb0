#include "diagrams/core/PieDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <numeric>

namespace zeph::diagrams {
namespace {

double Total(const std::vector<PieSlice>& slices) {
  return std::accumulate(slices.begin(), slices.end(), 0.0,
                         [](double sum, const PieSlice& s) { return sum + std::max(0.0, s.value); });
}

// A slice's share of the whole in degrees.
double Span(const PieSlice& slice, double total) { return 360.0 * std::max(0.0, slice.value) / total; }

// The marks of one side of the pie, top to bottom, each moved down below a neighbour above it that it
// would overlap, then back up from `bottom` where the column runs past it.
void SeparateColumn(std::vector<PieMark*> side, int bottom) {
  std::sort(side.begin(), side.end(), [](const PieMark* a, const PieMark* b) { return a->box.top() < b->box.top(); });
  for (std::size_t i = 1; i < side.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (side[i]->box.intersects(side[j]->box)) side[i]->box.moveTop(side[j]->box.bottom() + 2);
  if (side.empty() || side.back()->box.bottom() <= bottom) return;
  side.back()->box.moveBottom(bottom);
  for (std::size_t i = side.size() - 1; i-- > 0;)
    for (std::size_t k = i + 1; k < side.size(); ++k)
      if (side[i]->box.intersects(side[k]->box)) side[i]->box.moveBottom(side[k]->box.top() - 2);
}

// Marks of neighbouring slices that would overlap are moved apart: those on the same side of the pie
// up or down, one at the left and one at the right of the pie's top or bottom sideways, each by half.
void SeparateMarks(std::vector<PieMark>& marks, double centreX, const QRect& area) {
  std::vector<PieMark*> left, right;
  for (PieMark& mark : marks) (mark.box.center().x() < centreX ? left : right).push_back(&mark);
  SeparateColumn(left, area.bottom());
  SeparateColumn(right, area.bottom());
  for (PieMark* l : left) {
    for (PieMark* r : right) {
      if (!l->box.intersects(r->box)) continue;
      const int overlap = l->box.right() - r->box.left() + 2;
      l->box.moveLeft(std::max(area.left(), l->box.left() - (overlap + 1) / 2));
      r->box.moveLeft(std::min(area.right() + 1 - r->box.width(), l->box.right() + 2));
    }
  }
}

}  // namespace

PieLayout LayOutPie(QRect area, const QFontMetrics& metrics, const std::vector<PieSlice>& slices, int rotation,
                    PieMarks marks) {
  PieLayout layout;
  const int line = metrics.height();
  layout.title = QRect(area.left(), area.top() + 2, area.width(), line);
  // A mark's box is a line high and centred a line outside the pie's edge, so it reaches one and a
  // half lines beyond the pie: that much room (and two pixels) stays between the pie and the title
  // above it and the chart's edge below it.
  const int markReach = 3 * line / 2 + 2;
  const int pieTop = layout.title.bottom() + 1 + markReach;
  const int side = std::max(0, std::min(area.width() - 8 * line, area.bottom() + 1 - pieTop - markReach));
  const double total = Total(slices);
  if (side < 8 || !(total > 0)) return layout;
  layout.pie = QRect(area.center().x() - side / 2, pieTop, side, side);
  const QPointF centre = QRectF(layout.pie).center();
  double start = rotation;
  for (const PieSlice& slice : slices) {
    const double span = Span(slice, total);
    const double middle = qDegreesToRadians(start + span / 2);
    const QPointF at(centre.x() + std::cos(middle) * (side / 2 + line), centre.y() - std::sin(middle) * (side / 2 + line));
    PieMark mark;
    mark.text = marks == PieMarks::Percent ? QString::number(int(std::lround(100 * slice.value / total))) + " %"
                                           : QString::number(slice.value, 'f', 0);
    const int w = metrics.horizontalAdvance(mark.text) + 6;
    mark.box = QRect(int(at.x()) - w / 2, int(at.y()) - line / 2, w, line);
    layout.marks.push_back(mark);
    start += span;
  }
  SeparateMarks(layout.marks, centre.x(), area);
  return layout;
}

void DrawPie(QPainter& p, QRect area, const QString& title, const std::vector<PieSlice>& slices, int rotation,
             PieMarks marks) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(area, QColor(0xF0, 0xF0, 0xF0));
  const PieLayout layout = LayOutPie(area, p.fontMetrics(), slices, rotation, marks);
  const int line = layout.title.height();
  p.setPen(Qt::darkBlue);
  p.drawText(layout.title, Qt::AlignHCenter, title);
  if (layout.pie.isEmpty()) {
    p.restore();
    return;
  }
  const double total = Total(slices);
  double start = rotation;
  p.setPen(Qt::black);
  for (std::size_t i = 0; i < slices.size(); ++i) {
    const double span = Span(slices[i], total);
    p.setBrush(slices[i].colour);
    p.drawPie(layout.pie, int(start * 16), int(span * 16));
    start += span;
  }
  p.setBrush(QColor(0xFF, 0xFF, 0xE1));
  for (const PieMark& mark : layout.marks) {
    p.drawRect(mark.box);
    p.drawText(mark.box, Qt::AlignCenter, mark.text);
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
