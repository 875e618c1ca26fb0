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

// The pages RunReport puts out for `input` on pages of `geometry`, by section (0 for a section not
// chosen): one for the results, one for the overview, the pages that hold strips of the extreme-value
// passes and those that hold strips of the rhythm passes, the selected areas as they fill their lines
// (an empty page without any) and one for the conclusion. The strips of both strip sections run on
// from one to the other three a page, so a page holding strips of both counts for each, and `total`
// counts it once. All 0 for a geometry without printer metrics.
struct SectionPages {
  int results = 0, extremes = 0, rhythm = 0, overview = 0, selectedAreas = 0, conclusion = 0;
  int total = 0;
};
SectionPages PrintedSectionPages(const ReportGeometry& geometry, const ReportRunInput& input);

// Runs the report; the context's page counter starts at 0 and its header at page 1. The statistics'
// start time is replaced by the record's start when the results page prints.
ReportRunResult RunReport(platform::PageSink& sink, ReportContext& context, const ReportRunInput& input,
                          ReportStatistics& stats, const ReportRunHooks& hooks = {});

}  // namespace zeph::ecganalysis
