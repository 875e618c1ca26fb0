/*
 * Builds and carries out the menu that toggles print reasons on the picked beat, and keeps the
 * print-selection table and the print row in step with the mark stream. ChooseStrip moves the pick
 * onto a beat near an artefact span and records the strip's start and length. BuildPrintMarkMenu
 * collects the reasons found around the picked sample into menu slots, and PrintMarkUnMark applies
 * the slot chosen. Slot 0 of PrintMenuCodes holds the picked sample, not a code, and must stay
 * unchanged between building and applying the menu. The label functions read the reasons back from
 * the mark stream.
 */
#include "ecganalysis/review/PrintMarkMenu.h"

#include "ecganalysis/engine/HeartRateEpisodes.h"
#include "ecganalysis/engine/MarkRecords.h"

#include <QPainter>

#include <algorithm>
#include <bit>

namespace zeph::ecganalysis {
namespace {

// The reason a menu code toggles and its item caption; 0 for codes that give no item.
struct ReasonItem {
  std::uint16_t reason = 0;
  const char* caption = "";
};

// The fixed codes are matched first; a series test is tried only for codes that fit in a byte.
ReasonItem ReasonOfCode(int code) {
  switch (code) {
    case kCodeNn:
    case kCodeVes:
    case kCodeSves: return {kReasonBeat, "Основно събитие"};
    case kPause:
    case kTachycardia:
    case kBradycardia: return {kReasonRhythm, "Pathology rithm"};
    case kMinSinusHr: return {kReasonMinSinusHr, "Min sinHR"};
    case kMaxSinusHr: return {kReasonMaxSinusHr, "Max sinHR"};
    case kMinRr: return {kReasonMinRr, "Min R-R"};
    case kMaxRr: return {kReasonMaxRr, "Max R-R"};
    case kMinHr: return {kReasonMinHr, "Min HR"};
    case kMaxHr: return {kReasonMaxHr, "Max HR"};
    case kMinSinusRr: return {kReasonMinSinusRr, "Min sinR-R "};
    case kMaxSinusRr: return {kReasonMaxSinusRr, "Max sinR-R"};
    case kChosenStrip: return {kReasonChosenStrip, "Епоха "};
    default: break;
  }
  if (code >= 0 && code <= 255 && IsVesSeriesCode(static_cast<std::uint8_t>(code))) return {kReasonVesSeries, "VES Serial Event"};
  if (code >= 0 && code <= 255 && IsSvesSeriesCode(static_cast<std::uint8_t>(code))) return {kReasonSvesSeries, "SVES Serial Event"};
  return {};
}

// Labels beside a marked beat, by reason bit (bit 1 and bit 4096 are built from the beat and strip).
const char* ReasonLabel(std::uint16_t bit) {
  switch (bit) {
    case kReasonRhythm: return "PatRITH: ";
    case kReasonMinSinusHr: return "MinSHR: ";
    case kReasonMaxSinusHr: return "MaxSHR: ";
    case kReasonMinRr: return "MinRR: ";
    case kReasonMaxRr: return "MaxRR: ";
    case kReasonMinHr: return "MinHR: ";
    case kReasonMaxHr: return "MaxHR: ";
    case kReasonMinSinusRr: return "MinSRR: ";
    case kReasonMaxSinusRr: return "MaxSRR: ";
    case kReasonVesSeries: return "V SERIES: ";
    case kReasonSvesSeries: return "SV SERIES: ";
    default: return "";
  }
}

const char* BeatLabel(std::uint8_t code) {
  switch (code) {
    case kCodeNn: return "NORM: ";
    case kCodeVes: return "VES: ";
    case kCodeSves: return "SVES: ";
    case kCodePm: return "PM: ";
    default: return "";
  }
}

// Reads outside the stream give 0, which no candidate test matches, so lookups near the record's
// ends find nothing.
std::uint8_t ByteAt(MarkSpan marks, std::int64_t i) { return Inside(marks, i) ? marks[i] : 0; }

// A tachycardia or bradycardia episode that began at the end of an artefact zone has no beat of its own:
// it is marked at the first beat after the zone. Its code when one began after the beat before R, else 0.
int EpisodeAfterZoneAt(MarkSpan marks, std::int64_t r, int w) {
  // Steps back to the nearest beat or pick before R, stopping at w. An episode counts only if its
  // first sample lies strictly between that point and R.
  std::int64_t before = r - 1;
  while (before >= w && !IsBeatCode(marks[before]) && marks[before] != kCodePicked) --before;
  for (const HeartRateEpisode& e : HeartRateEpisodesOf(marks, w))
    if (e.first > before && e.first < r) return e.tachycardia ? kTachycardia : kBradycardia;
  return 0;
}

// The thirteen candidate codes around R, in menu order.
std::array<int, kPrintMenuSlots> MenuCandidates(MarkSpan marks, std::int64_t r, int w, std::uint8_t selectedBeatCode) {
  // Gives the code only when the byte at that offset is exactly that code, and otherwise 0, which
  // yields no item.
  auto markerAt = [&](int offset, std::uint8_t code) { return ByteAt(marks, r + offset) == code ? code : 0; };
  int rhythmRecord = 0;
  // The first of the three offsets whose low five bits are not zero supplies the whole byte as the
  // rhythm candidate.
  for (int offset : {kBradycardiaOffset, kPauseOffset, kSeriesOffset}) {
    if ((ByteAt(marks, r + offset) & 0x1F) != 0) {
      rhythmRecord = ByteAt(marks, r + offset);
      break;
    }
  }
  const std::uint8_t at5 = ByteAt(marks, r + kPauseOffset);
  // A pause or tachycardia at the pause offset wins over bradycardia at its own offset, and an
  // episode after a zone is tried last.
  int episode = (at5 == kPause || at5 == kTachycardia) ? at5 : markerAt(kBradycardiaOffset, kBradycardia);
  if (episode == 0) episode = EpisodeAfterZoneAt(marks, r, w);
  return {markerAt(-4, kMaxSinusRr), markerAt(-3, kMinSinusRr), markerAt(-2, kMaxRr), markerAt(-1, kMinRr),
          selectedBeatCode,          rhythmRecord,              episode,             markerAt(-6, kMaxHr),
          markerAt(-5, kMinHr),      markerAt(-8, kMaxSinusHr), markerAt(-7, kMinSinusHr),
          markerAt(kChosenStripOffset, kChosenStrip), 0};
}

// Finding returns slot 0 when no entry matches, so this removes every entry under the key,
// including duplicates.
void RemoveStripEntries(const PrintStrips& strips, std::int32_t key) {
  while (strips.update(key, 0, viewer::FindSelection) != 0) strips.update(key, 0, viewer::RemoveSelection);
}

}  // namespace

// Both functions hold the table by reference, so the returned strips must not outlive it.
PrintStrips PrintStripsOf(viewer::PrintSelectionTable& table) {
  PrintStrips strips;
  strips.update = [&table](std::int32_t key, std::int32_t value, std::uint8_t mode) {
    return viewer::UpdatePrintSelections(table, key, value, mode);
  };
  strips.seconds = [&table](std::int32_t key) {
    const std::uint8_t slot = viewer::UpdatePrintSelections(table, key, 0, viewer::FindSelection);
    return slot != 0 ? table[slot].length : 0;
  };
  return strips;
}

// A span start of 0 means no span, so no strip is chosen and the seconds stay 0. Otherwise the
// search walks down from spanStart + w, clipped to the last sample, and stops at a beat, a pick
// over a backed-up beat, or index w - 1.
std::int32_t ChooseStrip(PrintMarkContext& c, PrintMarkMenu& menu) {
  const std::int32_t spanStart = c.r.ArtefactSpanStart, spanEnd = c.r.ArtefactSpanEnd;
  menu.PrintStripStart = spanStart;
  menu.PrintStripEnd = spanEnd;
  menu.PrintStripSeconds = 0;
  if (spanStart == 0) return -1;
  MarkSpan marks = c.s.MarkStream;
  MarkSpan backup = c.s.BackupMarkStream;
  const int w = c.s.W();
  // The picked beats count as the beats they are: the strip starts at the first picked beat.
  auto beatCodeAt = [&](std::int64_t i) -> std::uint8_t {
    if (IsBeatCode(marks[i])) return marks[i];
    if (marks[i] == kCodePicked && Inside(backup, i) && IsBeatCode(backup[i])) return backup[i];
    return 0;
  };
  std::int64_t b = std::min<std::int64_t>(static_cast<std::int64_t>(spanStart) + w, static_cast<std::int64_t>(marks.size()) - 1);
  while (b > 0 && b >= w && beatCodeAt(b) == 0) --b;
  if (b < 0) return -1;
  // The strip length is (end - b) in samples times kMsPerSample, converted to seconds and held to
  // the 16-bit range.
  menu.PrintStripSeconds = static_cast<std::uint16_t>(
      std::clamp<double>((menu.PrintStripEnd - b) * kMsPerSample * 0.001, 0, 65535));
  menu.PrintStripStart = static_cast<std::int32_t>(b);
  // When b is a pick, the backed-up beat code is used, so the beat's real class is restored later.
  c.r.SelectedBeatCode = beatCodeAt(b) != 0 ? beatCodeAt(b) : marks[b];
  c.r.SelectionSpans[0] = c.r.SelectionSpans[1] = SelectionSpan{};
  c.r.SelectionCount = 0;

  const std::int64_t end = std::min<std::int64_t>(static_cast<std::int64_t>(spanEnd) + 2 * w, marks.size());
  // Earlier picks up to 2 * w past the span's end are restored from the backup, so b is the only
  // pick left.
  for (std::int64_t i = b; i < end; ++i)
    if (marks[i] == kCodePicked && Inside(backup, i)) marks[i] = backup[i];
  marks[b] = kCodePicked;
  if (Inside(marks, b + kChosenStripOffset)) marks[b + kChosenStripOffset] = kChosenStrip;
  // The strip start places b in the middle of the strip, and is never below 0.
  return std::max(0, static_cast<std::int32_t>(b) - c.r.Strip.Samples() / 2);
}

PrintMenuResult BuildPrintMarkMenu(PrintMarkContext& c, PrintMarkMenu& menu) {
  menu.Captions.clear();
  menu.PrintMenuCodes.fill(0);
  menu.PrintMenuCount = 1;
  MarkSpan marks = c.s.MarkStream;
  const int w = c.s.W();
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  std::int64_t r = -1;
  // Only picks at least w samples from both ends are used, which keeps the candidate offsets
  // around R inside the stream.
  for (std::int64_t i = w; i < n - w; ++i) {
    if (marks[i] == kCodePicked) {
      r = i;
      break;
    }
  }
  if (r < 0) return PrintMenuResult::NothingPicked;
  menu.PrintMenuCodes[0] = static_cast<std::int32_t>(r);

  for (int code : MenuCandidates(marks, r, w, c.r.SelectedBeatCode)) {
    const ReasonItem item = ReasonOfCode(code);
    // Codes without a reason give no item. Slot 0 is taken, so at most kPrintMenuSlots - 1 items
    // fit.
    if (item.reason == 0 || menu.PrintMenuCount >= kPrintMenuSlots) continue;
    QString caption = QString::fromUtf8(item.caption);
    if (code == kChosenStrip) {
      std::int32_t seconds = menu.PrintStripSeconds;
      // When the strip is already marked, the caption shows the table's length, and
      // PrintStripSeconds is zeroed because choosing the item then removes the strip.
      if (PrintReasons(marks, r) & kReasonChosenStrip) {
        seconds = c.strips.seconds(static_cast<std::int32_t>(r));
        menu.PrintStripSeconds = 0;
      }
      caption += QString::number(seconds) + QStringLiteral(" [s]");
    }
    menu.PrintMenuCodes[menu.PrintMenuCount++] = code;
    menu.Captions.push_back(caption);
  }
  // With fewer than two items the menu is not shown, and the beat reason is toggled directly.
  if (menu.PrintMenuCount > 2) return PrintMenuResult::ShowMenu;
  TogglePrintReasonOfPick(c, r, kReasonBeat);
  return PrintMenuResult::ToggledBeat;
}

void PrintMarkUnMark(PrintMarkContext& c, PrintMarkMenu& menu, int tag) {
  // Tag 0 would index the stored sample, so only slots 1 up to the count are accepted.
  if (tag < 1 || tag >= menu.PrintMenuCount) return;
  const int code = menu.PrintMenuCodes[tag];
  const std::int64_t r = menu.PrintMenuCodes[0];
  MarkSpan marks = c.s.MarkStream;
  if (!Inside(marks, r)) return;
  const std::uint16_t reason = ReasonOfCode(code).reason;
  if (reason == 0) return;
  if (code == kChosenStrip) {
    // Unmarking writes the beat's class bits over the strip marker and removes its table entries.
    // Marking inserts an entry with the length that ChooseStrip found.
    if (PrintReasons(marks, r) & kReasonChosenStrip) {
      if (Inside(marks, r + kChosenStripOffset)) marks[r + kChosenStripOffset] = ClassBits(c.r.SelectedBeatCode);
      RemoveStripEntries(c.strips, static_cast<std::int32_t>(r));
    } else {
      c.strips.update(static_cast<std::int32_t>(r), menu.PrintStripSeconds, viewer::InsertSelection);
    }
  }
  // The beat and strip reasons put the real beat code back at R before the toggle.
  if (reason == kReasonBeat || reason == kReasonChosenStrip) marks[r] = c.r.SelectedBeatCode;
  TogglePrintReasonOfPick(c, r, reason);
}

void TogglePrintReasonOfPick(PrintMarkContext& c, std::int64_t r, std::uint16_t reason) {
  MarkSpan marks = c.s.MarkStream;
  if (!Inside(marks, r)) return;
  // The pick is replaced by the selected beat code before toggling. Afterwards the selection is
  // cleared and print-mark mode is switched on.
  if (marks[r] == kCodePicked) marks[r] = c.r.SelectedBeatCode;
  TogglePrintReason(c.s, r, reason, c.r.SelectedRow, c.r.SelectedBeatColumn);
  c.r.ClearSelection();
  c.r.PrintMarkMode = true;
}

// Each print mark adds one to the row's count and to its column for every reason bit set; three
// reasons add 3.
void RebuildPrintRow(AnalysisEngineState& s) {
  s.ClearRow(kRowFound);
  s.EventRowName[kRowFound] = "Sel. for Print";
  ForEachPrintMark(s.MarkStream, s.W(), [&s](std::int64_t p, std::uint16_t reasons) {
    const unsigned bits = static_cast<unsigned>(std::popcount(reasons));
    s.EventRowCount[kRowFound] += static_cast<std::int32_t>(bits);
    AddToColumn(s, kRowFound, s.ColumnOf(p), bits);
  });
}

int DeleteAllPrintMarks(AnalysisEngineState& s, const PrintStrips& strips) {
  MarkSpan marks = s.MarkStream;
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  int removed = 0;
  // Each print-mark record sits kPrintMarkOffset after its beat, and removing it fills the slot
  // with that beat's fill byte.
  for (std::int64_t i = 0; i < n - s.W(); ++i) {
    if (marks[i] != kPrintMark) continue;
    const std::int64_t r = i - kPrintMarkOffset;
    const std::uint8_t fill = Inside(marks, r) ? BeatFill(marks, r) : 0;
    RemoveMarkRecord(marks, i, fill);
    if (Inside(marks, r + kChosenStripOffset) && marks[r + kChosenStripOffset] == kChosenStrip)
      marks[r + kChosenStripOffset] = fill;
    RemoveStripEntries(strips, static_cast<std::int32_t>(r));
    ++removed;
  }
  s.ClearRow(kRowFound);
  // The print flags are cleared in every event row, not only in the print row.
  for (int row = 0; row < kEventRowCount; ++row)
    for (auto& cell : s.RowDensity[row]) cell &= static_cast<std::uint16_t>(~kDensityPrintFlag);
  return removed;
}

QString PrintMarkLabelText(MarkSpan marks, std::int64_t r, const PrintStrips& strips) {
  const std::uint16_t reasons = PrintReasons(marks, r);
  QString text = QStringLiteral(" ");
  // Labels follow bit order from 1 up to 8192. For example, an NN beat with the beat bit and one
  // more reason reads " NORM: " followed by that reason's label.
  for (unsigned bit = 1; bit <= 8192; bit <<= 1) {
    if ((reasons & bit) == 0) continue;
    if (bit == kReasonBeat) text += QString::fromUtf8(BeatLabel(ByteAt(marks, r)));
    else if (bit == kReasonChosenStrip)
      text += QStringLiteral("PRINT AREA: ") + QString::number(strips.seconds(static_cast<std::int32_t>(r))) + QStringLiteral(" [s]");
    else text += QString::fromUtf8(ReasonLabel(static_cast<std::uint16_t>(bit)));
  }
  return text;
}

void DrawPrintMarkLabels(QPainter& painter, int x, int plotTop, MarkSpan marks, std::int64_t r,
                         const PrintStrips& strips) {
  const QColor maroon(128, 0, 0);
  painter.save();
  painter.setPen(maroon);
  painter.setBrush(Qt::NoBrush);
  // A sheet of paper standing in the printer's box, centred 12 pixels right of the beat.
  const int cx = x + 12, top = plotTop + 20;
  painter.drawRect(cx - 4, top, 8, 4);
  painter.drawRect(cx - 7, top + 4, 14, 5);
  const QFontMetrics metrics(painter.font());
  painter.drawText(x + 19, plotTop + 23 + metrics.ascent(), PrintMarkLabelText(marks, r, strips));
  painter.restore();
}

}  // namespace zeph::ecganalysis
