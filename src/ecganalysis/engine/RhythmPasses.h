#pragma once
// The rhythm passes that follow beat classification: pauses and RR extremes, the 10-interval heart
// rate with its tachycardia and bradycardia episodes, the heart-rate trend and extremes, the ectopic
// series and the recount after edits. Each pass recomputes its rows from scratch, so a second run
// changes nothing.
#include "ecganalysis/engine/AnalysisEngineState.h"

#include <cstdint>

namespace zeph::ecganalysis {

class AnalysisEngine;

void DetectPausesAndRr(AnalysisEngineState& s);
// Runs DetectPausesAndRr, then the heart-rate pass.
void AnalyseHeartRate(AnalysisEngineState& s);
void DetectSvesSeries(AnalysisEngineState& s);
void DetectVesSeries(AnalysisEngineState& s);
// The "Artefact" row from the artefact zones in the marks: one for each beat (picked or not) whose
// R + 9 holds a zone, and for a zone before the first beat (anchored below W), in the column of the
// zone's first sample; the row's print flags stay.
void CountArtefactZones(AnalysisEngineState& s);
// Mode 0 after edits (NN/SVES split of the range anew), mode 1 after a saved analysis was loaded;
// then the artefact zones, the paced beats and the heart-rate pass. Other modes do nothing.
void RecountEvents(AnalysisEngine& engine, std::int32_t from, std::int32_t to, int mode);

}  // namespace zeph::ecganalysis
