#pragma once
// The measurement of the averaged complexes of both ECG channels: the points Q, R, S, J, P and T found
// around the expected R position, and from them the QRS, QT and PQ durations, the ST level and the ST
// slope, averaged over the last ten measurements. Every index stays inside the 300 samples of a complex.
// ST levels are millimetres of ECG paper at 10 mm per mV, slopes mV/s, both from the recorder's
// 53.5 sample units per mV: the same on every screen.
#include "viewer/core/EcgGrid.h"

#include <array>
#include <cstdint>

namespace zeph::online {

inline constexpr int kComplexLen = 300;
using ComplexSamples = std::array<std::uint8_t, kComplexLen>;

inline constexpr std::int32_t kNoPOnset = -1;  // the onset of P lies before the samples kept

struct ComplexPoints {
  std::int32_t TPeak = 0, Q = 0, R = 0, S = 0, J = 0, POnset = 0, TEnd = 0, BaseLine = 0, PPeak = 0;
};

// The last ten measurements of one channel, written at the shared ring index.
struct ComplexRings {
  std::array<std::int32_t, 10> qrsMs{}, qtMs{}, pqMs{}, stLevelRaw{}, stSlopeRaw{}, jToS{};
  std::array<bool, 10> pqSeen{};  // the measurement found the onset of P
};

struct ComplexMeasurementState {
  std::array<ComplexPoints, 2> ChannelPoints{};  // ECG1, ECG2
  ComplexPoints ShownPoints;                     // of the channel shown, for the drawing
  std::array<ComplexRings, 2> Rings{};
  std::int32_t RingIndex = 0;
  std::int32_t ComplexMeasureCount = 0;
  zeph::viewer::ComplexMeasures ComplexMeasures1, ComplexMeasures2;  // the means of each channel
  std::uint8_t ComplexMeasured = 0;  // 1 once a measurement has produced values
  // The last measurement was abandoned: the means are those of earlier beats, not of these.
  bool MeasurementAbandoned = false;

  void ClearComplexMeasures();
};

struct MeasurementScale {
  double msPerSample = 7.8;  // 7.8 at 128 samples per second
};

// Measures both averaged complexes around `rPos` (the samples taken before R) and updates the means;
// the channel shown (1 or 2) gets its points copied for the drawing, also when the measurement is
// abandoned (a point not found, or an ST deviation of 7 mm or more in either channel). Returns true when
// the measurement completed. An abandoned measurement leaves the means as they were and marks them as
// not of the current beats (MeasurementAbandoned) until the next one completes.
bool MeasureAveragedComplex(ComplexMeasurementState& s, const ComplexSamples& avg1, const ComplexSamples& avg2,
                            int channel, int rPos, const MeasurementScale& scale);

}  // namespace zeph::online
