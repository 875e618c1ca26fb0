/*
 * Edits the mark stream over a selected zone or over the whole record. It can reclassify or delete
 * beats in a range, mark an artefact zone, delete a picked class or low-amplitude QRS, or clear
 * every event. Each editor rewrites beat windows with FillBeatWindow and then reruns the passes
 * derived from the marks: SVES classification, VES series and heart rate, or a full recount, so
 * those results follow the edit. KeptBytes carries the print, artefact-zone and chosen-strip
 * records across a class change.
 */
#include "ecganalysis/review/ZoneEditing.h"

#include "ecganalysis/review/BeatEditing.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/RhythmPasses.h"

#include <algorithm>
#include <array>

namespace zeph::ecganalysis {
namespace {

// The bytes of a beat's window that stay with it when it changes class: the print mark at R + 13, the
// artefact zone at R + 9 and the chosen-strip marker at R - 9.
struct KeptBytes {
  // Holds nine entries because at most 4 + 4 + 1 bytes are kept.
  std::array<std::pair<std::int64_t, std::uint8_t>, 9> bytes{};
  int count = 0;
  // Bytes outside the stream are skipped, so count never exceeds nine.
  void keep(MarkSpan marks, std::int64_t at, int length) {
    for (std::int64_t i = at; i < at + length; ++i)
      if (Inside(marks, i)) bytes[count++] = {i, marks[i]};
  }
  void restore(MarkSpan marks) const {
    for (int k = 0; k < count; ++k) marks[bytes[k].first] = bytes[k].second;
  }
};

KeptBytes KeptRecords(MarkSpan marks, std::int64_t r) {
  KeptBytes kept;
  if (Inside(marks, r + kPrintMarkOffset) && marks[r + kPrintMarkOffset] == kPrintMark) kept.keep(marks, r + kPrintMarkOffset, 4);
  if (Inside(marks, r + kBradycardiaOffset) && marks[r + kBradycardiaOffset] == kArtefactZone) kept.keep(marks, r + kBradycardiaOffset, 4);
  if (Inside(marks, r + kChosenStripOffset) && marks[r + kChosenStripOffset] == kChosenStrip) kept.keep(marks, r + kChosenStripOffset, 1);
  return kept;
}

bool OpensArtefactZone(MarkSpan marks, std::int64_t r) {
  return Inside(marks, r + kBradycardiaOffset) && marks[r + kBradycardiaOffset] == kArtefactZone;
}

// Peak-to-peak amplitude of the W samples from `from`; 0 for a window that leaves the record.
int WindowAmplitude(const std::vector<std::uint8_t>& x, std::int64_t from, int w) {
  if (from < 0 || from + w > static_cast<std::int64_t>(x.size())) return 0;
  // For example, samples ranging from 120 to 180 give 60.
  const auto [lo, hi] = std::minmax_element(x.begin() + from, x.begin() + from + w);
  return *hi - *lo;
}

}  // namespace

bool ReclassifyZone(AnalysisEngine& engine, std::int32_t start, std::int32_t end, std::uint8_t code,
                    const std::function<void(std::int32_t)>& dropChosenStrip) {
  AnalysisEngineState& s = engine.state();
  // Both bounds at 0 mean no zone is selected.
  if (start == 0 && end == 0) return false;
  if (!s.RecordLoaded) return false;
  MarkSpan marks = s.MarkStream;
  const int w = s.W();
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  std::int64_t from = std::clamp<std::int64_t>(start, 0, n);
  const std::int64_t to = std::clamp<std::int64_t>(end, 0, n);
  // Moves the start back to the nearest beat at most 4W samples before it, so a zone begun just
  // after an R still takes that beat. When from is at most 4W, the start stays where it is.
  if (from > 4 * w) {
    for (std::int64_t i = from; i > from - 4 * w; --i) {
      if (i < n && IsBeatCode(marks[i])) {
        from = i;
        break;
      }
    }
  }
  const std::uint8_t fill = FillOfCode(code);
  for (std::int64_t i = from; i < to; ++i) {
    if (!IsBeatCode(marks[i])) continue;
    if (code == 0) {
      // Deleting skips beats that open an artefact zone, so the zone's record survives. A chosen
      // strip is handed to the callback before its window is cleared.
      if (OpensArtefactZone(marks, i)) continue;
      const bool chosenStrip = Inside(marks, i + kChosenStripOffset) && marks[i + kChosenStripOffset] == kChosenStrip;
      if (chosenStrip && dropChosenStrip) dropChosenStrip(static_cast<std::int32_t>(i));
      FillBeatWindow(marks, i, w, 0);
      continue;
    }
    // Kept bytes are read before the window is refilled and written back after the new code is
    // set.
    const KeptBytes kept = KeptRecords(marks, i);
    FillBeatWindow(marks, i, w, fill);
    marks[i] = code;
    kept.restore(marks);
  }
  // SVES classification reruns only over the edited range, while VES series and heart rate are
  // rebuilt for the whole record.
  engine.ClassifySves(static_cast<std::int32_t>(from), static_cast<std::int32_t>(to));
  DetectVesSeries(s);
  AnalyseHeartRate(s);
  return true;
}

ArtefactZoneMark MarkArtefactZone(AnalysisEngineState& s, std::int32_t start, std::int32_t end) {
  MarkSpan marks = s.MarkStream;
  const int w = s.W();
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  ArtefactZoneMark zone;
  if (n == 0 || (start == 0 && end == 0)) return zone;
  zone.marked = true;
  // Walks back from start to the first beat, stopping below W or at 0. For example, start 5000
  // with a beat at 4930 anchors the zone at 4930.
  std::int64_t p = std::clamp<std::int64_t>(start, 0, n - 1);
  while (p > 0 && p >= w && !IsBeatCode(marks[p])) --p;
  zone.anchor = p;
  // Seconds from the anchor to end, (end - p) x ms per sample / 1000, are stored through
  // SaturatedValue in the anchor's record.
  zone.seconds = SaturatedValue(static_cast<std::int64_t>((end - p) * kMsPerSample * 0.001));
  WriteMarkRecord(marks, p + kBradycardiaOffset, kArtefactZone, zone.seconds);
  const std::int64_t clearTo = std::min<std::int64_t>(end, n);
  // Zeroes everything after the anchor's W-sample window up to end, removing the beats inside the
  // zone. The anchor keeps its code and record.
  if (p + w < clearTo) std::fill(marks.begin() + (p + w), marks.begin() + clearTo, 0);
  CountArtefactZones(s);  // the new zone, less any it wrote over or cleared
  return zone;
}

int DeleteBeatsOfClass(AnalysisEngine& engine, std::uint8_t selectedBeatCode) {
  AnalysisEngineState& s = engine.state();
  if (!s.RecordLoaded) return 0;
  MarkSpan marks = s.MarkStream;
  const int w = s.W();
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  const bool classPicked = IsBeatCode(selectedBeatCode);
  int removed = 0;
  // Only beats at least W samples from both ends are considered.
  for (std::int64_t i = w; i < n - w; ++i) {
    // Picked beats always go. Beats of the selected class go only when that code is a beat code.
    if (marks[i] != kCodePicked && !(classPicked && marks[i] == selectedBeatCode)) continue;
    FillBeatWindow(marks, i, w, 0);
    ++removed;
  }
  RecountEvents(engine, 0, s.N, 0);
  return removed;
}

std::optional<QString> DeleteAllCaption(std::uint8_t selectedBeatCode) {
  switch (selectedBeatCode) {
    case kCodeNn: return QString::fromUtf8("Изтриване на всички Normal");
    case kCodeVes: return QString::fromUtf8("Изтриване на всички VES");
    case kCodeSves: return QString::fromUtf8("Изтриване на всички SVES");
    case kCodePm: return QString::fromUtf8("Изтриване на всички PM");
    default: return std::nullopt;
  }
}

// Clears the working and backup mark streams, every event row and the channel 1 candidate count.
void DeleteAllEvents(AnalysisEngineState& s) {
  s.Channel1CandidateCount = 0;
  std::fill(s.MarkStream.begin(), s.MarkStream.end(), 0);
  std::fill(s.BackupMarkStream.begin(), s.BackupMarkStream.end(), 0);
  for (int row = 0; row < kEventRowCount; ++row) s.ClearRow(row);
}

int DeleteWrongQrs(AnalysisEngine& engine, int channel, std::uint8_t& selectedBeatCode) {
  AnalysisEngineState& s = engine.state();
  if (!s.RecordLoaded) return 0;
  const auto& x = s.ChannelSamples(channel == 2 ? 2 : 1);
  MarkSpan marks = s.MarkStream;
  const int w = s.W();
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  const bool classPicked = IsBeatCode(selectedBeatCode);
  std::array<int, 20> history{};  // the last 20 NN amplitudes, oldest first
  int removed = 0;
  for (std::int64_t j = w; j < n - w; ++j) {
    const std::uint8_t b = marks[j];
    if (b == kCodeNn) {
      // The amplitude window is W samples centred on R. A 255 amplitude is not stored, but the
      // history still shifts, so the previous newest value is repeated.
      const int amplitude = WindowAmplitude(x, j - w / 2, w);
      std::copy(history.begin() + 1, history.end(), history.begin());
      if (amplitude != 255) history.back() = amplitude;
    }
    if (!((classPicked && b == selectedBeatCode) || b == kCodePicked || b == kCodeSves)) continue;
    int reference = 0;
    // The reference stays 0 until the oldest of the 20 entries is nonzero, and nothing can fall
    // below 0. For example, a mean of 80 gives a threshold of 52, so a beat of amplitude 50 is
    // deleted.
    if (history.front() != 0) {
      int sum = 0;
      for (int a : history) sum += a;
      reference = sum / 20;
    }
    if (WindowAmplitude(x, j - w / 2, w) < reference * 65 / 100) {
      FillBeatWindow(marks, j, w, 0);
      ++removed;
    } else if (b == kCodePicked) {
      // A picked beat that passes the amplitude test takes the selected code.
      marks[j] = selectedBeatCode;
    }
  }
  RecountEvents(engine, 0, s.N, 0);
  return removed;
}

}  // namespace zeph::ecganalysis
