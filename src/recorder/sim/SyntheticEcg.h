#pragma once
// A synthetic ECG as the recorders send it: 128 samples per second, 8 bits, about 53.5 units per mV,
// one PQRST per beat at a steady rate, ECG1 and a smaller ECG2 with the same timing. Its landmarks
// are known to the sample, so a detector or a measurement can be checked against them.
#include <cstdint>
#include <vector>

namespace zeph::recorder::sim {

// Landmarks of a beat in samples from its R peak.
struct SyntheticBeatShape {
  int pOnset = -30;   // P rises one unit per sample from here ...
  int pPeak = -20;    // ... to its peak, and falls back by -14
  int qrsOnset = -5;  // the last sample of the base line before Q
  int stStart = 4;    // the first sample of the ST segment (after S)
  int tPeak = 30;
  int tEnd = 40;      // T falls two units per sample back to the base line here
  int stLevel = 6;    // ST segment above the base line (negative: depression), in units of ECG1
  bool deviant = false;  // a beat of another shape: a broad R without P and a deep negative T
};

// Sample `sinceR` samples from the nearest R peak of ECG1 (channel 1) or ECG2 (channel 2).
std::uint8_t syntheticSample(int channel, int sinceR, const SyntheticBeatShape& shape = {});

// Frames of two channels interleaved (ECG1, ECG2, ECG1, ...), `beats` beats at `rrSamples` samples
// each; the first R peak lies at `firstR`.
std::vector<std::uint8_t> syntheticEcgPair(int rrSamples, int beats, int firstR = 64,
                                           const SyntheticBeatShape& shape = {});

// The RR interval in whole samples for a rate in beats per minute.
int syntheticRrSamples(double bpm);

}  // namespace zeph::recorder::sim
