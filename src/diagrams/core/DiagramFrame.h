#pragma once
// The diagram frame: the layout values every diagram drawer reads, set by DiagramLayout for a target
// (screen or printed page) and a diagram shape, and partly by the drawers themselves.
#include <QString>

#include <cstdint>

namespace zeph::diagrams {

enum class Target : char { Screen = 'S', Printer = 'P' };
enum class Shape : char { Histogram = 'H', Trend = 'P', Scatter = 'I', BloodPressure = 'K' };

// What a trend diagram shows, and so what its series holds.
enum class TrendKind : std::int16_t { Pulse = 0, BreathRate = 1, HrDeviation = 2, So2 = 3, ApnoeaEvents = 4 };

// What the main paint box redraws.
namespace diagram_kind {
inline constexpr int None = 0, Histogram = 1, Trend = 2, Scatter = 3, BloodPressure = 4, Printing = 7;
}

struct DiagramFrame {
  int DiagramTop = 0, DiagramLeft = 0;
  int DiagramUnit = 5;
  int DiagramCell = 25;
  int HistogramRows = 7;
  float AxisLabelValue = 0;
  int YLabelValue = 0;
  int HistLabelIndex = 0, GridCounter = 0, BarCounter = 0;
  int DiagramTextX = 0;
  int DiagramXStep = 10;
  int DiagramSpan = 50;  // tens of pixels: the right edge is DiagramLeft + 10 x DiagramSpan
  int DiagramYScale = 5;
  int YAxisStep = 5;
  int DiagramHeight = 0;
  int AxisLift = 0;
  int ScaleMin = 0, ScaleMax = 0;
  std::int16_t TrendEndValue = 0;
  int ScatterGridMs = 400;
  float ScatterScale = 1.5f;
  int ScatterWidth = 200, ScatterHeight = 200;
  int PrintDiagramY = 0;
  float PrintScale = 1;
  int PageLeftMargin = 0;
  QString PrintPageTitle;
  int PrintInsetLeft = 0, PrintInsetTop = 0;

  int right() const { return DiagramLeft + 10 * DiagramSpan; }
  // The y of a value on a trend or blood-pressure diagram.
  int valueY(double v) const;
};

}  // namespace zeph::diagrams
