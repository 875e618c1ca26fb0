#pragma once
// The bytes of the mark stream besides the beat codes (AnalysisEngineState.h): single-byte markers
// before a beat and event records after it.
#include "ecganalysis/engine/AnalysisEngineState.h"
#include "viewer/core/EventRecord.h"

#include <cstdint>
#include <span>

namespace zeph::ecganalysis {

using MarkSpan = std::span<std::uint8_t>;

inline constexpr std::uint8_t kCodePicked = 101;  // a beat picked on the strip
inline constexpr std::uint8_t kCodeFound = 134;   // a beat found by the similarity search
inline constexpr std::uint8_t kFillFound = 0x80;  // the class fill around a found beat

enum EventCode : std::uint8_t {
  kChosenStrip = 7,
  kPause = 9,
  kTachycardia = 10,
  kBradycardia = 11,
  kMinSinusRr = 12,
  kMaxSinusRr = 13,
  kArtefactZone = kArtefactZoneCode,
  kMinSinusHr = 17,
  kMaxSinusHr = 18,
  kMinRr = 19,
  kMaxRr = 20,
  kMinHr = 21,
  kMaxHr = 22,
  kPrintMark = 23,
  kVBigeminy = 81,
  kVTrigeminy = 82,
  kVQuadrigeminy = 83,
  kVTachycardia = 84,
  kVCouplet = 85,
  kVTriplet = 86,
  kSBigeminy = 121,
  kSTrigeminy = 122,
  kSQuadrigeminy = 123,
  kSTachycardia = 124,
  kSCouplet = 125,
  kSTriplet = 126,
};

// Overview rows counted by the rhythm and series passes (kRowSves, kRowVes, kRowPm: engine state).
enum RhythmRow : int {
  kRowRr = 0, kRowArtefact = 1, kRowPause = 2, kRowBradycardia = 3, kRowTachycardia = 4,
  kRowSCouplet = 6, kRowSTriplet = 7, kRowSTachycardia = 8, kRowSBigeminy = 9, kRowSTrigeminy = 10,
  kRowSQuadrigeminy = 11, kRowVCouplet = 13, kRowVTriplet = 14, kRowVTachycardia = 15, kRowVBigeminy = 16,
  kRowVTrigeminy = 17, kRowVQuadrigeminy = 18,
};

// Places of the records relative to the beat R.
inline constexpr int kSeriesOffset = 1;
inline constexpr int kPauseOffset = 5;        // also tachycardia and the VES group
inline constexpr int kBradycardiaOffset = 9;  // also the artefact zone
inline constexpr int kPrintMarkOffset = 13;
inline constexpr int kChosenStripOffset = -9;
// The closest a beat can follow one of its class: the records after a beat reach R + 16 (the print
// mark's bytes), its markers and chosen-strip marker before it R - 9; a beat nearer would stand on them.
inline constexpr int kMinBeatDistance = kPrintMarkOffset + static_cast<int>(zeph::viewer::EventRecordSize);
static_assert(kMinBeatDistance > -kChosenStripOffset);

inline bool IsBeatCode(std::uint8_t b) { return b == kCodeNn || b == kCodeVes || b == kCodeSves || b == kCodePm; }
inline bool IsVesSeriesCode(std::uint8_t b) { return b >= kVBigeminy && b <= kVTriplet; }
inline bool IsSvesSeriesCode(std::uint8_t b) { return b >= kSBigeminy && b <= kSTriplet; }
inline std::uint8_t ClassBits(std::uint8_t b) { return b & 0xE0; }

inline bool Inside(MarkSpan marks, std::int64_t index) {
  return index >= 0 && index < static_cast<std::int64_t>(marks.size());
}

// The class fill of the beat at R: the class bits of the byte at R + 2. A series record at R + 1
// carries its run length in R + 2 .. R + 4; the fill is then the class of the beat code itself.
std::uint8_t BeatFill(MarkSpan marks, std::int64_t r);

// Samples of an artefact zone of `seconds` (the zone's record value).
std::int64_t ZoneSamples(unsigned seconds);

// Writes `fill` over a beat's window R - W .. R + W - 1, as far as it lies inside the stream.
void FillBeatWindow(MarkSpan marks, std::int64_t r, int w, std::uint8_t fill);

// Adds events to one column of a row's density (bits 0-14 saturate; bit 15 stays).
void AddToColumn(AnalysisEngineState& s, int row, std::int32_t column, unsigned events = 1);

}  // namespace zeph::ecganalysis
