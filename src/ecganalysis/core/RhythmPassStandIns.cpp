// Stand-ins for the rhythm passes until they are built: the series passes only recount the single
// extra beats into their rows, the heart-rate and pause passes only clear their rows.
#include "ecganalysis/core/RhythmPasses.h"

#include "ecganalysis/core/AnalysisEngine.h"

namespace zeph::ecganalysis {

namespace {

void CountBeats(AnalysisEngineState& s, std::uint8_t code, int firstRow, int lastRow) {
  for (int row = firstRow; row <= lastRow; ++row) s.ClearRow(row, true);
  for (std::int32_t i = 0; i < s.N; ++i)
    if (s.MarkStream[i] == code) s.CountInRow(firstRow, i);
}

}  // namespace

void DetectPausesAndRr(AnalysisEngineState& s) {
  for (int row : {2}) s.ClearRow(row);
}

void AnalyseHeartRate(AnalysisEngineState& s) {
  for (int row : {0, 3, 4}) s.ClearRow(row);
  DetectPausesAndRr(s);
}

void DetectSvesSeries(AnalysisEngineState& s) { CountBeats(s, kCodeSves, kRowSves, 11); }

void DetectVesSeries(AnalysisEngineState& s) { CountBeats(s, kCodeVes, kRowVes, 18); }

void RecountEvents(AnalysisEngine& engine, std::int32_t from, std::int32_t to, int mode) {
  auto& s = engine.state();
  if (mode == 0) engine.ClassifySves(from, to);
  else if (mode == 1) DetectSvesSeries(s);
  else return;
  DetectVesSeries(s);
  engine.CountPmBeats();
  AnalyseHeartRate(s);
}

}  // namespace zeph::ecganalysis
