#pragma once
// Stepping the strip from one event of the selected overview row to the next or the previous one,
// and the search start of a step through one VES shape group.
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/review/ReviewState.h"

#include <cstdint>

namespace zeph::ecganalysis {

enum class StepDirection : std::uint8_t { Forward, Backward };

// True when the byte is what a step with this row key stops at.
bool MatchesRowKey(std::uint8_t byte, std::uint8_t key);
// Where a step places the event: half the strip for beats and RR extremes, a tenth of it for
// episodes (event-record codes) and heart-rate extremes.
std::int32_t EventOffsetFor(std::uint8_t byte, std::uint8_t key, std::uint16_t stripWidth);

// The scroll bar's range: positions below kStripScrollMin or above ScrollMax are moved inside it.
std::int32_t ClampStripPosition(const ReviewState& r, std::int64_t position);

// One step of the "View event" buttons. The strip first moves one sample past the event last shown;
// from there the mark stream is scanned for the row's key (forward up to the last full strip,
// backward down to sample 1). On a match the strip, EventOffset, PageAnchor and LastExtremeCode are
// set and the sample is returned; without one the strip stays moved, the playback direction turns
// round, and -1 is returned (the window then says there are no more events).
std::int64_t StepToEvent(ReviewState& r, MarkSpan marks, StepDirection direction);

// The VES-group step moves its search start by W, by 2 W when the direction turned (so the VES just
// shown is not found again), never below 0, and counts the step. Returns the new search start.
std::int32_t AdvanceVesGroupStep(ReviewState& r, StepDirection direction, int w);

}  // namespace zeph::ecganalysis
