// What the viewer offers the diagrams and the apnoea summary: a window shown at a place, a jump of a
// window's scroll position, the apnoea marks and hooks, and bands of printed strips.
#include "viewer/GraphWindow.h"
#include "viewer/ViewerWindowsMainForm.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>


// Unknown window numbers are ignored. The geometry is applied before showing, so the window
// appears at its place, and it is then raised above the others.
void ViewerWindowsMainForm::ShowGraphWindowAt(int window, QRect geometry) {
  GraphWindow* w = GraphWindowForm(window);
  if (!w) return;
  w->setGeometry(geometry);
  w->show();
  w->raise();
}

void ViewerWindowsMainForm::ScrollGraphWindowTo(int window, std::int32_t position) {
  GraphWindow* w = GraphWindowForm(window);
  if (!w) return;
  {
    // The blocker stops setValue from emitting, and ScrollBar1Change is called directly
    // afterwards, so the handler runs exactly once, even when the value did not change.
    const QSignalBlocker quiet(w->ScrollBar1);
    w->ScrollBar1->setValue(position);
  }
  w->ScrollBar1Change();
}

void ViewerWindowsMainForm::PlaceHoverReadoutBelowMessagePanel() {
  const QRect panel = mainWindow().Panel1->geometry();
  Label14->adjustSize();
  // Label14 is sized to its text, then placed 8 pixels below the panel. QRect::bottom is the
  // panel's last row, hence the extra 1. It is raised so the panel does not cover it.
  Label14->move(panel.left(), panel.bottom() + 1 + 8);
  Label14->raise();
}

void ViewerWindowsMainForm::setApnoeaHooks(BreathDetectorHook breathDetector, ApnoeaMarkerHook markerPrinter) {
  BreathDetector = std::move(breathDetector);
  ApnoeaMarkerPrinter = std::move(markerPrinter);
}

std::vector<StripText> ViewerWindowsMainForm::PrintStripBands(zeph::platform::Canvas& page, int printerDpi, int top,
                                                              const std::vector<int>& windows,
                                                              std::int32_t shiftBeforeLast) {
  std::vector<StripText> printed;
  if (windows.empty()) return printed;
  StripGeometry geometry;
  geometry.top = top;
  geometry.pageWidth = page.width();
  geometry.printerDpi = printerDpi;
  // Each band gets an equal share of the page below top, minus a 40-dot gap that the loop adds
  // back when it moves down. For example, a page 3300 high with top 300 and three windows gives
  // bands 960 high at 300, 1300 and 2300.
  geometry.bandHeight = (page.height() - top) / int(windows.size()) - 40;
  // The screen scale is saved and replaced by printer dots per millimetre (dpi divided by 25.4),
  // with PrinterPass set, so the grid and strip code draw at print scale. Both are restored after
  // the loop.
  const float screenPixelsPerMm = PixelsPerMm;
  PixelsPerMm = float(printerDpi * 0.0393700787);
  PrinterPass = 1;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const int n = windows[i];
    // The strip printer sets the 1 mV step in its band, above the trace.
    zeph::viewer::GridSurface grid = CurrentRenderContext().grid;
    grid.calibrationStep = false;
    zeph::viewer::DrawGrid(page, {geometry.top, geometry.pageWidth, geometry.bandHeight}, 1, grid);
    page.pen.width = 7;
    // Only the last of two or more bands moves PrintStartSample by shiftBeforeLast; a single band
    // is never shifted.
    if (i + 1 == windows.size() && i > 0) PrintStartSample += shiftBeforeLast;
    const GraphWindow* w = GraphWindowForm(n);
    const auto texts = DrawSignalStrips(page, w ? w->ScrollBar1->value() : 0, n, geometry);
    printed.insert(printed.end(), texts.begin(), texts.end());
    geometry.top += geometry.bandHeight + 40;
  }
  PrinterPass = 0;
  PixelsPerMm = screenPixelsPerMm;
  return printed;
}
