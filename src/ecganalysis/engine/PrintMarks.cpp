/*
 * Keeps the print marks, reason bits at R + 13, and bit 15 of the overview cells in step.
 * TogglePrintReason flips single reasons and sets or clears the cell flag. SetAutoPrintMarks feeds
 * it the reasons found in extreme-value markers. TrimToManualPrintReasons keeps only hand-set
 * reasons. ForEachPrintMark walks the marks the way the print row counts them.
 */
#include "ecganalysis/engine/PrintMarks.h"

#include "ecganalysis/engine/MarkRecords.h"
#include "viewer/core/EventRecord.h"

#include <bit>

namespace zeph::ecganalysis {
namespace {

// Eight marker codes map to their reason bits, and any other byte gives 0, which the caller reads
// as "no marker".
std::uint16_t ReasonOfMarker(std::uint8_t marker) {
  switch (marker) {
    case kMinSinusRr: return kReasonMinSinusRr;
    case kMaxSinusRr: return kReasonMaxSinusRr;
    case kMinSinusHr: return kReasonMinSinusHr;
    case kMaxSinusHr: return kReasonMaxSinusHr;
    case kMinRr: return kReasonMinRr;
    case kMaxRr: return kReasonMaxRr;
    case kMinHr: return kReasonMinHr;
    case kMaxHr: return kReasonMaxHr;
    default: return 0;
  }
}

}  // namespace

std::uint16_t PrintReasons(MarkSpan marks, std::int64_t r) {
  const MarkRecord record = ReadMarkRecord(marks, r + kPrintMarkOffset);
  return record.code == kPrintMark ? record.value : 0;
}

void TogglePrintReason(AnalysisEngineState& s, std::int64_t r, std::uint16_t reason, int row, std::int32_t column) {
  MarkSpan marks = s.MarkStream;
  // The beat and the print record's last byte, R + 16, must both lie in the stream, so a beat in
  // the last 16 samples is left as it is.
  if (!Inside(marks, r) || !Inside(marks, r + kPrintMarkOffset + 3)) return;
  // The XOR toggles reasons: 5 ^ 4 leaves 1, and then 1 ^ 1 leaves 0, which removes the mark.
  const std::uint16_t value = PrintReasons(marks, r) ^ reason;
  auto& density = s.RowDensity[row];
  const bool hasCell = column >= 0 && column < static_cast<std::int32_t>(density.size());
  if (value != 0) {
    WriteMarkRecord(marks, r + kPrintMarkOffset, kPrintMark, value);
    if (hasCell) density[column] |= kDensityPrintFlag;
  } else {
    // The emptied record is refilled with the beat's class bits.
    RemoveMarkRecord(marks, r + kPrintMarkOffset, ClassBits(marks[r]));
    if (hasCell) density[column] &= static_cast<std::uint16_t>(~kDensityPrintFlag);
  }
}

void SetAutoPrintMarks(AnalysisEngineState& s, int row) {
  MarkSpan marks = s.MarkStream;
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  for (std::int64_t i = 0; i < n; ++i) {
    const std::uint16_t reason = ReasonOfMarker(marks[i]);
    if (reason == 0) continue;
    // Finds the first beat within nine bytes after the marker.
    for (std::int64_t j = i + 1; j <= i + 9 && j < n; ++j) {
      if (!IsBeatCode(marks[j])) continue;
      // Running this twice toggles every automatic reason off again.
      TogglePrintReason(s, j, reason, row, s.ColumnOf(j));
      break;
    }
  }
}

void TrimToManualPrintReasons(MarkSpan marks, int w) {
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  for (std::int64_t i = w; i < n - w; ++i) {
    if (marks[i] != kPrintMark) continue;
    const std::uint16_t value = ReadMarkRecord(marks, i).value & (kReasonBeat | kReasonVesSeries | kReasonSvesSeries);
    // Here i is the record's own first byte, so the beat stands at i - 13. Any byte equal to the
    // print-mark code is taken as a record.
    if (value == 0) RemoveMarkRecord(marks, i, Inside(marks, i - kPrintMarkOffset) ? ClassBits(marks[i - kPrintMarkOffset]) : 0);
    else WriteMarkRecord(marks, i, kPrintMark, value);
  }
}

void ForEachPrintMark(std::span<const std::uint8_t> marks, int w,
                      const std::function<void(std::int64_t p, std::uint16_t reasons)>& visit) {
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  // The condition p + 16 < n keeps all four record bytes readable.
  for (std::int64_t p = 1; p < n - w && p + kPrintMarkOffset + 3 < n; ++p) {
    if (marks[p + kPrintMarkOffset] != kPrintMark) continue;
    visit(p, zeph::viewer::DecodeEventRecord(marks.data() + p + kPrintMarkOffset).value);
    // Together with the loop's step, a mark whose beat lies within W samples after this one is not
    // visited.
    p += w;
  }
}

std::int32_t PrintReasonCount(std::span<const std::uint8_t> marks, int w) {
  std::int32_t count = 0;
  // Each set bit counts once, so the reasons 1 | 1024 add 2.
  ForEachPrintMark(marks, w, [&count](std::int64_t, std::uint16_t reasons) { count += std::popcount(reasons); });
  return count;
}

}  // namespace zeph::ecganalysis
