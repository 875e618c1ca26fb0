#pragma once
// Free text of the report form's memos printed as justified lines: lines filled up to the printable
// width less five indents, cut at the last blank (a word longer than a line is cut where the line is
// full), widened with blanks in their gaps; the last line stays left-aligned.
#include "ecganalysis/report/ReportFrame.h"

#include <functional>
#include <vector>

namespace zeph::ecganalysis {

inline constexpr int kMemoPrintLimit = 4998;  // characters of a memo taken for printing

// The printed lines of `text` for a printable width and an indent unit, measured with `width`.
std::vector<QString> JustifiedMemoLines(const QString& text, const std::function<int(const QString&)>& width,
                                        int printableWidth, int indent);

// Prints the lines at x0 + indent, the first at y0 + h and each following one h lower, in the
// canvas's current font.
void PrintMemoJustified(platform::PageCanvas& canvas, const ReportContext& context, const QString& text, int x0,
                        int y0);

}  // namespace zeph::ecganalysis
