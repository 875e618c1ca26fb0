#pragma once
// The last pages of the report: the areas of the record chosen for printing, as continuous lines of
// both ECG channels at 10 mm/s numbered as epochs, and the conclusion page.
#include "ecganalysis/report/ReportFrame.h"
#include "ecganalysis/report/ReportRecord.h"
#include "ecganalysis/report/ResultsPage.h"
#include "platform/core/PageSink.h"
#include "viewer/core/PrintSelections.h"

#include <vector>

namespace zeph::ecganalysis {

inline constexpr int kEpochSpeed = 10;  // mm/s

// The layout of the selected-areas pages at a paper speed: the frame between the margins, samples per
// line, one channel row 7 mm high (the 8-bit range fills it) and the lines of a page. Every count is
// at least 1.
struct EpochLayout {
  double dotsPerSample = 1;
  ReportRect frame;
  std::int64_t samplesPerLine = 1;
  int rowH = 1;
  double scale = 0;  // dots per sample unit
  int linesPerPage = 1;
};

EpochLayout EpochLayoutFor(const ReportGeometry& geometry, int speed);

// One chosen area as the pages print it: its samples cut to the record.
struct EpochSpan {
  std::int64_t start = 0, end = 0;
  // The lines it fills at the layout: at least one, also for an area that lies beyond the record.
  std::int64_t Lines(const EpochLayout& layout) const;
};
// The entries from 50 downward up to the first free one.
std::vector<EpochSpan> EpochSpansOf(const ReportRecord& record, const viewer::PrintSelectionTable& selections);
// The pages PrintSelectedEpochsPage puts out for the entries: at least one.
int SelectedEpochPageCount(const ReportGeometry& geometry, const ReportRecord& record,
                           const viewer::PrintSelectionTable& selections);

// The clock time of a sample right-aligned 2 mm left of the left margin, one text height above y.
void DrawEpochLineTime(platform::PageCanvas& canvas, const ReportContext& context, std::int64_t sample, int y);

// The entries from 50 downward up to the first free one, each an epoch starting on a new line: the
// first line carries the epoch's number and its start time, each later line the time of its end. An
// epoch that does not fit continues on the next page. Without any entry the page is printed empty.
bool PrintSelectedEpochsPage(platform::PageSink& sink, ReportContext& context, const ReportRecord& record,
                             const viewer::PrintSelectionTable& selections);

// The patient block and the conclusion memo in a box 58 lines high.
bool PrintConclusionPage(platform::PageSink& sink, ReportContext& context, const ReportPatient& patient,
                         const QString& conclusion);

}  // namespace zeph::ecganalysis
