#pragma once
// Main-form members owned by the ECG analysis window and report.
#include <cstdint>
#include <vector>

struct AnalysisState {
  // One byte per sample of the two-channel ECG record; empty until an analysis ran.
  std::vector<std::uint8_t> MarkStream;
};
