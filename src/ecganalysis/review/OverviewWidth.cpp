/*
 * Rebuilds the overview density rows and the heart-rate trend for a new column width. Print flags
 * are first saved as sample stretches in the old column size, then the rows are cleared and
 * recounted from the mark stream, and the flags are mapped back onto the new columns. Event counts
 * and row names are saved before the recounting passes and restored after them, so those passes
 * may change them freely. The passes run in a fixed order: beats and zones, the SVES and VES
 * series, PM beats, then heart rate.
 */
#include "ecganalysis/review/OverviewWidth.h"

#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/review/PrintMarkMenu.h"
#include "ecganalysis/engine/RecordClock.h"
#include "ecganalysis/engine/RhythmPasses.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace zeph::ecganalysis {
namespace {

using Stretch = std::pair<std::int64_t, std::int64_t>;  // samples [first, end)

// Turns every print-flagged column into the samples it covers, [c * perColumn, (c + 1) *
// perColumn). With 250 samples a column, column 3 gives [750, 1000). It reads the old
// SamplesPerRowPixel, so it must run before that changes.
std::array<std::vector<Stretch>, kDensityRowCount> FlaggedStretches(const AnalysisEngineState& s) {
  std::array<std::vector<Stretch>, kDensityRowCount> flagged;
  const std::int64_t perColumn = s.SamplesPerRowPixel;
  for (int row = 0; row < kDensityRowCount; ++row) {
    const auto& density = s.RowDensity[static_cast<std::size_t>(row)];
    for (std::size_t c = 0; c < density.size(); ++c)
      if (density[c] & kDensityPrintFlag)
        flagged[static_cast<std::size_t>(row)].push_back({static_cast<std::int64_t>(c) * perColumn,
                                                          static_cast<std::int64_t>(c + 1) * perColumn});
  }
  return flagged;
}

// Walks every sample of the record once and adds each beat to its class row. Found beats are
// skipped while the print-mark row is shown, because RebuildPrintRow fills that row instead.
void CountBeatsAndZones(AnalysisEngineState& s, bool printMarkRow) {
  const MarkSpan marks = s.MarkStream;
  for (std::int64_t q = 0; q < s.N; ++q) {
    const std::uint8_t b = marks[static_cast<std::size_t>(q)];
    if (b == kCodeVes) AddToColumn(s, kRowVes, s.ColumnOf(q));
    if (b == kCodeSves) AddToColumn(s, kRowSves, s.ColumnOf(q));
    if (b == kCodeFound && !printMarkRow) AddToColumn(s, kRowFound, s.ColumnOf(q));
  }
  CountArtefactZones(s);
  if (printMarkRow) RebuildPrintRow(s);
}

}  // namespace

void FitOverviewColumns(AnalysisEngine& engine, int width, bool printMarkRow) {
  AnalysisEngineState& s = engine.state();
  // The width is kept between 1 and the stored column count, which is at least 1; a width of 0
  // becomes 1. The clamp comes before the comparison, so an oversized request equal to the current
  // width returns early.
  width = std::clamp(width, 1, std::max(s.DensityColumns, 1));
  if (!s.RecordLoaded || width == s.OverviewWidth) return;
  // These copies must be taken before SamplesPerRowPixel, the rows, the counts or the names change
  // below.
  const auto flagged = FlaggedStretches(s);
  const auto counts = s.EventRowCount;
  const auto names = s.EventRowName;
  s.OverviewWidth = width;
  // Integer samples per column, at least 1. For example, 90000 samples over 600 columns gives 150,
  // and a record shorter than the width gives 1.
  s.SamplesPerRowPixel = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(s.N / width));
  s.Rhythm.SizeTrend(width);
  const NightSpan night = NightSpanOf({s.RecordStartHour, s.RecordStartMinute}, s.N);  // the band is laid out anew
  s.NightStartSample = night.start;
  s.NightEndSample = night.end;
  // Rows are emptied first so the recount does not add onto the old columns.
  for (int row = 0; row < kDensityRowCount; ++row) s.ClearRow(row);
  CountBeatsAndZones(s, printMarkRow);
  DetectSvesSeries(s);
  DetectVesSeries(s);
  engine.CountPmBeats();
  AnalyseHeartRate(s);
  s.EventRowCount = counts;
  s.EventRowName = names;
  // Each saved stretch flags the columns that hold its first and last sample, and every column
  // between them, in the new layout.
  for (int row = 0; row < kDensityRowCount; ++row) {
    auto& density = s.RowDensity[static_cast<std::size_t>(row)];
    for (const auto& [first, end] : flagged[static_cast<std::size_t>(row)])
      for (std::int32_t c = s.ColumnOf(first); c <= s.ColumnOf(end - 1); ++c) density[static_cast<std::size_t>(c)] |= kDensityPrintFlag;
  }
}

}  // namespace zeph::ecganalysis
