#pragma once
// Which items of the "Sleep Apnoea Holter" menu are usable, from the channel files of the current
// study and the channels shown in the four graphic windows.
#include <array>
#include <cstddef>

namespace zeph::shell {

enum class AnalysisItem : std::size_t {
  ECGAnalysis1, RRHistogram1, PulseDiagram1, RRIntervalAnalysis1, HRVarIndex1, APNOEAReportSummary1,
  ApnoeaEventDiagram1, BreathFrequencyDiagram1, SO2Histogram1, SO2TrendDiagram1,
};
inline constexpr std::size_t kAnalysisItemCount = 10;
// The menu items' object names, in the order of AnalysisItem.
extern const std::array<const char*, kAnalysisItemCount> kAnalysisItemNames;

using AnalysisMenuState = std::array<bool, kAnalysisItemCount>;

inline bool& item(AnalysisMenuState& state, AnalysisItem which) { return state[static_cast<std::size_t>(which)]; }
inline bool item(const AnalysisMenuState& state, AnalysisItem which) {
  return state[static_cast<std::size_t>(which)];
}

// Channel files present in data/watch.
struct WatchFiles {
  bool ecg = false;      // one of "ECG11.dat" to "ECG15.dat"
  bool airflow = false;  // "AFL1.dat"
  bool effort = false;   // "BRT1.dat"
};

// The graphic windows GR1..GR4 (index 0..3): the channel letter each holds ('Z' for none) and whether
// it is open and active.
struct WindowChannels {
  std::array<char, 4> letter{'Z', 'Z', 'Z', 'Z'};
  std::array<bool, 4> open{};
  std::array<bool, 4> active{};
};

// The menu after a study reset: only the ECG analysis and the apnoea summary can be on.
AnalysisMenuState menuAfterReset(const WatchFiles& files);

// The menu whenever a top-level menu opens or a view closes. `viewMode` 7 is the express apnoea view.
AnalysisMenuState menuForWindows(const WatchFiles& files, const WindowChannels& windows, int viewMode);

}  // namespace zeph::shell
