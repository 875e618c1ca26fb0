#pragma once
// The ECG details box beside the RR histogram, the heart-rate trend and the RR scatter: the mean RR,
// QRS, QT and PQ intervals and heart rate of the delineated ECG, with units and normal ranges.
#include "diagrams/core/DiagramSurface.h"

#include <cstdint>
#include <optional>

namespace zeph::diagrams {

// What the box shows of the beat delineation: its beat count and its overall means. The QRS, QT and
// PQ durations are none when the delineation could not measure them (a channel slower than 128
// samples a second): the box shows "-" for them.
struct EcgDetails {
  std::uint32_t beatCount = 0;
  std::uint32_t heartRate = 0;  // bpm
  std::uint32_t rr = 0;         // ms
  std::optional<std::uint32_t> qrs = 0, qt = 0, pq = 0;  // ms
};

void DrawEcgDetails(DiagramSurface& surface, const EcgDetails& details, int x, int top, int width, int height);

}  // namespace zeph::diagrams
