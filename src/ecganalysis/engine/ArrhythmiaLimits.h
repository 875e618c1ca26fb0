#pragma once
// The arrhythmia limits an analysis runs with. A limit that was never set (0, as a fresh settings file
// holds it) takes the value the limits dialog offers from the start: with a pause limit of 0 every
// beat would open a pause, with a tachycardia limit of 0 the whole record would be a tachycardia.
namespace zeph::ecganalysis {

struct ArrhythmiaLimits {
  int sveLimit = 0;          // percent of the previous RR
  int tachycardiaLimit = 0;  // bpm
  int bradycardiaLimit = 0;  // bpm
  float pauseLimit = 0;      // seconds
};

inline constexpr ArrhythmiaLimits kDialogLimits{65, 120, 40, 1.5f};

ArrhythmiaLimits UnsetLimitsDefaulted(ArrhythmiaLimits limits);

}  // namespace zeph::ecganalysis
