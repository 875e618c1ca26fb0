/*
 * Derives the three memos' length limits from the printed width of a sample word, and formats the
 * counter shown beside a memo. MemoLimitsAt measures the word at 10 points on a recording canvas
 * of the given resolution.
 */
#include "ecganalysis/report/ReportPlan.h"

#include "platform/core/RecordingPageCanvas.h"

#include <algorithm>

namespace zeph::ecganalysis {

MemoLimits MemoLimitsFor(int sampleWidth, int printableWidth) {
  MemoLimits limits;
  // For example, a sample 300 dots wide and a printable width of 3000 give indent 30, 100
  // characters a line, a conclusion of 5000, and 800 each for the other two memos.
  limits.indent = std::max(1, sampleWidth / 10);
  limits.charactersPerLine = std::max(0, printableWidth / limits.indent);
  limits.conclusion = limits.charactersPerLine * 50;
  limits.anamnesis = limits.diagnosis = limits.charactersPerLine * 8;
  return limits;
}

MemoLimits MemoLimitsAt(int dpi, int printableWidth) {
  platform::RecordingPageCanvas canvas(dpi);
  canvas.font.size = 10;
  return MemoLimitsFor(canvas.TextWidth(kMemoIndentSample), printableWidth);
}

// When length exceeds maximum, the free count shows as negative.
QString MemoCounterText(int length, int maximum) {
  return QString::number(length) + QStringLiteral(" от ") + QString::number(maximum) + QStringLiteral(" свободни ") +
         QString::number(maximum - length);
}

}  // namespace zeph::ecganalysis
