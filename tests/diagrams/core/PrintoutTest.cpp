/*
 * Checks PlanAnalysisPrintout, which turns a request of ticked groups, open windows and view mode
 * into an ordered list of print jobs and notices, and DrawApnoeaSummaryPage, which places the
 * apnoea count table and parameters on a landscape page and records where the trends beside it go.
 * The planner is tested only through its output: job titles in order, page kind, orientation,
 * event line and page title. The summary page is checked at three resolutions by the positions of
 * its logged texts and by the insets it leaves in the frame for the trend layout.
 */
#include "DiagramFixture.h"
#include "diagrams/core/ApnoeaSummaryPage.h"
#include "diagrams/core/PrintoutPlan.h"

#include <gtest/gtest.h>

using namespace zeph::diagrams;
using zeph::diagrams::test::Sheet;

namespace {

// Job titles in order, so whole plans compare in one expectation.
std::vector<QString> titles(const PrintoutPlan& plan) {
  std::vector<QString> out;
  for (const PlannedJob& job : plan.jobs) out.push_back(job.title);
  return out;
}

PrintoutRequest everything() {
  PrintoutRequest r;
  r.ecg = r.graphics = r.apnoea = r.so2 = r.bloodPressure = true;
  r.viewMode = ApnoeaViewMode;
  r.open = {true, true, true, true};
  r.tickedLines = {false, true, false, true, true};
  return r;
}

}  // namespace

TEST(PrintoutPlan, GroupsPrintInTheirOrderEachPageItsOwnJob) {
  const PrintoutPlan plan = PlanAnalysisPrintout(everything());
  EXPECT_TRUE(plan.graphicsCleared);
  // Graphics gives one job per ticked line, three here, and blood pressure two pages.
  EXPECT_EQ(titles(plan), (std::vector<QString>{"ECG Analysis...", "Printing Graphics...", "Printing Graphics...",
                                                "Printing Graphics...", "Full Apnoea Analysis...", "Saturation Analysis...",
                                                "BP Analysis...", "BP Analysis..."}));
  EXPECT_EQ(plan.jobs[1].eventLine, 1);
  EXPECT_EQ(plan.jobs[3].eventLine, 4);
  // The apnoea summary prints landscape, the saturation page portrait.
  EXPECT_TRUE(plan.jobs[4].landscape);
  EXPECT_FALSE(plan.jobs[5].landscape);
  EXPECT_EQ(plan.jobs[4].pageTitle, "Apnoea Summary");
  EXPECT_EQ(plan.jobs[7].pageTitle, "Blood Pressure Histogram");
  EXPECT_TRUE(plan.notices.empty());
}

TEST(PrintoutPlan, StripsNeedTheSummaryViewWithAllFourWindows) {
  PrintoutRequest r = everything();
  // With no ticked line there is no strip job, so the summary follows the ECG job directly.
  r.tickedLines.assign(5, false);
  EXPECT_EQ(titles(PlanAnalysisPrintout(r))[1], "Full Apnoea Analysis...");  // no ticked line: the summary page only
  r = everything();
  // One closed window also drops the strips.
  r.open[2] = false;
  EXPECT_EQ(titles(PlanAnalysisPrintout(r))[1], "Full Apnoea Analysis...");
  r = everything();
  // Outside the apnoea view and with the apnoea group off, the Graphics page prints instead.
  r.viewMode = 0;
  r.apnoea = false;
  const PrintoutPlan graphics = PlanAnalysisPrintout(r);
  EXPECT_EQ(graphics.jobs[1].page, PrintPage::Graphics);  // outside the apnoea view Graphics prints
  r.viewMode = ApnoeaViewMode;
  EXPECT_NE(PlanAnalysisPrintout(r).jobs[1].page, PrintPage::Graphics);
}

TEST(PrintoutPlan, NoOpenWindowGivesTheNoticesAndTheOtherGroupsStillPrint) {
  // ECG, graphics and SO2 are asked for with no window open: the first two give notices and no
  // job, while SO2 still prints.
  PrintoutRequest r;
  r.ecg = r.graphics = r.so2 = true;
  const PrintoutPlan plan = PlanAnalysisPrintout(r);
  EXPECT_EQ(plan.notices, (std::vector<QString>{"Please open  ECG FILE... !", "NO OPEN GRAPHIC  ... !"}));
  EXPECT_EQ(titles(plan), std::vector<QString>{"Saturation Analysis..."});
}

TEST(ApnoeaSummaryPage, CountTableParametersAndThePlaceOfTheTrends) {
  for (int dpi : {150, 300, 600}) {
    // Half an A4 landscape page at each resolution; positions scale by dpi / 300.
    Sheet page(int(11.69 * dpi / 2), int(8.27 * dpi / 2), dpi);
    ApnoeaSummaryRecord summary;
    summary.IndexPerHour = {9.5f, 0.24f, 4.2f, 0, 14};
    summary.AirflowThreshold = 9;
    summary.EffortThreshold = 12;
    summary.MaxBreathRate = 22;
    summary.MinBreathRate = 11;
    summary.ApnoeaSeconds = 95.9f;
    ApnoeaPageValues values;
    values.table[1][0] = 3;
    values.table[TotalsRow][TotalColumn] = 17;
    values.saturationMin = 84;
    values.saturationMax = 99;
    DrawApnoeaSummaryPage(page.surface, page.frame, summary, values);
    const double s = dpi / 300.0;
    // Margin and row are 50 scaled, a column unit is half a row, and the table top is 400 + 100
    // scaled: at 150 dpi that is 25, 25, 12 and 250.
    const int left = int(50 * s), row = int(50 * s), cw = row / 2, top = int(int(400 * s) + 100 * s);
    EXPECT_EQ(page.log.findText("FULL APNOEA ANALYSIS")->from, QPoint(left, int(400 * s) + row));
    EXPECT_EQ(page.log.findText("Obstructive   ")->from, QPoint(15 * cw, top + 2 * row));
    // The totals column starts after columns of 15, 14, 8, 9 and 11 units, at 57 units.
    EXPECT_EQ(page.log.findText("Totals   ")->from, QPoint((15 + 14 + 8 + 9 + 11) * cw, top + 2 * row));
    // Cell [1][0] prints in row 4 at column 15; the total prints in row 9 at column 57.
    EXPECT_EQ(page.log.findText("3")->from, QPoint(15 * cw, top + 4 * row));
    EXPECT_EQ(page.log.findText("17")->from, QPoint(57 * cw, top + 9 * row));
    // One significant digit per index: 9.5 gives 1E1, 0.24 gives 0.2, 4.2 gives 4.
    for (const char* index : {"1E1", "0.2", "4"}) EXPECT_NE(page.log.findText(index), nullptr) << index;
    // The thresholds are printed as the detection applies them; the event rule is always 10 s.
    const int valueX = left + 34 * cw + (dpi == 150 ? 100 : dpi == 300 ? 150 : 300);
    const auto at = [&page](const char* text) {
      const auto* item = page.log.findText(text);
      return item ? item->from : QPoint(-1, -1);
    };
    // The event rule sits at row 27, the airflow threshold 9 at row 30 and the effort threshold 12
    // at row 31.
    EXPECT_EQ(at("10"), QPoint(valueX, top + 27 * row));
    EXPECT_EQ(at("9"), QPoint(valueX, top + 30 * row));
    EXPECT_EQ(at("12"), QPoint(valueX, top + 31 * row));
    EXPECT_NE(page.log.findText("95"), nullptr);  // whole seconds
    EXPECT_EQ(page.log.findText("Parameters Setting")->from, QPoint(left, top + 25 * row));
    // The inset top is 600 scaled; the inset left is the table's right edge at 57 units plus 35 mm
    // at the page resolution, 0.03937 inch per mm.
    EXPECT_EQ(page.frame.PrintInsetTop, int(600 * s));
    EXPECT_EQ(page.frame.PrintInsetLeft, int(57 * cw + dpi * 35 * 0.0393700787));
  }
}
