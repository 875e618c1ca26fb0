// The SO2 histogram and trend of "&Sleep Apnoea Holter" on the active saturation window.
#include "diagrams/DiagramsMainForm.h"

#include "diagrams/core/ChannelImage.h"
#include "platform/PaintBox.h"

#include <QMainWindow>

using namespace zeph::diagrams;

void DiagramsMainForm::SO2Histogram1Click() {
  mainWindow().Window->setCursor(Qt::WaitCursor);
  shell().setDiagramPaintEnabled(0);
  So2HistogramMode = 1;
  ApnoeaSummaryShown = 0;
  viewer().ClearMainPaintBox(0);
  LeaveApnoeaViewFor(3);
  viewer().HideGraphicWindows();
  const auto window = chooseWorkWindow();
  if (!window) {
    shell().ShowNotice("Please open  SAT1...5.dat FILE... !");
    DiagramKind = 0;
  } else if (ChannelLetterOf(windowImage(*window)) != 'S') {
    shell().ShowNotice("This is not SATURATION Data ... !");
    DiagramKind = 0;
  } else {
    WorkWindow = *window;
    DiagramSurface& s = screenSurface();
    DiagramLayout(Frame, s, Target::Screen, Shape::Histogram, layoutContext());
    ShowDiagram(diagram_kind::Histogram);
    drawHistogram(s, false);
    mainWindow().PaintBox1->update();
  }
  mainWindow().Window->unsetCursor();
}

void DiagramsMainForm::BuildSo2Series(std::span<const std::uint8_t> image) {
  DiagramTrendSeries = So2TrendSeries(image);
  const float rate = ImageSampleRate(image);
  DiagramRecordMs = rate > 0 ? float(image.size()) * 1000.0f / rate : 0.0f;
}

void DiagramsMainForm::SO2TrendDiagram1Click() {
  mainWindow().Window->setCursor(Qt::WaitCursor);
  shell().setDiagramPaintEnabled(0);
  TrendKind = TrendKind::So2;
  ApnoeaSummaryShown = 0;
  viewer().ClearMainPaintBox(0);
  LeaveApnoeaViewFor(3);
  viewer().HideGraphicWindows();
  const auto window = chooseWorkWindow();
  if (!window) {
    shell().ShowNotice("Please Open SO2 file ... !");
  } else if (ChannelLetterOf(windowImage(*window)) != 'S') {
    shell().ShowNotice("This is not SO2 Data ... !");
  } else {
    WorkWindow = *window;
    BuildSo2Series(windowImage(WorkWindow));
    ShowDiagram(diagram_kind::Trend);
    DiagramSurface& s = screenSurface();
    DiagramLayout(Frame, s, Target::Screen, Shape::Trend, layoutContext());
    drawTrend(s, false);
    mainWindow().PaintBox1->update();
  }
  mainWindow().Window->unsetCursor();
}
