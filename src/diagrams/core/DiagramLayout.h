#pragma once
// DiagramLayout: the frame of a diagram for its target and shape, set just before its drawer runs.
// The screen target fills the paint box white inside a black border (the trend drawer clears it
// itself); the printed histogram draws its frame at once.
#include "diagrams/core/DiagramFrame.h"
#include "diagrams/core/DiagramSurface.h"

namespace zeph::diagrams {

struct LayoutContext {
  TrendKind trendKind = TrendKind::Pulse;
  bool so2Histogram = false;  // So2HistogramMode
  bool bpPages = false;       // DiagramToPrinter: the blood-pressure pages of the printout
  int screenWidth = 1920;     // the 800-pixel screen gets the smaller blood-pressure layout
};

// The screen width that gets the small layouts.
inline constexpr int SmallScreenWidth = 800;

void DiagramLayout(DiagramFrame& frame, DiagramSurface& surface, Target target, Shape shape,
                   const LayoutContext& context);

}  // namespace zeph::diagrams
