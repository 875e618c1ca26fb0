#pragma once
// Choosing beats and strips for the printed report: the strip chosen from a span of two picks, the
// print-mark menu built from the markers around the picked beat, its toggles, the "Sel. for Print"
// row, the deletion of all marks and the labels beside a marked beat on the strip.
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/engine/PrintMarks.h"
#include "ecganalysis/review/ReviewState.h"
#include "viewer/core/PrintSelections.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace zeph::ecganalysis {

inline constexpr int kPrintMenuSlots = 13;

// The print-mark menu of the beat being chosen.
struct PrintMarkMenu {
  std::int32_t PrintStripStart = 0, PrintStripEnd = 0;  // the strip being chosen (start snapped to a beat)
  std::uint16_t PrintStripSeconds = 0;                  // its whole seconds; 0 when no span was measured
  std::array<std::int32_t, kPrintMenuSlots> PrintMenuCodes{};  // [0] the beat R; [1..12] each item's code
  std::uint8_t PrintMenuCount = 0;                      // one more than the items built
  std::vector<QString> Captions;                        // caption of item Tag at Captions[Tag - 1]
};

// The table of strips chosen for printing, as the viewer keeps it.
struct PrintStrips {
  // UpdatePrintSelections: mode 1 inserts, 2 removes the key's entry, 3 finds it.
  std::function<std::uint8_t(std::int32_t key, std::int32_t value, std::uint8_t mode)> update;
  // The seconds stored for a strip that starts at `key`; 0 when none is.
  std::function<std::int32_t(std::int32_t key)> seconds;
};
// The same over a table held here (for the engine's own use and its tests).
PrintStrips PrintStripsOf(viewer::PrintSelectionTable& table);

// What the print marks work on: the marks, the reviewer's picks and selected row (whose column gets
// bit 15), and the chosen strips.
struct PrintMarkContext {
  AnalysisEngineState& s;
  ReviewState& r;
  PrintStrips strips;
};

// "Печат Избери/Откажи" with a span of two picks (the artefact span): snaps the span's start back to
// a beat (a picked beat counts as the beat it is), takes the picks off (bytes 101 back from the backup
// copy), makes the strip's beat the picked beat and puts the chosen-strip marker 7 nine samples
// before it. Returns the strip position that centres the strip start, or -1 without a span (the menu
// then serves the picked beat alone).
std::int32_t ChooseStrip(PrintMarkContext& c, PrintMarkMenu& menu);

enum class PrintMenuResult { NothingPicked, ToggledBeat, ShowMenu };

// Builds the menu items for the picked beat (byte 101). With fewer than two items no menu is shown:
// the beat gets its code back and its own reason is toggled.
PrintMenuResult BuildPrintMarkMenu(PrintMarkContext& c, PrintMarkMenu& menu);

// A click on the item with `tag`: toggles its reason (and stores or removes the chosen strip).
void PrintMarkUnMark(PrintMarkContext& c, PrintMarkMenu& menu, int tag);

// Toggles a reason of the beat at R, putting a picked beat's code back first; the picks are dropped
// and the last row shows the print marks again.
void TogglePrintReasonOfPick(PrintMarkContext& c, std::int64_t r, std::uint16_t reason);

// Recounts the print row: its name "Sel. for Print", its count the reason bits of every mark, its
// density per column.
void RebuildPrintRow(AnalysisEngineState& s);

// "Изтриване на маркираните за печат": every print mark and every chosen strip goes, with its table
// entry and the print flags of the overview columns. Returns the marks removed.
int DeleteAllPrintMarks(AnalysisEngineState& s, const PrintStrips& strips);

// The labels of a marked beat in reason order: " NORM: MinRR: PRINT AREA: 5 [s]".
QString PrintMarkLabelText(MarkSpan marks, std::int64_t r, const PrintStrips& strips);

// The printer glyph and the labels beside the beat at pixel x of the strip whose plot starts at
// `plotTop`.
void DrawPrintMarkLabels(QPainter& painter, int x, int plotTop, MarkSpan marks, std::int64_t r,
                         const PrintStrips& strips);

// Menu caption of the row-label pop-up that deletes all marks.
inline constexpr const char* kDeletePrintMarksCaption = "Изтриване на маркираните за печат";

}  // namespace zeph::ecganalysis
