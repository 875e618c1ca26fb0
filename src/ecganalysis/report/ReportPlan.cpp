#include "ecganalysis/report/ReportPlan.h"

#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/engine/PrintMarks.h"
#include "ecganalysis/report/SelectedAreasPages.h"
#include "platform/core/RecordingPageCanvas.h"

#include <algorithm>

namespace zeph::ecganalysis {

SelectedStrips CountSelectedStrips(const viewer::PrintSelectionTable& selections) {
  SelectedStrips strips;
  for (int entry = viewer::PrintSelectionSlots; entry >= 1; --entry) {
    if (selections[entry].length == 0) continue;
    ++strips.count;
    strips.seconds += selections[entry].length;
  }
  return strips;
}

int StripPageCountFor(const ReportGeometry& geometry, const SelectedStrips& strips, int previous) {
  if (strips.seconds == 0) return previous;
  return std::max(1, EpochPageCount(geometry, kEpochSpeed, strips.seconds, strips.count));
}

int CountRhythmEpisodes(const ReportRecord& record) {
  constexpr std::uint16_t kEpisodeReasons = kReasonBeat | kReasonVesSeries | kReasonSvesSeries;
  int episodes = 0;
  for (std::int64_t i = 0; i < record.Length(); ++i) {
    if (record.At(i + kPrintMarkOffset) != kPrintMark) continue;
    if (record.RecordAt(i + kPrintMarkOffset).value & kEpisodeReasons) ++episodes;
  }
  return episodes;
}

int RhythmPageCountOf(int episodes) { return episodes / 3 + (episodes % 3 ? 1 : 0); }

MemoLimits MemoLimitsFor(int sampleWidth, int printableWidth) {
  MemoLimits limits;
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

QString MemoCounterText(int length, int maximum, bool lessTwo) {
  const int less = lessTwo ? 2 : 0;
  return QString::number(length - less) + QStringLiteral(" от ") + QString::number(maximum) +
         QStringLiteral(" свободни ") + QString::number(maximum - length - less);
}

}  // namespace zeph::ecganalysis
