#pragma once
// Main-form members owned by the ECG analysis window and report.
#include "ecganalysis/engine/AnalysisEngineState.h"
#include "ecganalysis/engine/ReportStatistics.h"

#include <cstdint>
#include <vector>

struct AnalysisState {
  // The analysed two-channel record: its buffers, mark stream, overview rows and templates.
  zeph::ecganalysis::AnalysisEngineState Analysis;
  // One byte per sample of the two-channel ECG record (the engine's mark stream); empty until a
  // record was opened.
  std::vector<std::uint8_t>& MarkStream = Analysis.MarkStream;
  // The statistics of the analysed record that the printed report reads.
  zeph::ecganalysis::ReportStatistics ReportStats;
};
