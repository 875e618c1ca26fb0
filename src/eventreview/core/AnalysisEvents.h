#pragma once
// The analysis's rhythm events in the event map: pauses, sinus tachycardia and bradycardia, the VES
// series and (print-marked) the eight extreme values, each on a free byte just before its beat, so
// that the navigator finds and counts them and a beat edit there clears them with the beat.
#include "ecganalysis/engine/RhythmEvents.h"

#include <cstdint>
#include <span>

namespace zeph::eventreview {

// The event code a rhythm event takes in the map, the print mark included for an extreme value.
std::uint8_t MapByteOf(ecganalysis::RhythmEventKind kind);
// Whether a map byte holds a code taken over from the analysis (the print mark aside).
bool IsAnalysisEventCode(std::uint8_t mark);

// Removes what an earlier call stored, then stores every event on the first free byte before the map's
// beat nearest to the event's sample (within kEventBeatReach samples), or before and at the sample
// itself when the map has no beat there; after it only when nothing before it is free. Events beyond
// the map are left out.
inline constexpr std::int64_t kEventBeatReach = 20;
void StoreAnalysisEvents(std::span<std::uint8_t> map, std::span<const ecganalysis::RhythmEvent> events);

}  // namespace zeph::eventreview
