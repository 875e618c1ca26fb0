#pragma once
// The program's fourth-order IIR filter: two cascaded second-order sections with built-in coefficient
// sets, filtering 8-bit channel samples one at a time, and a detection mode that reports the start of
// each deflection above a fixed level.
//
// The coefficients and the delay state are program-wide: the main form owns one BiquadFilter, the
// viewer loads its sets into it and the ECG analysis window loads its own sets into the same
// coefficients and steps the same state. The state is never reset; every run continues from the
// delays the previous run left behind.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zeph::viewer {

struct BiquadSection {
  double b0 = 0, b1 = 0, b2 = 0;  // feed-forward
  double gain = 1;
  double a1 = 0, a2 = 0;          // feedback
};

struct BiquadCoeffs {
  BiquadSection section1, section2;
  double inputGain = 1;
  double interStageGain = 1;
  double outputGain = 1;
};

// Delays of one section: w1 the newest, w2 the one before. Only the delays carry information from one
// sample to the next.
struct BiquadDelays {
  double w1 = 0, w2 = 0;
};

struct BiquadState {
  BiquadDelays section1, section2;
};

// One built-in set: the section used for both sections of the cascade.
struct BiquadSet {
  double b0, b1, b2, a1, a2;
};

// Both sections get `set`; section, input and inter-stage gains 1, output gain the caller's.
BiquadCoeffs CoeffsFromSet(const BiquadSet& set, double outputGain);

// The 14 sets of the viewer, laid out for 128 samples per second.
inline constexpr int FilterSetCount = 14;
extern const std::array<BiquadSet, FilterSetCount> ViewerFilterSets;

// Level at or above which the detection mode sees a deflection, the samples it stays blind after a
// detection, and the value it reports for a detection.
inline constexpr int DetectLevel = 12;
inline constexpr std::int32_t DetectRefractory = 25;
inline constexpr std::int32_t DetectHit = 100;

struct DetectionState {
  std::int32_t counter = 0;
  bool active = false;
};

class BiquadFilter {
 public:
  BiquadCoeffs FilterCoeffs;
  BiquadState FilterState;
  DetectionState Detection;

  // Loads set 0..13 with the given output gain; another set number changes nothing (returns false).
  // The state is not touched.
  bool LoadFilterCoefficients(int set, float outputGain);

  // Runs x through both sections (input, inter-stage and output gains applied) and advances the state.
  double Cascade(double x);

  // One step. Detect 0: the output truncated toward zero (may be negative or above 255). Detect not 0:
  // DetectHit at the first sample of a deflection whose level (the output clamped to 0..255) reaches
  // DetectLevel, then blind for DetectRefractory samples; 0 elsewhere.
  std::int32_t FilterSample(std::uint8_t x, std::uint8_t detect);
};

// The marking pass over a whole channel file image (header included, byte 0 the channel letter).
// Loads set 1 (band-pass 12 to 20 Hz) with gain 2 and filters every byte from offset 100 on. At each
// detection in an 'E' image the largest sample near it is marked in `eventMarks` (2 for a deflection
// 15 or more samples wide, else 1); in a 'C' image the smallest one, in `savedEventMarks`. Offsets
// are image offsets; marks beyond a map's end, or into an empty map, are not written.
void FilterBuffer(BiquadFilter& filter, std::span<const std::uint8_t> image, std::uint8_t detect,
                  std::span<std::uint8_t> eventMarks, std::span<std::uint8_t> savedEventMarks);

}  // namespace zeph::viewer
