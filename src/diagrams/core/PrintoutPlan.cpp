/*
 * Turns the report form's ticks into an ordered list of print jobs, plus notices for ticked groups
 * that have no open window. Jobs are appended in the order of the checks below, so that order is
 * the printout's page order.
 */
#include "diagrams/core/PrintoutPlan.h"

#include <algorithm>

namespace zeph::diagrams {

PrintoutPlan PlanAnalysisPrintout(const PrintoutRequest& r) {
  PrintoutPlan plan;
  // Ticking the apnoea analysis overrides Graphics: its page is dropped and the plan records that
  // the box was cleared.
  const bool graphics = r.graphics && !r.apnoea;
  plan.graphicsCleared = r.graphics && r.apnoea;
  // Counts how many of the four windows are open; ECG and Graphics need at least one, the event
  // strips all four.
  const int open = int(std::count(r.open.begin(), r.open.end(), true));

  if (r.ecg) {
    if (open == 0) plan.notices.push_back("Please open  ECG FILE... !");
    else plan.jobs.push_back({PrintPage::Ecg, "ECG Analysis...", false, "ECG Trend Detail"});
  }
  // In the summary view a ticked Graphics gives neither a page nor a notice.
  if (graphics && r.viewMode != ApnoeaViewMode) {
    if (open == 0) plan.notices.push_back("NO OPEN GRAPHIC  ... !");
    else plan.jobs.push_back({PrintPage::Graphics, "Printing Graphics...", true, "Trace Detail"});
  }
  if (r.apnoea) {
    // Event strips need the summary view with all four windows: otherwise the summary page alone.
    if (open == 4 && r.viewMode == ApnoeaViewMode) {
      // There is one strip job per ticked event line, carrying that line's index, so three ticks
      // give three strips ahead of the summary page.
      for (std::size_t i = 0; i < r.tickedLines.size(); ++i)
        if (r.tickedLines[i]) plan.jobs.push_back({PrintPage::EventStrip, "Printing Graphics...", true, "Trace Detail", int(i)});
    }
    plan.jobs.push_back({PrintPage::ApnoeaSummary, "Full Apnoea Analysis...", true, "Apnoea Summary"});
  }
  if (r.so2) plan.jobs.push_back({PrintPage::So2, "Saturation Analysis...", false, "Trend Detail"});
  if (r.bloodPressure) {
    plan.jobs.push_back({PrintPage::BpTrend, "BP Analysis...", false, "Blood Pressure Trend Detail"});
    plan.jobs.push_back({PrintPage::BpHistograms, "BP Analysis...", false, "Blood Pressure Histogram"});
  }
  return plan;
}

}  // namespace zeph::diagrams
