#pragma once
// The report run of the form's "PRINT": the chosen pages in their fixed order (results, rhythm
// overview, rhythm strips, selected areas, conclusion) onto one page sink.
#include "ecganalysis/report/ReportFrame.h"
#include "ecganalysis/report/ReportPlan.h"
#include "ecganalysis/report/ReportRecord.h"
#include "ecganalysis/report/ResultsPage.h"
#include "platform/core/PageSink.h"
#include "viewer/core/PrintSelections.h"

#include <functional>

namespace zeph::ecganalysis {

struct ReportRunInput {
  ReportRecord record;
  ReportPatient patient;
  ReportMemos memos;
  ReportSections sections;
  viewer::PrintSelectionTable selections{};
};

struct ReportRunHooks {
  // The form hides itself before the pages that walk the whole record.
  std::function<void()> hideForm;
};

struct ReportRunResult {
  bool ok = true;
  int pages = 0;
  QString error;  // why the run stopped; pages already put out stay out
};

// The pages RunReport puts out for `input` on pages of `geometry`: one for the results, one for the
// overview, the rhythm strips three a page, the selected areas as they fill their lines and one for
// the conclusion, each as its section is chosen. 0 for a geometry without printer metrics.
int PrintedPageCount(const ReportGeometry& geometry, const ReportRunInput& input);

// Runs the report; the context's page counter starts at 0 and its header at page 1. The statistics'
// start time is replaced by the record's start when the results page prints.
ReportRunResult RunReport(platform::PageSink& sink, ReportContext& context, const ReportRunInput& input,
                          ReportStatistics& stats, const ReportRunHooks& hooks = {});

}  // namespace zeph::ecganalysis
