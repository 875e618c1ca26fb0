#pragma once
// The apnoea classification: one pass over the samples of the breath-detection arrays that stores
// central, obstructive and mixed apnoeas and hypopnoeas of more than 10 s in their event tables and
// marks each event's start, end and class in ApnoeaMarks.
#include "diagrams/core/ApnoeaResults.h"
#include "diagrams/core/BreathDetector.h"

#include <cstdint>
#include <vector>

namespace zeph::diagrams {

// The classification's offset of a hypopnoea's start and marks after its span's true boundaries.
inline constexpr int HypopnoeaMarkOffset = 15;

// Walks `sampleCount` positions at `fs` samples per second (T = 10 x fs samples is the event threshold).
// A position beyond a shorter breath array counts as breathing present and no hypopnoea. Returns the
// event marks, `sampleCount` entries; with fs of 0 or less nothing is classified.
std::vector<std::int32_t> ClassifyApnoeas(const BreathArrays& arrays, std::int32_t sampleCount, float fs,
                                          ApnoeaEventTables& tables);

// An event's length in ms from its length in samples, in 64 bits so that no count overflows.
std::int32_t EventDurationMs(std::int64_t samples, float fs);

}  // namespace zeph::diagrams
