#pragma once
// What the report form's configuration panel counts before a report: the strips chosen for printing
// and their pages, the rhythm episodes marked for printing and their pages, the total of the chosen
// sections, and the length limits of the three memos.
#include "ecganalysis/report/ReportGeometry.h"
#include "ecganalysis/report/ReportRecord.h"
#include "viewer/core/PrintSelections.h"

#include <QString>

namespace zeph::ecganalysis {

// The report's sections as the panel's boxes choose them.
struct ReportSections {
  bool results = true;        // "Таблични резултати", one page
  bool extremes = true;       // "Min/Max sinHR; HR; RR", two pages
  bool rhythm = true;         // "Ритъмни нарушения", three episodes a page
  bool overview = true;       // "Анализ - RR интвервали и събития", one page
  bool selectedAreas = true;  // "Избрани области от записа"
  bool conclusion = true;     // "Заключение", one page
};

struct SelectedStrips {
  int count = 0;              // entries 1 to 50 with a length
  std::int64_t seconds = 0;   // their lengths summed
};

SelectedStrips CountSelectedStrips(const viewer::PrintSelectionTable& selections);
// The pages of the selected areas at 10 mm/s, at least 1; `previous` when no seconds are selected.
int StripPageCountFor(const ReportGeometry& geometry, const SelectedStrips& strips, int previous);

// Print marks of the record whose reasons hold the beat, a ventricular or a supraventricular series.
int CountRhythmEpisodes(const ReportRecord& record);
// Three episodes a page, a started page counted whole.
int RhythmPageCountOf(int episodes);

// The ten-letter word whose printed width at 10 points sets the memo indent.
inline const QString kMemoIndentSample = QStringLiteral("Заключение");

struct MemoLimits {
  int indent = 1;            // MemoIndent, dots
  int charactersPerLine = 0;
  int conclusion = 0;        // Memo1: about 50 printed lines
  int anamnesis = 0;         // Memo2 and Memo3: about 8 each
  int diagnosis = 0;
};

// Limits from the sample's width at 10 points on the printer; the indent is at least 1 dot.
MemoLimits MemoLimitsFor(int sampleWidth, int printableWidth);
// The same measured in the report face at a printer resolution.
MemoLimits MemoLimitsAt(int dpi, int printableWidth);

// The length counter: "length от maximum свободни free"; `lessTwo` counts both two characters less.
QString MemoCounterText(int length, int maximum, bool lessTwo);

}  // namespace zeph::ecganalysis
