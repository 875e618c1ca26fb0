#pragma once
// What the ECG diagrams (RR histogram, heart-rate and deviation trends, RR scatter, details box) read of
// the last R-peak pass over an ECG channel.
#include "diagrams/core/EcgDetails.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zeph::diagrams {

struct EcgDiagramData {
  std::array<std::int32_t, 100> HistogramBars{};  // in diagram pixels, one per 50 ms of RR
  std::vector<float> HeartRates;                  // per beat, 0 after the last
  std::vector<std::int32_t> RrSeries;             // samples per beat, 0 after the last
  std::vector<std::int32_t> HrDevIndex;           // per beat from beat 301
  std::int32_t HrMin = 220, HrMax = 0;
  std::int32_t HrDevMax = 0, HrDevMin = 200;
  std::int32_t MinPulseRate = 300, MaxPulseRate = 0;
  std::int32_t MaxHeartRate = 0;
  float RecordDurationMs = 0;
  EcgDetails details;
};

}  // namespace zeph::diagrams
