#pragma once
// Picking beats on the ECG strip: a click marks the beat under the mouse as picked (code 101), or a
// free sample where a beat was missed, and keeps the span around it for the highlight, the
// similarity search and the artefact command.
#include "ecganalysis/engine/AnalysisEngineState.h"
#include "ecganalysis/review/ReviewState.h"

#include <QRect>

#include <cstdint>

namespace zeph::ecganalysis {

enum class PickOutcome : std::uint8_t {
  Beat,          // a beat in the span is picked
  FreeSample,    // no beat in the span: a free sample is picked
  ArtefactZone,  // the click lies in an artefact zone: nothing is picked, the strip warns
  NoFreeSample,  // no sample near the click can hold a pick: nothing is picked
  Full,          // every span is in use: nothing is picked until the next edit
};

// The span of a click at column x' of the strip: W samples (in whole columns) either side of the
// clicked sample, kept inside the record.
SelectionSpan PickSpan(const ReviewState& r, int column, int w, std::uint8_t channel, std::int64_t length);

// True for a byte a free pick may replace: no mark, or the class fill around a beat.
bool HoldsNoMark(std::uint8_t b);

// A click at chart pixel x on the trace of `channel` (1 or 2).
PickOutcome PickOnStrip(AnalysisEngineState& s, ReviewState& r, int x, std::uint8_t channel, const QRect& plot);

// The trace a click between the traces stands for: 1 above the plot's middle line, 2 below,
// 0 on it.
std::uint8_t ChannelOfBackgroundClick(int y, const QRect& plot);

}  // namespace zeph::ecganalysis
