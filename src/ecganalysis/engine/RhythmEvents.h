#pragma once
// The rhythm events of an analysed record, each at the beat it belongs to: pauses, sinus tachycardia
// and bradycardia episodes, the ventricular series and the eight extreme values. The main window's
// event map takes them over from the analysis.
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
  std::int64_t sample = 0;  // the beat R the event's record or marker belongs to
  RhythmEventKind kind = RhythmEventKind::Pause;
  friend bool operator==(const RhythmEvent&, const RhythmEvent&) = default;
};

// Every event of the mark stream, in record order, from the beats W .. N - W - 1: the records of
// pauses (R + 5), tachycardia (R + 5) and bradycardia (R + 9) at any beat, the series codes at R + 1 of
// a VES, and the extreme markers at R - 1 .. R - 8.
std::vector<RhythmEvent> RhythmEventsOf(std::span<const std::uint8_t> marks, int w);

}  // namespace zeph::ecganalysis
