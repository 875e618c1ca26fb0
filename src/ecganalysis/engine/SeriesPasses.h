#pragma once
// The ectopic series passes: couplets, triplets, runs of four or more, and bigeminy, trigeminy and
// quadrigeminy of the ventricular (VES) and supraventricular (SVES) extra beats.
//
// Each series is marked at R + 1 of its first extra beat by an event record whose code byte is the
// series code and whose value is the span of the series in samples, from its first to its last extra
// beat (65535 at most). The class fill of R + 2 .. R + 4 is therefore replaced by the value bytes;
// the beat's class is read from the beat code there (see BeatFill).
#include "ecganalysis/engine/MarkStreamCodes.h"

namespace zeph::ecganalysis {

// The span in samples stored behind a series code at R + 1; 0 when there is none.
std::uint16_t SeriesSpan(MarkSpan marks, std::int64_t r);

}  // namespace zeph::ecganalysis
