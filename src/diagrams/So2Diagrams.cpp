// The SO2 histogram and trend of "&Sleep Apnoea Holter" on the active saturation window.
#include "diagrams/DiagramsMainForm.h"

#include "diagrams/core/ChannelImage.h"
#include "platform/PaintBox.h"

#include <QMainWindow>

using namespace zeph::diagrams;

// The active saturation window for an SO2 diagram (GR3 in the apnoea view), or the notice why there
// is none.
std::optional<int> DiagramsMainForm::so2Window(const QString& noWindowNotice, const QString& otherChannelNotice) {
  mainWindow().Window->setCursor(Qt::WaitCursor);
  shell().setDiagramPaintEnabled(0);
  ApnoeaSummaryShown = 0;
  viewer().ClearMainPaintBox(0);
  LeaveApnoeaViewFor(3);
  viewer().HideGraphicWindows();
  const auto window = chooseWorkWindow();
  if (window && ChannelLetterOf(windowImage(*window)) == 'S') return window;
  shell().ShowNotice(window ? otherChannelNotice : noWindowNotice);
  DiagramKind = 0;
  return std::nullopt;
}

void DiagramsMainForm::SO2Histogram1Click() {
  So2HistogramMode = 1;
  if (const auto window = so2Window("Please open  SAT1...5.dat FILE... !", "This is not SATURATION Data ... !")) {
    WorkWindow = *window;
    ShowNewDiagram(diagram_kind::Histogram);
  }
  mainWindow().Window->unsetCursor();
}

void DiagramsMainForm::BuildSo2Series(std::span<const std::uint8_t> image) {
  DiagramTrendSeries = So2TrendSeries(image);
  const float rate = ImageSampleRate(image);
  DiagramRecordMs = rate > 0 ? float(image.size()) * 1000.0f / rate : 0.0f;
}

void DiagramsMainForm::SO2TrendDiagram1Click() {
  TrendKind = TrendKind::So2;
  if (const auto window = so2Window("Please Open SO2 file ... !", "This is not SO2 Data ... !")) {
    WorkWindow = *window;
    BuildSo2Series(windowImage(WorkWindow));
    ShowNewDiagram(diagram_kind::Trend);
  }
  mainWindow().Window->unsetCursor();
}
