#pragma once
// DrawRrScatter: every RR interval of the last R-peak pass against the next one, on a square of 0 to
// 2000 ms per axis with a 400 ms grid, beside the ECG details box; after DiagramLayout(target,
// Shape::Scatter).
#include "diagrams/core/DiagramFrame.h"
#include "diagrams/core/DiagramSurface.h"
#include "diagrams/core/EcgDetails.h"

#include <cstdint>
#include <span>

namespace zeph::diagrams {

struct ScatterInput {
  std::span<std::int32_t> rrSeries;  // RR in samples per beat, 0 after the last beat; clamped in place
  float sampleRate = 128;
  int languageIndex = 1;
  bool printing = false;
  EcgDetails details;
};

// Intervals longer than 2000 ms become trunc(1990 / ms-per-sample) samples. Returns the number of
// points plotted.
int DrawRrScatter(DiagramSurface& surface, DiagramFrame& frame, const ScatterInput& input);

// The clamp of one interval in samples, as the scatter applies it.
std::int32_t ClampScatterInterval(std::int32_t samples, float msPerSample);

}  // namespace zeph::diagrams
