#pragma once
// The rhythm events of an analysed record, each at the beat it belongs to or the sample it began on:
// pauses, sinus tachycardia and bradycardia episodes, the ventricular series and the eight extreme
// values. The main window's event map takes them over from the analysis.
#include "ecganalysis/engine/MarkStreamCodes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zeph::ecganalysis {

enum class RhythmEventKind : std::uint8_t {
  Pause,
  Tachycardia,
  Bradycardia,
  VBigeminy,
  VTrigeminy,
  VQuadrigeminy,
  VTachycardia,
  VCouplet,
  VTriplet,
  MinSinusHr,
  MaxSinusHr,
  MinRr,
  MaxRr,
  MinHr,
  MaxHr,
  MinSinusRr,
  MaxSinusRr,
};

struct RhythmEvent {
  // The beat R the event's record or marker belongs to; a tachycardia or bradycardia episode's first
  // sample, which may be the end of an artefact zone.
  std::int64_t sample = 0;
  RhythmEventKind kind = RhythmEventKind::Pause;
  friend bool operator==(const RhythmEvent&, const RhythmEvent&) = default;
};

// Every event of the mark stream, in record order, from the samples W .. N - W - 1: the pause records
// (R + 5) at any beat, the series codes at R + 1 of a VES, the extreme markers at R - 1 .. R - 8, and
// the tachycardia and bradycardia episodes of HeartRateEpisodesOf, whatever they began on.
std::vector<RhythmEvent> RhythmEventsOf(std::span<const std::uint8_t> marks, int w);

}  // namespace zeph::ecganalysis
