#pragma once
// DrawBpDiagram: systolic, diastolic and mean pressure and pulse rate of "BPR1.dat" against clock time,
// after DiagramLayout(target, Shape::BloodPressure); it fills the measurement list, keeps the x of
// each plotted pulse measurement for clicks, and on the printed pages prints the paged table.
#include "diagrams/core/BpFile.h"
#include "diagrams/core/DiagramFrame.h"
#include "diagrams/core/DiagramSurface.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace zeph::diagrams {

// x of the plotted pulse measurements: entry 0 is 0, entries 1.. in order, the rest 1000.
using BpMeasurementPositions = std::array<int, 500>;
BpMeasurementPositions EmptyBpPositions();

struct BpDiagramInput {
  const BpData* data = nullptr;
  int languageIndex = 1;
  bool printing = false;
  bool printTable = false;  // DiagramToPrinter: the blood-pressure pages of the printout
  // Printing the table: ends the page's print job, begins the next one with its page header, and gives
  // the surface to go on with (nullptr stops the table).
  std::function<DiagramSurface*()> nextPage;
};

struct BpDiagramOutcome {
  BpMeasurementPositions positions = EmptyBpPositions();
  std::vector<QString> listLines;  // ListBox2
  int listLeft = 0, listTop = 0, listHeight = 0;  // in the paint box
  int tablePages = 0;
};

BpDiagramOutcome DrawBpDiagram(DiagramSurface& surface, DiagramFrame& frame, const BpDiagramInput& input);

// The list line a click at (x, y) in the paint box selects, with the list's top index: the line of the
// first measurement right of the click (line 0 left of the first); none outside the diagram.
struct BpClick {
  int topIndex = 0, selected = 0;
};
std::optional<BpClick> BpClickLine(int x, int y, const DiagramFrame& frame, const BpMeasurementPositions& positions);

}  // namespace zeph::diagrams
