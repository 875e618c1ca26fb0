#pragma once
// DetectBreaths: finds one peak per breath in the air-flow ('A') or breath-effort ('B') channel of a
// multi-channel study and derives the per-sample presence of breathing (cleared over gaps of more than
// 10 s), the hypopnoea spans of the air flow, the breath-rate series and its extremes.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zeph::diagrams {

enum class BreathKind { Airflow = 1, Effort = 2 };

// Per-sample results, one entry per byte of the channel image. A run of one kind replaces that
// kind's arrays and leaves the other kind's alone.
struct BreathArrays {
  std::vector<std::uint8_t> AirflowPresent;   // 0 over a gap without breathing
  std::vector<std::uint8_t> HypopnoeaFlags;   // 1 over a hypopnoea span
  std::vector<std::int32_t> AirflowPeaks;     // 1 at the peak of each breath
  std::vector<std::uint8_t> EffortPresent;
  std::vector<std::int32_t> EffortPeaks;
};

struct BreathRun {
  std::vector<float> trendSeries;  // breaths per minute of each breath, then -1 to the end
  std::int32_t maxRate = 0;        // integer parts of the highest and lowest rate; 0 and 70 without breaths
  std::int32_t minRate = 70;
  std::int32_t sampleCount = 0;    // ApnoeaSampleCount: the image's length
  float durationMs = 0;            // the image's length in ms
  int breaths = 0;
};

struct BreathCallbacks {
  std::function<void()> progressStep;       // once every 300 breaths
  std::function<void()> hideFirstWindow;    // effort runs: a breath accepted beyond window position 94500
  bool recordPeaks = true;                  // ApnoeaMarksEnabled
};

struct BreathDetectorConstants {
  static constexpr int PeakWindow = 32;
  static constexpr int FirstPosition = 6;
  static constexpr int StopBeforeEnd = 64;
  static constexpr int SaturatedPeak = 150;
  static constexpr int SaturatedAirflowMean = 250;
  static constexpr double GapMs = 10000;
  static constexpr int AmplitudeHistory = 100;
  static constexpr double HypopnoeaMinMs = 10000, HypopnoeaMaxMs = 600000;
  static constexpr int ProgressBreaths = 300;
  static constexpr int EffortHidesFirstWindowAfter = 94500;
};

// `sampleRate` is the rate of the image's samples; `threshold` the kind's detection threshold.
BreathRun DetectBreaths(std::span<const std::uint8_t> image, BreathKind kind, int threshold, float sampleRate,
                        BreathArrays& arrays, const BreathCallbacks& callbacks = {});

}  // namespace zeph::diagrams
