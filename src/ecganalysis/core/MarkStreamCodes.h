#pragma once
// The bytes of the mark stream: beat codes at R, class fills around each beat, single-byte markers
// before it and event records after it.
#include <cstdint>
#include <span>

namespace zeph::ecg {

using MarkSpan = std::span<std::uint8_t>;

enum BeatCode : std::uint8_t {
  kNn = 33,
  kVes = 67,
  kSves = 98,
  kPm = 164,
  kPicked = 101,
  kFound = 134,
};

enum EventCode : std::uint8_t {
  kChosenStrip = 7,
  kPause = 9,
  kTachycardia = 10,
  kBradycardia = 11,
  kMinSinusRr = 12,
  kMaxSinusRr = 13,
  kArtefactZone = 14,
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
  kVesGroup = 87,
  kSBigeminy = 121,
  kSTrigeminy = 122,
  kSQuadrigeminy = 123,
  kSTachycardia = 124,
  kSCouplet = 125,
  kSTriplet = 126,
};

// Places of the records relative to the beat R.
inline constexpr int kSeriesOffset = 1;
inline constexpr int kPauseOffset = 5;        // also tachycardia and the VES group
inline constexpr int kBradycardiaOffset = 9;  // also the artefact zone
inline constexpr int kPrintMarkOffset = 13;
inline constexpr int kChosenStripOffset = -9;

// One sample of the recorder's ECG lasts 7.8 ms in every duration and interval of the analysis.
inline constexpr double kMsPerSample = 7.8;

inline bool IsBeatCode(std::uint8_t b) { return b == kNn || b == kVes || b == kSves || b == kPm; }
inline bool IsVesSeriesCode(std::uint8_t b) { return b >= kVBigeminy && b <= kVTriplet; }
inline bool IsSvesSeriesCode(std::uint8_t b) { return b >= kSBigeminy && b <= kSTriplet; }
inline std::uint8_t ClassBits(std::uint8_t b) { return b & 0xE0; }

// True when `index` lies inside the stream.
inline bool Inside(MarkSpan marks, std::int64_t index) {
  return index >= 0 && index < static_cast<std::int64_t>(marks.size());
}

// The class fill of the beat at R: the class bits of the byte at R + 2. A series record at R + 1
// carries its run length in R + 2 .. R + 4; the fill is then the class of the beat code itself.
std::uint8_t BeatFill(MarkSpan marks, std::int64_t r);

// Samples of an artefact zone of `seconds` (the zone's record value).
std::int64_t ZoneSamples(unsigned seconds);

}  // namespace zeph::ecg
