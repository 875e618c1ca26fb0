#pragma once
// The analysis printout's jobs: which pages the report form's five check boxes give, in their fixed
// order (ECG, Graphics, apnoea event strips, apnoea summary, SO2, blood pressure), each page its own
// print job with its title, orientation and page title; and the notices for groups that cannot print.
#include <QString>

#include <array>
#include <vector>

namespace zeph::diagrams {

struct PrintoutRequest {
  bool ecg = false, graphics = false, apnoea = false, so2 = false, bloodPressure = false;  // CheckBox1..5
  int viewMode = 0;
  std::array<bool, 4> open{};   // GR1..GR4 open
  std::vector<bool> tickedLines;  // the event list's check marks, first EventCount lines
};

enum class PrintPage { Ecg, Graphics, EventStrip, ApnoeaSummary, So2, BpTrend, BpHistograms };

struct PlannedJob {
  PrintPage page = PrintPage::Ecg;
  QString title;      // the print job's title
  bool landscape = false;
  QString pageTitle;  // PrintPageTitle in the page header
  int eventLine = -1;  // event strips: the line of the event list
};

struct PrintoutPlan {
  std::vector<PlannedJob> jobs;
  std::vector<QString> notices;  // shown in the notice window, English only
  bool graphicsCleared = false;  // "Full Apnoea Analysis" ticked: "Graphics" is cleared
};

PrintoutPlan PlanAnalysisPrintout(const PrintoutRequest& request);

// The view mode of the apnoea summary.
inline constexpr int ApnoeaViewMode = 7;

}  // namespace zeph::diagrams
