#pragma once
// What the ECG diagrams (RR histogram, heart-rate and deviation trends, RR scatter, details box) read of
// the last R-peak pass over an ECG channel: a copy of its beats, taken when the diagram was chosen, so
// a repaint draws what was drawn even after another pass (the navigator's) replaced the event map.
#include "diagrams/core/EcgDetails.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zeph::diagrams {

struct EcgDiagramData {
  std::array<std::int32_t, 100> HistogramBars{};  // in diagram pixels, one per 50 ms of RR
  std::vector<float> HeartRates;                  // per beat, then one 0 that ends the series
  std::vector<std::int32_t> RrSeries;             // RR in samples from the second beat, then one 0
  std::vector<std::int32_t> HrDevIndex;           // per beat from beat 301
  std::int32_t HrMin = 220, HrMax = 0;
  std::int32_t HrDevMax = 0, HrDevMin = 200;
  float SampleRate = 0;                           // of the RR intervals
  float RecordDurationMs = 0;
  EcgDetails details;
};

}  // namespace zeph::diagrams
