/*
 * Decides which analysis menu items are enabled, as flags that ApplyAnalysisMenu pairs with
 * kAnalysisItemNames by index. After a reset only the watch files count; later the letters and the
 * open and active flags of the four graphic windows count as well.
 */
#include "shell/core/AnalysisMenuRules.h"

namespace zeph::shell {

const std::array<const char*, kAnalysisItemCount> kAnalysisItemNames = {
    "ECGAnalysis1",         "RRHistogram1",        "PulseDiagram1",           "RRIntervalAnalysis1",
    "HRVarIndex1",          "APNOEAReportSummary1", "ApnoeaEventDiagram1",    "BreathFrequencyDiagram1",
    "SO2Histogram1",        "SO2TrendDiagram1"};

AnalysisMenuState menuAfterReset(const WatchFiles& files) {
  AnalysisMenuState state{};
  item(state, AnalysisItem::ECGAnalysis1) = files.ecg;
  // The apnoea summary needs both the airflow and the effort file here, but only one of them in
  // menuForWindows.
  item(state, AnalysisItem::APNOEAReportSummary1) = files.airflow && files.effort;
  return state;
}

AnalysisMenuState menuForWindows(const WatchFiles& files, const WindowChannels& windows, int viewMode) {
  AnalysisMenuState state{};
  item(state, AnalysisItem::ECGAnalysis1) = files.ecg;
  item(state, AnalysisItem::APNOEAReportSummary1) = files.effort || files.airflow;

  // Only the exact letters A, B, S, E in this order count. In mode 7 every item starts enabled,
  // but later rules still recompute breath frequency and disable HRVarIndex1.
  if (windows.letter == std::array<char, 4>{'A', 'B', 'S', 'E'}) {
    if (viewMode == 7) {
      state.fill(true);
    } else {
      item(state, AnalysisItem::ECGAnalysis1) = true;
      item(state, AnalysisItem::APNOEAReportSummary1) = true;
    }
  }

  // True when some window shows the letter; when `only` is given, that window must also be flagged
  // in it.
  auto any = [&](char letter, const std::array<bool, 4>* only) {
    for (std::size_t i = 0; i < 4; ++i) {
      if (windows.letter[i] == letter && (only == nullptr || (*only)[i])) return true;
    }
    return false;
  };
  if (any('E', nullptr)) {
    item(state, AnalysisItem::ECGAnalysis1) = true;
    if (any('E', &windows.active)) {
      item(state, AnalysisItem::RRHistogram1) = true;
      item(state, AnalysisItem::PulseDiagram1) = true;
      item(state, AnalysisItem::RRIntervalAnalysis1) = true;
    }
  }
  item(state, AnalysisItem::BreathFrequencyDiagram1) = any('A', &windows.open) || any('B', &windows.open);
  if (any('S', &windows.active)) {
    item(state, AnalysisItem::SO2Histogram1) = true;
    item(state, AnalysisItem::SO2TrendDiagram1) = true;
  }
  // Always disabled, even after fill(true).
  item(state, AnalysisItem::HRVarIndex1) = false;
  return state;
}

}  // namespace zeph::shell
