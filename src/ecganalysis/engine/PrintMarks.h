#pragma once
// Print marks: an event record 23 at R + 13 whose value is a set of reason bits telling why the beat
// goes into the printed report.
#include "ecganalysis/engine/MarkStreamCodes.h"

#include <functional>

namespace zeph::ecganalysis {

enum PrintReason : std::uint16_t {
  kReasonBeat = 1, kReasonRhythm = 2, kReasonMinSinusHr = 4, kReasonMaxSinusHr = 8, kReasonMinRr = 16,
  kReasonMaxRr = 32, kReasonMinHr = 64, kReasonMaxHr = 128, kReasonMinSinusRr = 256, kReasonMaxSinusRr = 512,
  kReasonVesSeries = 1024, kReasonSvesSeries = 2048, kReasonChosenStrip = 4096,
};

// The reasons of the beat at R (0 without a print mark).
std::uint16_t PrintReasons(MarkSpan marks, std::int64_t r);
// Toggles one reason of the beat at R; a mark left without reasons is removed. Bit 15 of the
// overview cell (row, column) follows whether the beat keeps a mark.
void TogglePrintReason(AnalysisEngineState& s, std::int64_t r, std::uint16_t reason, int row, std::int32_t column);
// Toggles the extreme-value reason at the beat behind every extreme-value marker.
void SetAutoPrintMarks(AnalysisEngineState& s, int row);
// Cuts every print mark down to the reasons the reviewer sets by hand (beat and series).
void TrimToManualPrintReasons(MarkSpan marks, int w);
// Every print mark as the print row counts them: `visit(p, reasons)` for each sample p from 1 up to
// the record's end - W whose mark lies at p + 13, W samples skipped after a mark.
void ForEachPrintMark(std::span<const std::uint8_t> marks, int w,
                      const std::function<void(std::int64_t p, std::uint16_t reasons)>& visit);
// The print row's count: the reason bits of all print marks together.
std::int32_t PrintReasonCount(std::span<const std::uint8_t> marks, int w);

}  // namespace zeph::ecganalysis
