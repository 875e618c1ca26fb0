/*
 * Small helpers over the per-sample mark stream: a beat's class fill, artefact-zone lengths in
 * samples, filling a beat's window, and the saturating counts of the overview rows.
 */
#include "ecganalysis/engine/MarkStreamCodes.h"

#include <algorithm>

namespace zeph::ecganalysis {

std::uint8_t BeatFill(MarkSpan marks, std::int64_t r) {
  if (Inside(marks, r + 2) && marks[r + 2] < kRecordValueBits) return ClassBits(marks[r + 2]);
  // This fallback also covers an R + 2 that lies past the stream's end.
  if (Inside(marks, r)) return ClassBits(marks[r]);
  return 0;
}

std::int64_t ZoneSamples(unsigned seconds) {
  // Computed in double and truncated: for example, 2 s gives 2000 / 7.8 = 256 samples.
  return static_cast<std::int64_t>(seconds * 1000.0 / kMsPerSample);
}

void FillBeatWindow(MarkSpan marks, std::int64_t r, int w, std::uint8_t fill) {
  const std::int64_t from = std::max<std::int64_t>(0, r - w);
  const std::int64_t to = std::min<std::int64_t>(static_cast<std::int64_t>(marks.size()), r + w);
  // The window is clipped to 0 .. size, and a window wholly outside the stream writes nothing.
  if (from < to) std::fill(marks.begin() + from, marks.begin() + to, fill);
}

void AddToColumn(AnalysisEngineState& s, int row, std::int32_t column, unsigned events) {
  auto& density = s.RowDensity[row];
  // `row` must index RowDensity; only the column is range-checked.
  if (column < 0 || column >= static_cast<std::int32_t>(density.size())) return;
  std::uint16_t& cell = density[column];
  // A count of 32760 plus 10 events stays at 32767.
  const unsigned count = std::min<unsigned>((cell & 0x7FFFu) + events, 0x7FFFu);
  cell = static_cast<std::uint16_t>((cell & kDensityPrintFlag) | count);
}

}  // namespace zeph::ecganalysis
