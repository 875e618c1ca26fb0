// "BPR1.dat" as the blood-pressure menu and the printout take it: the records read, the measurement
// list and printed table, the trend diagram on the screen and on paged printouts, and the histograms.
#include "DiagramSheet.h"
#include "FuzzSupport.h"
#include "diagrams/core/BpDiagram.h"
#include "diagrams/core/BpHistograms.h"
#include "diagrams/core/DiagramLayout.h"

#include <QPainter>

using namespace zeph::diagrams;

namespace {

using zeph::fuzz::DiagramSheet;

constexpr int kMaxTablePages = 40;

void drawOnScreen(const BpData& data, int screenWidth, int languageIndex) {
  DiagramSheet screen = DiagramSheet::Screen();
  DiagramLayout(screen.frame, screen.surface, Target::Screen, Shape::BloodPressure,
                {TrendKind::Pulse, false, false, screenWidth});
  BpDiagramInput in;
  in.data = &data;
  in.languageIndex = languageIndex;
  const BpDiagramOutcome out = DrawBpDiagram(screen.surface, screen.frame, in);
  // A click anywhere on the diagram selects a line of the list it filled.
  for (int x = 0; x < screen.canvas.width(); x += 37) BpClickLine(x, screen.frame.DiagramTop + 5, screen.frame, out.positions);
}

// Every table page is drawn on the same sheet: for finding faults it serves as well as fresh paper.
void printWithTable(const BpData& data, int languageIndex) {
  DiagramSheet page = DiagramSheet::Page();
  DiagramLayout(page.frame, page.surface, Target::Printer, Shape::BloodPressure, {TrendKind::Pulse, false, true, 1920});
  BpDiagramInput in;
  in.data = &data;
  in.languageIndex = languageIndex;
  in.printing = true;
  in.printTable = true;
  int pages = 1;
  in.nextPage = [&]() -> DiagramSurface* { return ++pages <= kMaxTablePages ? &page.surface : nullptr; };
  DrawBpDiagram(page.surface, page.frame, in);
}

void drawHistograms(const BpData& data) {
  const auto histograms = CountBpHistograms(data);
  QImage window(640, 480, QImage::Format_RGB32);
  QPainter onWindow(&window);
  DrawBpHistogramGrid(onWindow, window.rect(), histograms);
  QImage page(DiagramSheet::PageSize(), QImage::Format_RGB32);
  QPainter onPage(&page);
  DrawBpHistogramPage(onPage, 20, 60, 80, page.width() - 20, page.height(), histograms);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zeph::fuzz::FuzzInput input(data, size);
  const int languageIndex = input.pick(2);
  const bool smallScreen = input.flag();
  const BpData bp = ReadBpData(input.rest());
  BpListLines(bp);
  BpTableRows(bp);
  BpDurationSeconds(bp);
  drawOnScreen(bp, smallScreen ? SmallScreenWidth : 1600, languageIndex);
  printWithTable(bp, languageIndex);
  drawHistograms(bp);
  return 0;
}
