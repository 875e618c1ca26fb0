#pragma once
// What the report form's configuration panel chooses before a report: its sections (the pages each
// prints: ReportRun's PrintedSectionPages), and the length limits of the three memos.
#include <QString>

namespace zeph::ecganalysis {

// The report's sections as the panel's boxes choose them.
struct ReportSections {
  bool results = true;        // "Таблични резултати", one page
  bool extremes = true;       // "Min/Max sinHR; HR; RR", the strips of the extreme values
  bool rhythm = true;         // "Ритъмни нарушения", the strips of the rhythm passes
  bool overview = true;       // "Анализ - RR интвервали и събития", one page
  bool selectedAreas = true;  // "Избрани области от записа"
  bool conclusion = true;     // "Заключение", one page
};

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

// The length counter: "length от maximum свободни free", the length in the memo's own characters (a
// line break is one; the memo keeps no line break after its last line), so that an empty memo reads 0
// and all of its maximum free.
QString MemoCounterText(int length, int maximum);

}  // namespace zeph::ecganalysis
