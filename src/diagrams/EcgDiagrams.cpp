// The ECG diagrams of "&Sleep Apnoea Holter": the RR histogram, the heart-rate and deviation trends
// and the RR scatter, all on the last R-peak pass over the active ECG window.
#include "diagrams/DiagramsMainForm.h"

#include "diagrams/core/ChannelImage.h"
#include "platform/PaintBox.h"
#include "shell/core/Language.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>

using namespace zeph::diagrams;

void DiagramsMainForm::RRHistogram1Click() {
  BeginWait();
  shell().setDiagramPaintEnabled(0);
  ApnoeaSummaryShown = 0;
  So2HistogramMode = 0;
  LeaveApnoeaViewFor(4);
  viewer().HideGraphicWindows();
  const auto window = chooseWorkWindow();
  if (!window) {
    shell().ShowNotice("Please open  ECG11...15 FILE or Activate it !");
    DiagramKind = 0;
  } else if (ChannelLetterOf(windowImage(*window)) != 'E') {
    shell().ShowNotice("This is not ECG Data ... !");
    DiagramKind = 0;
  } else {
    WorkWindow = *window;
    DiagramSurface& s = screenSurface();
    DiagramLayout(Frame, s, Target::Screen, Shape::Histogram, layoutContext());
    RunRPeakPass(WorkWindow);
    mainWindow().ProgressBar1->hide();
    ShowDiagram(diagram_kind::Histogram);
    drawHistogram(s, false);
    mainWindow().PaintBox1->update();
  }
  EndWait();
}

namespace {

QString openEcgNotice() { return byLanguage("Моля, отворете ЕКГ файл... !", "Please open  ECG FILE... !"); }

}  // namespace

void DiagramsMainForm::PulseDiagram1Click() {
  BeginWait();
  ApnoeaSummaryShown = 0;
  shell().setDiagramPaintEnabled(0);
  TrendKind = TrendKind::Pulse;
  LeaveApnoeaViewFor(4);
  viewer().HideGraphicWindows();
  const auto window = chooseWorkWindow();
  if (window) RunRPeakPass(*window);
  if (!window) {
    shell().ShowNotice(openEcgNotice());
    DiagramKind = 0;
  } else if (ChannelLetterOf(windowImage(*window)) != 'E') {
    shell().ShowNotice("This is not ECG Data ... !");
    DiagramKind = 0;
  } else {
    WorkWindow = *window;
    mainWindow().ProgressBar1->hide();
    DiagramSurface& s = screenSurface();
    DiagramLayout(Frame, s, Target::Screen, Shape::Trend, layoutContext());
    ShowDiagram(diagram_kind::Trend);
    drawTrend(s, false);
    mainWindow().PaintBox1->update();
  }
  EndWait();
}

void DiagramsMainForm::HRVarIndex1Click() {
  mainWindow().Window->setCursor(Qt::WaitCursor);
  ApnoeaSummaryShown = 0;
  shell().setDiagramPaintEnabled(0);
  TrendKind = TrendKind::HrDeviation;
  viewer().ClearMainPaintBox(0);
  LeaveApnoeaViewFor(4);
  viewer().HideGraphicWindows();
  const auto window = chooseWorkWindow();
  if (window) RunRPeakPass(*window);
  if (!window) {
    shell().ShowNotice("Please open  ECG FILE... !");
    DiagramKind = 0;
  } else if (ChannelLetterOf(windowImage(*window)) != 'E') {
    shell().ShowNotice("This is not ECG Data ... !");
    DiagramKind = 0;
  } else {
    WorkWindow = *window;
    DiagramSurface& s = screenSurface();
    DiagramLayout(Frame, s, Target::Screen, Shape::Trend, layoutContext());
    DiagramKind = diagram_kind::Trend;  // the viewer's buttons are left as they are
    viewer().setLastDiagramKind(diagram_kind::Trend);
    drawTrend(s, false);
    mainWindow().PaintBox1->update();
  }
  mainWindow().Window->unsetCursor();
}

void DiagramsMainForm::RRIntervalAnalysis1Click() {
  mainWindow().Edit1->setText(byLanguage("Изчакайте", " Wait..."));
  mainWindow().Window->setCursor(Qt::WaitCursor);
  mainWindow().ProgressBar1->setValue(0);
  mainWindow().ProgressBar1->show();
  shell().setDiagramPaintEnabled(0);
  ApnoeaSummaryShown = 0;
  viewer().ClearMainPaintBox(0);
  LeaveApnoeaViewFor(4);
  viewer().HideGraphicWindows();
  const auto window = chooseWorkWindow();
  if (window) {
    WorkWindow = *window;
    RunRPeakPass(WorkWindow);
    mainWindow().ProgressBar1->hide();
    ShowDiagram(diagram_kind::Scatter);
    DiagramSurface& s = screenSurface();
    DiagramLayout(Frame, s, Target::Screen, Shape::Scatter, layoutContext());
    drawScatter(s, false);
    mainWindow().PaintBox1->update();
  } else {
    shell().ShowNotice(openEcgNotice());
    viewer().ClearMainPaintBox(0);
  }
  EndWait();
}
