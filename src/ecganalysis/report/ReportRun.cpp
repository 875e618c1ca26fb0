/*
 * Predicts and prints the report's pages. PrintedSectionPages counts pages per section by
 * collecting strips exactly as RunReport does, using a context that holds only the geometry.
 * RunReport prints the chosen sections in fixed order and skips every later section after the
 * first failed page. It finishes the sink in every case and takes its page count from the
 * context's counter.
 */
#include "ecganalysis/report/ReportRun.h"

#include "ecganalysis/report/ReportStripPages.h"
#include "ecganalysis/report/RhythmOverviewPage.h"
#include "ecganalysis/report/SelectedAreasPages.h"

#include <algorithm>

namespace zeph::ecganalysis {

namespace {

// Ceiling division: with three strips a page, 7 strips need 3 pages, 3 need 1 and 0 need 0.
int StripPagesOf(int strips) { return (strips + kStripsPerPage - 1) / kStripsPerPage; }

}  // namespace

SectionPages PrintedSectionPages(const ReportGeometry& geometry, const ReportRunInput& in) {
  // The negated comparisons also catch NaN metrics, not only zero or negative ones.
  if (!(geometry.PrintDotsPerMmX > 0) || !(geometry.PrintDotsPerMmY > 0)) return {};  // no printer metrics yet
  ReportContext c;
  c.geometry = geometry;
  // The two strip kinds are collected separately, so each section's own strip count is known.
  auto stripsOf = [&](bool extremes, bool rhythm) {
    return static_cast<int>(CollectReportStrips(c, in.record, extremes, rhythm).size());
  };
  const int extremeStrips = in.sections.extremes ? stripsOf(true, false) : 0;
  const int rhythmStrips = in.sections.rhythm ? stripsOf(false, true) : 0;
  const int stripPages = StripPagesOf(extremeStrips + rhythmStrips);
  SectionPages pages;
  pages.results = in.sections.results ? 1 : 0;
  pages.overview = in.sections.overview ? 1 : 0;
  pages.extremes = StripPagesOf(extremeStrips);
  // The rhythm strips begin on the page the extreme-value strips fill last, or on the next one.
  pages.rhythm = rhythmStrips > 0 ? stripPages - extremeStrips / kStripsPerPage : 0;
  pages.selectedAreas = in.sections.selectedAreas ? SelectedEpochPageCount(geometry, in.record, in.selections) : 0;
  pages.conclusion = in.sections.conclusion ? 1 : 0;
  // The total adds stripPages rather than extremes + rhythm, so a shared strip page counts once.
  pages.total = pages.results + pages.overview + stripPages + pages.selectedAreas + pages.conclusion;
  return pages;
}

ReportRunResult RunReport(platform::PageSink& sink, ReportContext& c, const ReportRunInput& in,
                          ReportStatistics& stats, const ReportRunHooks& hooks) {
  // Resetting the counter makes result.pages count only the pages of this run.
  c.pageCounter = 0;
  c.header.PageNumber = 1;
  auto hide = [&] {
    if (hooks.hideForm) hooks.hideForm();
  };
  bool ok = true;
  if (ok && in.sections.results)
    ok = PrintResultsPage(sink, c, in.patient, in.memos, stats, in.record.Length());
  if (ok && in.sections.overview) {
    hide();
    ok = PrintRhythmOverviewPage(sink, c, in.record);
  }
  // This block runs whenever no page has failed, so the form is hidden here even with both strip
  // sections off.
  if (ok) {
    hide();
    const std::vector<ReportStrip> strips =
        CollectReportStrips(c, in.record, in.sections.extremes, in.sections.rhythm);
    for (std::size_t first = 0; ok && first < strips.size(); first += kStripsPerPage) {
      // For example, 7 strips print as pages starting at 0, 3 and 6, holding 3, 3 and 1 strips.
      const std::size_t count = std::min<std::size_t>(kStripsPerPage, strips.size() - first);
      ok = PrintStripPage(sink, c, in.record, std::span(strips).subspan(first, count));
    }
  }
  if (ok && in.sections.selectedAreas) {
    hide();
    ok = PrintSelectedEpochsPage(sink, c, in.record, in.selections);
  }
  if (ok && in.sections.conclusion) ok = PrintConclusionPage(sink, c, in.patient, in.memos.Conclusion);
  // Finish is called even after a failed page, and the run counts as ok only if both the pages and
  // the finish succeeded.
  const bool finished = sink.Finish();
  ReportRunResult result;
  result.ok = ok && finished;
  result.pages = c.pageCounter;
  // The sink's error text is read only when the run failed.
  if (!result.ok) result.error = sink.Error();
  return result;
}

}  // namespace zeph::ecganalysis
