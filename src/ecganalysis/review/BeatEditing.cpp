/*
 * Reclassifies or deletes the beats marked picked or found. ApplyBeatClass counts the edit towards
 * the automatic save, scans the mark stream for picked and found bytes, and has ApplyToBeat
 * rewrite each beat's window with the class fill, keeping or dropping the markers inside it.
 * Afterwards the backup stream is refreshed, the found row cleared, the selection and selected row
 * updated, and the recount countdown stepped. The window's own work (save, recount, VES
 * regrouping, dropping chosen strips) runs through the hooks.
 */
#include "ecganalysis/review/BeatEditing.h"

#include "ecganalysis/engine/ByteScan.h"
#include "ecganalysis/review/EventStepping.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/engine/RhythmPasses.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace zeph::ecganalysis {
namespace {

// Bytes of a beat's window that a reclassification puts back after the fill.
struct KeptBytes {
  // -1 means nothing was kept, and PutBack then writes nothing.
  std::int64_t at = -1;
  std::array<std::uint8_t, 4> bytes{};
  int count = 0;
};

KeptBytes Keep(MarkSpan marks, std::int64_t at, int count) {
  KeptBytes kept{at, {}, count};
  std::copy_n(marks.begin() + at, count, kept.bytes.begin());
  return kept;
}

void PutBack(MarkSpan marks, const KeptBytes& kept) {
  if (kept.at >= 0) std::copy_n(kept.bytes.begin(), kept.count, marks.begin() + kept.at);
}

// The row count never goes below 0; the column's density is lowered only while its low 15 bits are
// nonzero.
void UncountArtefactZone(AnalysisEngineState& s, std::int64_t r) {
  s.EventRowCount[kRowArtefact] = std::max(0, s.EventRowCount[kRowArtefact] - 1);
  auto& density = s.RowDensity[kRowArtefact];
  const std::int32_t column = s.ColumnOf(r);
  if (column < static_cast<std::int32_t>(density.size()) && (density[column] & 0x7FFF) != 0) --density[column];
}

void ApplyToBeat(AnalysisEngineState& s, std::int64_t p, std::uint8_t code, const BeatEditHooks& hooks) {
  MarkSpan marks = s.MarkStream;
  const int w = s.W();
  // Only a picked beat keeps the artefact zone it opens; a found one loses it, as a deletion does.
  const bool opensZone = marks[p + kBradycardiaOffset] == kArtefactZone;
  // A zone is kept only on reclassification of a picked beat; in any other case it is uncounted
  // from the artefact row.
  const bool keepsZone = opensZone && code != 0 && marks[p] == kCodePicked;
  const bool printMarked = marks[p + kPrintMarkOffset] == kPrintMark;
  const bool chosenStrip = marks[p + kChosenStripOffset] == kChosenStrip;
  KeptBytes zone, printMark, strip;
  if (keepsZone) zone = Keep(marks, p + kBradycardiaOffset, 4);
  else if (opensZone) UncountArtefactZone(s, p);
  if (code != 0) {
    if (printMarked) printMark = Keep(marks, p + kPrintMarkOffset, 4);
    if (chosenStrip) strip = Keep(marks, p + kChosenStripOffset, 1);
  } else if (printMarked && chosenStrip && hooks.dropChosenStrip) {
    hooks.dropChosenStrip(static_cast<std::int32_t>(p));
  }
  // The fill covers p - w to p + w - 1 and wipes every marker there, so the kept bytes must be put
  // back after it, in the order zone, print mark, strip.
  std::memset(marks.data() + p - w, FillOfCode(code), static_cast<std::size_t>(2 * w));
  marks[p] = code;
  for (const KeptBytes* kept : {&zone, &printMark, &strip}) PutBack(marks, *kept);
}

// Row 0 shows the extreme that was stepped to last: recompute it and show where it now lies.
void ShowLastExtreme(AnalysisEngineState& s, ReviewState& r) {
  const std::uint8_t code = r.LastExtremeCode;
  // The extreme's code decides which pass recomputes the markers after the edit: RR codes rerun
  // the pause and RR pass, HR codes the heart-rate pass.
  const bool rr = code == kMinSinusRr || code == kMaxSinusRr || code == kMinRr || code == kMaxRr;
  const bool hr = code == kMinSinusHr || code == kMaxSinusHr || code == kMinHr || code == kMaxHr;
  if (rr) DetectPausesAndRr(s);
  if (hr) AnalyseHeartRate(s);
  // The search stops one strip width before the end; the first occurrence is centred in the strip.
  const std::int64_t end = static_cast<std::int64_t>(s.MarkStream.size()) - r.Strip.Width;
  if (code != 0 && end > 0) {
    if (const void* hit = std::memchr(s.MarkStream.data(), code, static_cast<std::size_t>(end))) {
      const std::int64_t i = static_cast<const std::uint8_t*>(hit) - s.MarkStream.data();
      r.EventOffset = r.Strip.Width / 2;
      r.Strip.Position = ClampStripPosition(r, i - r.EventOffset);
    }
  }
  r.SelectedRowKey = kKeyExtremes;
}

}  // namespace

std::uint8_t FillOfCode(std::uint8_t code) {
  switch (code) {
    case kCodeNn: return kFillNn;
    case kCodeSves: return kFillSves;
    case kCodeVes: return kFillVes;
    case kCodePm: return kFillPm;
    default: return 0;
  }
}

BeatEditResult ApplyBeatClass(AnalysisEngineState& s, ReviewState& r, std::uint8_t code, const BeatEditHooks& hooks) {
  BeatEditResult result;
  if (!s.RecordLoaded) return result;
  // The edit counts even when no beat changes: the tenth edit saves and resets the count, and
  // result.saved is set even when the hook is empty.
  if (++r.EditsSinceSave >= kEditsPerSave) {
    if (hooks.saveAnalysisFile) hooks.saveAnalysisFile();
    r.EditsSinceSave = 0;
    result.saved = true;
  }
  r.BackupCurrent = true;

  MarkSpan marks = s.MarkStream;
  const std::int64_t w = s.W();
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  // The beat's window holds its markers and records: R - 9 .. R + 16 lie inside it.
  const std::int64_t last = std::min(n - w - 1, n - kPrintMarkOffset - 4);
  const auto pickedOrFound = [](Bytes16 v) { return (v == Splat(kCodePicked)) | (v == Splat(kCodeFound)); };
  for (std::int64_t p = std::max<std::int64_t>(w, -kChosenStripOffset); p <= last; ++p) {
    p = NextHit(marks.data(), p, last + 1, pickedOrFound);
    // NextHit jumps to the next picked or found byte; the loop ends once no hit remains up to
    // last.
    if (p > last) break;
    ApplyToBeat(s, p, code, hooks);
    ++result.changedBeats;
  }

  if (r.VesGroupStepping && hooks.regroupVes) r.VesStepPos = hooks.regroupVes(r.VesStepPos);
  // The backup is taken after the edit, so it matches the edited stream.
  s.BackupMarkStream = s.MarkStream;
  s.ClearRow(kRowFound);
  r.ClearSelection();
  // Rows 2 to 19 get their key again for the current print-mark mode; row 0 recomputes and shows
  // its extreme.
  if (r.SelectedRow >= 2 && r.SelectedRow <= 19) r.SelectedRowKey = RowKey(r.SelectedRow, r.PrintMarkMode);
  else if (r.SelectedRow == 0) ShowLastExtreme(s, r);

  std::uint8_t& countdown = s.Rhythm.RecountCountdown;
  // A countdown of 0 on entry recounts at once; otherwise the recount comes when it reaches 0, and
  // it restarts at 20.
  if (countdown > 0) --countdown;
  if (countdown == 0) {
    if (hooks.recountEvents) hooks.recountEvents();
    countdown = kEditsPerRecount;
    result.recounted = true;
  }
  return result;
}

}  // namespace zeph::ecganalysis
