/*
 * Sets the DiagramFrame fields for one diagram and prepares the drawing surface, choosing by
 * target and then by shape. Screen layouts use fixed positions. Printer layouts derive a unit from
 * the surface width and, for several shapes, place the diagram below the one printed before it by
 * reading DiagramTop, DiagramHeight or PrintDiagramY already in the frame, so the order of layout
 * and drawing calls on a page decides where each diagram lands. Fields a branch does not set keep
 * their earlier values.
 */
#include "diagrams/core/DiagramLayout.h"

#include <cmath>

namespace zeph::diagrams {

int DiagramFrame::valueY(double v) const {
  // Values rise from the baseline at DiagramTop + DiagramHeight - AxisLift: top 100, height 300,
  // no lift, ScaleMin 0 and scale 5 put v = 60 at y 100.
  return int(std::trunc(DiagramTop + DiagramHeight - AxisLift - (v - ScaleMin) * DiagramYScale));
}

namespace {

// The text column to the right of a diagram 20 cells wide: on the screen histogram 20 x 25 + 80 +
// 30 = 610.
int textX(const DiagramFrame& f) { return 20 * f.DiagramCell + f.DiagramLeft + 30; }
int printedLeft(const DiagramFrame& f) { return int(std::trunc(f.PrintScale * 300)); }

void histogramRows(DiagramFrame& f, const LayoutContext& c) {
  f.HistogramRows = c.so2Histogram ? 10 : 7;
  f.AxisLabelValue = c.so2Histogram ? 60 : 0;
  // Resets the drawers' counters so that a new histogram starts labelling from its first row.
  f.GridCounter = f.YLabelValue = f.HistLabelIndex = f.BarCounter = 0;
}

void screenLayout(DiagramFrame& f, DiagramSurface& s, Shape shape, const LayoutContext& c) {
  switch (shape) {
    case Shape::Histogram:
      histogramRows(f, c);
      f.DiagramUnit = 5;
      f.DiagramCell = 25;
      f.DiagramTop = 100;
      f.DiagramLeft = 80;
      f.DiagramTextX = textX(f);
      s.ClearWithBorder();
      return;
    case Shape::Trend:
      if (c.trendKind == TrendKind::BreathRate) {
        f.DiagramXStep = 10;
        f.DiagramYScale = 20;
        f.TrendEndValue = -1;
        f.YAxisStep = 2;
      } else {
        f.TrendEndValue = 0;
        f.DiagramXStep = 10;
        f.DiagramYScale = 5;
        f.YAxisStep = 5;
        if (c.trendKind == TrendKind::So2) {
          f.TrendEndValue = 255;
          f.YAxisStep = 10;
        } else if (c.trendKind == TrendKind::ApnoeaEvents) {
          f.TrendEndValue = 244;
          f.YAxisStep = 5;
        }
      }
      f.DiagramTop = 100;
      f.DiagramLeft = 50;
      // Unlike textX, this ignores DiagramLeft and uses whatever DiagramCell already holds.
      f.DiagramTextX = 20 * f.DiagramCell + 80;
      s.setBrush(Qt::white);
      s.setPen(Qt::black);
      return;
    case Shape::Scatter:
      f.ScatterGridMs = 400;
      f.DiagramTop = 100;
      f.DiagramLeft = 100;
      f.ScatterScale = 1.5f;
      f.ScatterWidth = f.ScatterHeight = 200;
      s.ClearWithBorder();
      return;
    case Shape::BloodPressure:
      f.DiagramXStep = 10;
      f.DiagramYScale = 5;
      f.YAxisStep = 5;
      f.TrendEndValue = 33;
      f.DiagramTop = 100;
      f.DiagramLeft = 50;
      // A small screen gets a tighter grid: 7 pixels per x step, 4 per unit and 8-point text.
      if (c.screenWidth == SmallScreenWidth) {
        f.DiagramXStep = 7;
        f.DiagramYScale = 4;
        s.setFontSize(8);
      }
      f.DiagramTextX = textX(f);
      s.ClearWithBorder();
      return;
  }
}

void printedTrend(DiagramFrame& f, DiagramSurface& s, const LayoutContext& c) {
  const int pageWidth = s.width();
  // Starts from the DiagramUnit an earlier layout left, such as that of the printed histogram.
  int unit = f.DiagramUnit;
  if (c.trendKind == TrendKind::So2) {
    f.DiagramXStep = 2 * unit;
    f.DiagramYScale = unit / 2;
    f.YAxisStep = 10;
    f.TrendEndValue = 255;
  } else {
    f.DiagramCell = 5 * unit;
    f.TrendEndValue = 0;
    f.DiagramXStep = 2 * unit;
    f.DiagramYScale = unit;
    f.YAxisStep = c.trendKind == TrendKind::BreathRate ? 5 : 10;
    if (c.trendKind == TrendKind::BreathRate || c.trendKind == TrendKind::ApnoeaEvents) {
      // Breath rate and apnoea events instead size the unit so that 200 units fill the page width
      // right of the inset; DiagramCell above was already set from the earlier unit.
      unit = (pageWidth - f.PrintInsetLeft) / 200;
      if (unit <= 0) unit = 1;
      f.DiagramUnit = unit;
    }
    if (c.trendKind == TrendKind::BreathRate) {
      f.TrendEndValue = -1;
      f.YAxisStep = 5;
      f.DiagramXStep = f.DiagramYScale = 3 * unit;
    } else if (c.trendKind == TrendKind::ApnoeaEvents) {
      f.TrendEndValue = 244;
      f.YAxisStep = 10;
      f.DiagramXStep = 3 * unit;
      f.DiagramYScale = unit;
    }
  }
  if (c.trendKind == TrendKind::ApnoeaEvents) {
    f.DiagramLeft = f.PrintInsetLeft;
    f.DiagramTop = f.PrintInsetTop;
  } else if (c.trendKind == TrendKind::BreathRate) {
    f.DiagramLeft = f.PrintInsetLeft;
    // Breath rate is placed below the diagram at the inset top, using that diagram's DiagramHeight
    // plus a gap of 200 scaled pixels.
    f.DiagramTop = int(std::trunc(f.PrintInsetTop + f.DiagramHeight + f.PrintScale * 200));
  } else {
    // The other trends start three text lines below PrintDiagramY, the bottom edge left by the
    // printed histogram.
    f.DiagramTop = f.PrintDiagramY + 3 * s.lineHeight();
    f.DiagramLeft = printedLeft(f);
  }
  f.DiagramTextX = textX(f);
  s.setFontSize(8);
}

void printerLayout(DiagramFrame& f, DiagramSurface& s, Shape shape, const LayoutContext& c) {
  const int pageWidth = s.width();
  switch (shape) {
    case Shape::Histogram:
      s.setFontSize(12);
      histogramRows(f, c);
      // 150 units across the page, at least one pixel: a 3000-pixel page gives unit 20 and
      // 100-pixel cells, so the frame drawn below is 2000 by 700 for 7 rows.
      f.DiagramUnit = std::max(1, pageWidth / 150);
      f.DiagramCell = 5 * f.DiagramUnit;
      f.DiagramTop = f.DiagramLeft = printedLeft(f);
      f.DiagramTextX = textX(f);
      s.setBrush(Qt::white);
      s.setPen(Qt::black);
      s.Rectangle(f.DiagramLeft, f.DiagramTop, f.DiagramLeft + 20 * f.DiagramCell,
                  f.DiagramTop + f.HistogramRows * f.DiagramCell);
      // Records the frame's bottom edge, which the printed trend then reads for its own top.
      f.PrintDiagramY = f.DiagramTop + f.HistogramRows * f.DiagramCell;
      s.setFontSize(8);
      return;
    case Shape::Trend:
      printedTrend(f, s, c);
      return;
    case Shape::Scatter:
      f.DiagramUnit = std::max(1, pageWidth / 35);
      // Placed three text lines below the previous diagram, and the same top is kept as
      // PrintDiagramY.
      f.DiagramTop = f.PrintDiagramY = f.DiagramTop + f.DiagramHeight + 3 * s.lineHeight();
      f.DiagramLeft = printedLeft(f);
      f.ScatterGridMs = 400;
      f.ScatterScale = 1.5f;
      f.ScatterWidth = f.ScatterHeight = 10 * f.DiagramUnit;
      s.setFontSize(8);
      return;
    case Shape::BloodPressure:
      f.DiagramUnit = std::max(1, pageWidth / 150);
      f.DiagramXStep = 2 * f.DiagramUnit;
      f.DiagramYScale = f.DiagramUnit / 2;
      f.YAxisStep = 12;
      f.TrendEndValue = 33;
      f.DiagramTop = f.PrintDiagramY = f.DiagramTop + f.DiagramHeight + 7 * s.lineHeight();
      // With bpPages the diagram starts at the top margin instead of below the earlier diagram,
      // while PrintDiagramY keeps the stacked value.
      if (c.bpPages) f.DiagramTop = printedLeft(f);
      f.DiagramLeft = printedLeft(f);
      f.DiagramTextX = textX(f);
      s.setBrush(Qt::white);
      s.setPen(Qt::black);
      return;
  }
}

}  // namespace

void DiagramLayout(DiagramFrame& frame, DiagramSurface& surface, Target target, Shape shape,
                   const LayoutContext& context) {
  if (target == Target::Screen) screenLayout(frame, surface, shape, context);
  else printerLayout(frame, surface, shape, context);
}

}  // namespace zeph::diagrams
