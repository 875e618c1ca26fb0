#pragma once
// The rhythm passes that follow beat classification: heart rate, pauses and RR extremes, the
// ectopic series and the recount after edits. They read the beat codes of the mark stream and
// count into the overview rows.
#include "ecganalysis/core/AnalysisEngineState.h"

namespace zeph::ecganalysis {
class AnalysisEngine;
}

#include <cstdint>

namespace zeph::ecganalysis {

void AnalyseHeartRate(AnalysisEngineState& s);
void DetectPausesAndRr(AnalysisEngineState& s);
void DetectSvesSeries(AnalysisEngineState& s);
void DetectVesSeries(AnalysisEngineState& s);
// Mode 0 after edits (NN/SVES split of the range anew), mode 1 after a saved analysis was loaded.
void RecountEvents(AnalysisEngine& engine, std::int32_t from, std::int32_t to, int mode);

}  // namespace zeph::ecganalysis
