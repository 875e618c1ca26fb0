/*
 * Writes the analysis's rhythm events into the event map. StoreAnalysisEvents first clears every
 * byte that IsAnalysisEventCode accepts. For each event inside the map, NearestBeat finds the
 * closest beat, and FreeByte places the MapByteOf code on a free byte just before it. Any code
 * that MapByteOf returns must pass IsAnalysisEventCode, or a later call would not clear it and
 * copies would pile up.
 */
#include "eventreview/core/AnalysisEvents.h"

#include "eventreview/core/EventCodes.h"

#include <algorithm>
#include <optional>

namespace zeph::eventreview {

using ecganalysis::RhythmEventKind;

// Extreme values carry kPrintMark; a kind outside the listed ones yields kNone.
std::uint8_t MapByteOf(RhythmEventKind kind) {
  switch (kind) {
    case RhythmEventKind::Pause: return kPause;
    case RhythmEventKind::Tachycardia: return kSinusTachycardia;
    case RhythmEventKind::Bradycardia: return kSinusBradycardia;
    case RhythmEventKind::VBigeminy: return kVesBigeminy;
    case RhythmEventKind::VTrigeminy: return kVesTrigeminy;
    case RhythmEventKind::VQuadrigeminy: return kVesQuadrigeminy;
    case RhythmEventKind::VTachycardia: return kVesTachycardia;
    case RhythmEventKind::VCouplet: return kVesCouplet;
    case RhythmEventKind::VTriplet: return kVesTriplet;
    case RhythmEventKind::MinSinusHr: return kMinSinusHr | kPrintMark;
    case RhythmEventKind::MaxSinusHr: return kMaxSinusHr | kPrintMark;
    case RhythmEventKind::MinRr: return kMinRr | kPrintMark;
    case RhythmEventKind::MaxRr: return kMaxRr | kPrintMark;
    case RhythmEventKind::MinHr: return kMinHr | kPrintMark;
    case RhythmEventKind::MaxHr: return kMaxHr | kPrintMark;
    case RhythmEventKind::MinSinusRr: return kMinSinusRr | kPrintMark;
    case RhythmEventKind::MaxSinusRr: return kMaxSinusRr | kPrintMark;
  }
  return kNone;
}

// CodeOf drops the print mark, so a marked extreme still counts as an analysis code.
bool IsAnalysisEventCode(std::uint8_t mark) {
  const std::uint8_t code = CodeOf(mark);
  return (code >= kSinusTachycardia && code <= kPause) || (code >= kMinSinusHr && code <= kMaxSinusRr) ||
         code == kVesBigeminy || code == kVesTrigeminy || code == kVesQuadrigeminy || code == kVesTachycardia ||
         code == kVesTriplet || code == kVesCouplet;
}

namespace {

// A beat is any code from kNn to kArtefact.
bool IsBeat(std::uint8_t mark) { return CodeOf(mark) >= kNn && CodeOf(mark) <= kArtefact; }

// The map's beat nearest to `sample` within the reach, the earlier one on a tie.
std::optional<std::int64_t> NearestBeat(std::span<const std::uint8_t> map, std::int64_t sample) {
  // At each distance the earlier side is tried first. For example, sample 100 with beats at 97 and
  // 103 yields 97 at d = 3.
  const auto size = static_cast<std::int64_t>(map.size());
  for (std::int64_t d = 0; d <= kEventBeatReach; ++d)
    for (const std::int64_t p : {sample - d, sample + d})
      if (p >= 0 && p < size && IsBeat(map[static_cast<std::size_t>(p)])) return p;
  return std::nullopt;
}

// The first free byte from `from` down to 0, else from `from` up to the end.
std::optional<std::int64_t> FreeByte(std::span<const std::uint8_t> map, std::int64_t from) {
  // For an empty map both loops are skipped and nullopt is returned.
  const auto size = static_cast<std::int64_t>(map.size());
  // A start beyond the map is clamped to its last byte; a negative start skips this loop.
  for (std::int64_t p = std::min(from, size - 1); p >= 0; --p)
    if (map[static_cast<std::size_t>(p)] == kNone) return p;
  for (std::int64_t p = std::max<std::int64_t>(from, 0); p < size; ++p)
    if (map[static_cast<std::size_t>(p)] == kNone) return p;
  return std::nullopt;
}

}  // namespace

void StoreAnalysisEvents(std::span<std::uint8_t> map, std::span<const ecganalysis::RhythmEvent> events) {
  // Clearing first makes a repeat call replace the events instead of adding to them.
  std::replace_if(map.begin(), map.end(), IsAnalysisEventCode, std::uint8_t{kNone});
  for (const ecganalysis::RhythmEvent& event : events) {
    if (event.sample < 0 || event.sample >= static_cast<std::int64_t>(map.size())) continue;
    const std::optional<std::int64_t> beat = NearestBeat(map, event.sample);
    // The search starts one byte before the beat. A beat at 0 gives -1, so the first free byte
    // after it is taken. An event is dropped when no byte is free.
    if (const auto p = FreeByte(map, beat ? *beat - 1 : event.sample))
      map[static_cast<std::size_t>(*p)] = MapByteOf(event.kind);
  }
}

}  // namespace zeph::eventreview
