#pragma once
// What the ECG analysis window and the printed Holter report do with an analysed record, for the
// fuzz targets that make one: a short two-channel record to load analysis files onto, the review
// (overview rows, heart-rate charts, event steps, VES groups), the report statistics and the whole
// printed report; and the analysis file saved and loaded again.
#include "ecganalysis/engine/AnalysisEngine.h"
#include "viewer/core/PrintSelections.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace zeph::fuzz {

// An analysis engine with its own state and filter, as the analysis window holds one.
struct EngineWithState {
  ecganalysis::AnalysisEngineState state;
  viewer::BiquadFilter filter;
  ecganalysis::AnalysisEngine engine{state, filter};
};

// Two channel-file images of `seconds` of regular beats at 128 samples a second, headers included.
struct ChannelPair {
  std::vector<std::uint8_t> first, second;
};
ChannelPair RegularBeats(int seconds);

// The review and the printed report of the analysed record; the chosen strips come from `selections`.
void ReviewAndPrint(ecganalysis::AnalysisEngine& engine, const viewer::PrintSelectionTable& selections,
                    int languageIndex);

// The analysis file of the record as the window saves it, with the chosen strips' lengths from
// `selections`.
QByteArray SaveAnalysis(const ecganalysis::AnalysisEngineState& s, viewer::PrintSelectionTable& selections);

// The window's load of an analysis file onto an opened record: every row cleared, the file applied
// to the empty mark stream, its chosen strips entered into `selections` and the events recounted.
void LoadAnalysis(ecganalysis::AnalysisEngine& engine, const QByteArray& file, viewer::PrintSelectionTable& selections);

// The analysis file saved right after `file` was loaded onto a fresh open of the two channels.
QByteArray SavedAfterLoading(const std::vector<std::uint8_t>& channel1, const std::vector<std::uint8_t>& channel2,
                             const ecganalysis::RecordOptions& options, const QByteArray& file);

}  // namespace zeph::fuzz
