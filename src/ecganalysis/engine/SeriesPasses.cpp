/*
 * Marks runs and repeating patterns of one kind of extra beat in the mark stream, with one pass
 * for VES and one for SVES, each driven by a SeriesKind that holds its codes and count rows.
 * DetectSeries first takes out the series records of an earlier pass and clears the kind's rows.
 * It then walks every beat code from W once, tracking runs of adjacent extra beats and the gap of
 * other beats between single ones. A run ends at the next other beat and is written as a couplet,
 * triplet or tachycardia. A single extra beat followed by the same gap three times over becomes a
 * bigeminy, trigeminy or quadrigeminy record, which SeriesSpan reads back.
 */
#include "ecganalysis/engine/SeriesPasses.h"

#include "ecganalysis/engine/ByteScan.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/RhythmPasses.h"

namespace zeph::ecganalysis {
namespace {

enum class Pending { None, Couplet, Triplet, Run };

struct SeriesKind {
  std::uint8_t extraBeat;      // 67 or 98
  std::uint8_t fill;           // class bits of the extra beat
  bool ventricular;
  std::uint8_t bigeminy;       // first of the three pattern codes
  std::uint8_t tachycardia, couplet, triplet;
  int beatRow;                 // row of every extra beat
  int firstSeriesRow;          // row of the first series code (couplet)
};

constexpr SeriesKind kVesKind{kCodeVes, kFillVes, true, kVBigeminy, kVTachycardia, kVCouplet, kVTriplet, kRowVes, kRowVCouplet};
constexpr SeriesKind kSvesKind{kCodeSves, kFillSves, false, kSBigeminy, kSTachycardia, kSCouplet, kSTriplet, kRowSves, kRowSCouplet};

int RowOf(const SeriesKind& kind, std::uint8_t code) {
  // Rows follow the order couplet, triplet, tachycardia, bigeminy, trigeminy, quadrigeminy.
  if (code == kind.couplet) return kind.firstSeriesRow;
  if (code == kind.triplet) return kind.firstSeriesRow + 1;
  if (code == kind.tachycardia) return kind.firstSeriesRow + 2;
  // The three pattern codes must be consecutive from bigeminy: a trigeminy code, bigeminy + 1,
  // lands on firstSeriesRow + 4.
  return kind.firstSeriesRow + 3 + (code - kind.bigeminy);
}

bool IsSeriesCode(const SeriesKind& kind, std::uint8_t b) {
  return kind.ventricular ? IsVesSeriesCode(b) : IsSvesSeriesCode(b);
}

void WriteSeries(MarkSpan marks, AnalysisEngineState& s, const SeriesKind& kind, std::uint8_t code,
                 std::int64_t start, std::int64_t last) {
  WriteMarkRecord(marks, start + kSeriesOffset, code, SaturatedValue(last - start));
  s.CountInRow(RowOf(kind, code), start);
}

void RemoveOldSeries(MarkSpan marks, int w, AnalysisEngineState& s, const SeriesKind& kind) {
  // Clears seven rows starting at the kind's beat row, so this pass's counts never add to an
  // earlier one's.
  for (int row = kind.beatRow; row < kind.beatRow + 7; ++row) s.ClearRow(row, !kind.ventricular);
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  const std::uint8_t extraBeat = kind.extraBeat;
  const auto isExtraBeat = [extraBeat](Bytes16 v) { return v == extraBeat; };
  // Every extra beat whose next byte holds a series code of this kind has that record taken out
  // and refilled with the kind's class bits.
  for (std::int64_t r = NextHit(marks.data(), w, n, isExtraBeat); r < n;
       r = NextHit(marks.data(), r + 1, n, isExtraBeat)) {
    if (Inside(marks, r + 1) && IsSeriesCode(kind, marks[r + 1])) RemoveMarkRecord(marks, r + 1, kind.fill);
  }
}

void DetectSeries(AnalysisEngineState& s, const SeriesKind& kind) {
  if (!s.RecordLoaded) return;
  MarkSpan marks = s.MarkStream;
  const int w = s.W();
  RemoveOldSeries(marks, w, s, kind);
  const std::int64_t n = static_cast<std::int64_t>(marks.size());

  std::uint8_t gapCount = 0, runCount = 0, repeatCount = 0;
  std::uint8_t pattern = 0, lastPattern = 0;  // series codes; 0 while none
  std::int64_t seriesStart = 0, lastExtraBeat = 0;
  Pending pending = Pending::None;

  auto reset = [&] {
    gapCount = runCount = repeatCount = 0;
    pattern = lastPattern = 0;
    seriesStart = lastExtraBeat = 0;
    pending = Pending::None;
  };
  auto updatePending = [&] {
    if (runCount == 2) pending = Pending::Couplet;
    else if (runCount == 3) pending = Pending::Triplet;
    else if (runCount > 3) pending = Pending::Run;
  };

  for (std::int64_t q = NextHit(marks.data(), w, n, BeatCodeLanes); q < n;
       q = NextHit(marks.data(), q + 1, n, BeatCodeLanes)) {
    const std::uint8_t beat = marks[q];
    // An artefact zone resets all tracking, and the scan jumps past it by its stored length in
    // seconds scaled by the fixed factor, so no series spans a zone.
    if (Inside(marks, q + kBradycardiaOffset) && marks[q + kBradycardiaOffset] == kArtefactZone) {
      const unsigned seconds = ReadMarkRecord(marks, q + kBradycardiaOffset).value;
      reset();
      q += static_cast<std::int64_t>(seconds * 1000 * 0.1282051282051282);
      continue;
    }

    if (beat == kind.extraBeat) {
      // A second extra beat right after the first means the run is taken to start at the earlier
      // one.
      if (runCount == 1 && gapCount == 0) {
        seriesStart = lastExtraBeat;
        if (kind.ventricular) {
          repeatCount = 0;
          lastPattern = 0;
        }
      }
      if (runCount == 0) {
        seriesStart = q;
        gapCount = 0;
        repeatCount = 0;
      }
      // A single extra beat after a gap closes one pattern cycle. Tracing E N E N E N E: the
      // second E starts the count at the first E, the third sets repeatCount to 2, and the fourth
      // sets it to 3 and writes a bigeminy from the first E to the fourth. Later cycles only widen
      // that record's span.
      if (runCount == 1 && gapCount != 0) {
        runCount = 0;
        if (lastPattern == pattern) {
          repeatCount = repeatCount == 0 ? 2 : static_cast<std::uint8_t>(repeatCount + 1);
        } else {
          seriesStart = lastExtraBeat;
          repeatCount = 0;
        }
        lastPattern = pattern;
        if (pattern != 0 && repeatCount == 3) WriteSeries(marks, s, kind, pattern, seriesStart, q);
        else if (pattern != 0 && repeatCount > 3 && Inside(marks, seriesStart + 1) && marks[seriesStart + 1] == pattern)
          WriteMarkRecord(marks, seriesStart + kSeriesOffset, pattern, SaturatedValue(q - seriesStart));
      }
      lastExtraBeat = q;
      ++runCount;
      gapCount = 0;
      s.CountInRow(kind.beatRow, seriesStart);
      updatePending();
      continue;
    }

    // In the SVES pass a VES breaks the run and the pattern count but keeps the last pattern code.
    if (!kind.ventricular && beat == kCodeVes) {
      gapCount = repeatCount = runCount = 0;
      updatePending();
      continue;
    }
    if (!kind.ventricular && beat == kCodePm) continue;

    // Another beat: NN, and for the ventricular pass also SVES and PM.
    ++gapCount;
    // A gap of 1, 2 or 3 after a single extra beat picks bigeminy, trigeminy or quadrigeminy.
    if (runCount == 1 && gapCount <= 3) pattern = static_cast<std::uint8_t>(kind.bigeminy + gapCount - 1);
    // The first other beat after a run of two, three or more extra beats writes that run, spanning
    // its first to its last extra beat.
    if (pending != Pending::None) {
      const std::uint8_t code = pending == Pending::Couplet ? kind.couplet
                                : pending == Pending::Triplet ? kind.triplet
                                                              : kind.tachycardia;
      WriteSeries(marks, s, kind, code, seriesStart, lastExtraBeat);
      pending = Pending::None;
      runCount = 0;
    }
    // Four or more other beats in a row end any pattern.
    if (gapCount > 3) {
      gapCount = repeatCount = runCount = 0;
      pattern = lastPattern = 0;
      pending = Pending::None;
    }
    updatePending();
  }
}

}  // namespace

void DetectVesSeries(AnalysisEngineState& s) { DetectSeries(s, kVesKind); }

void DetectSvesSeries(AnalysisEngineState& s) { DetectSeries(s, kSvesKind); }

std::uint16_t SeriesSpan(MarkSpan marks, std::int64_t r) {
  // Returns 0 where R + kSeriesOffset lies outside the stream or holds no VES or SVES series code.
  if (!Inside(marks, r + kSeriesOffset)) return 0;
  const std::uint8_t code = marks[r + kSeriesOffset];
  if (!IsVesSeriesCode(code) && !IsSvesSeriesCode(code)) return 0;
  return ReadMarkRecord(marks, r + kSeriesOffset).value;
}

}  // namespace zeph::ecganalysis
