#pragma once
// What the QRS and pacemaker searches read of a band: its slope energy, the rise over kSlopeLag
// samples squared and capped at 255, and the lanes of a pacemaker beat's code in the mark stream.
#include "ecganalysis/engine/ByteScan.h"

#include <algorithm>
#include <cstdint>

namespace zeph::ecganalysis {

inline constexpr int kSlopeLag = 4;
// A complex's slope is read from W / kQrsLeadShare (62 ms) before its beat, where the QRS search places
// a beat on its complex's peak or trough.
inline constexpr int kQrsLeadShare = 3;

inline std::uint8_t SquareCapped(int d) { return static_cast<std::uint8_t>(std::min(d * d, 255)); }

// The lanes holding a pacemaker beat's code.
inline auto PmLanes(Bytes16 v) { return v == Splat(kCodePm); }

}  // namespace zeph::ecganalysis
