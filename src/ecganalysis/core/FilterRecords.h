#pragma once
// Stand-in for the program-wide two-section filter records (coefficients and delays) until the
// viewer's filter module provides them under these names.
namespace zeph::ecganalysis {

struct BiquadSection {
  double b0 = 0, b1 = 0, b2 = 0, gain = 1, a1 = 0, a2 = 0;
};

struct BiquadCoeffs {
  BiquadSection section1, section2;
  double inputGain = 1, interStageGain = 1, outputGain = 1;
};

struct BiquadState {
  double w1a = 0, w2a = 0;  // section 1 delays (newest first)
  double w1b = 0, w2b = 0;  // section 2 delays
};

}  // namespace zeph::ecganalysis
