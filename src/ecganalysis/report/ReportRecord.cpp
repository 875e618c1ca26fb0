/*
 * Builds the report's view of an analysis from the engine state. The histogram pointer points into
 * the state, so the state must outlive the returned record.
 */
#include "ecganalysis/report/ReportRecord.h"

namespace zeph::ecganalysis {

ReportRecord ReportRecordOf(const AnalysisEngineState& state) {
  ReportRecord record;
  record.marks = state.MarkStream;
  record.channel1 = state.Channel1;
  record.channel2 = state.Channel2;
  record.w = state.BeatHalfWindow;
  record.rrHistogram = &state.Rhythm.RrHistogram;
  // Each of the kEventRowCount rows gets its name converted from std::string and its count as
  // decimal text.
  for (int r = 0; r < kEventRowCount; ++r) {
    record.rowNames[static_cast<std::size_t>(r)] = QString::fromStdString(state.EventRowName[static_cast<std::size_t>(r)]);
    record.rowCounts[static_cast<std::size_t>(r)] = QString::number(state.EventRowCount[static_cast<std::size_t>(r)]);
  }
  return record;
}

}  // namespace zeph::ecganalysis
