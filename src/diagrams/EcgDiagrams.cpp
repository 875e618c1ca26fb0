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

namespace {

QString openEcgNotice() { return byLanguage("Моля, отворете ЕКГ файл... !", "Please open  ECG FILE... !"); }

}  // namespace

// The active ECG window for an ECG diagram (GR4 in the apnoea view), or the notice why there is none.
std::optional<int> DiagramsMainForm::ecgWindow(const QString& noWindowNotice) {
  LeaveApnoeaViewFor(4);
  viewer().HideGraphicWindows();
  const auto window = chooseWorkWindow();
  if (window && ChannelLetterOf(windowImage(*window)) == 'E') return window;
  shell().ShowNotice(window ? QStringLiteral("This is not ECG Data ... !") : noWindowNotice);
  DiagramKind = 0;
  return std::nullopt;
}

void DiagramsMainForm::RRHistogram1Click() {
  BeginWait();
  shell().setDiagramPaintEnabled(0);
  ApnoeaSummaryShown = 0;
  So2HistogramMode = 0;
  if (const auto window = ecgWindow("Please open  ECG11...15 FILE or Activate it !")) {
    WorkWindow = *window;
    RunRPeakPass(WorkWindow);
    ShowNewDiagram(diagram_kind::Histogram);
  }
  EndWait();
}

void DiagramsMainForm::PulseDiagram1Click() {
  BeginWait();
  ApnoeaSummaryShown = 0;
  shell().setDiagramPaintEnabled(0);
  TrendKind = TrendKind::Pulse;
  if (const auto window = ecgWindow(openEcgNotice())) {
    WorkWindow = *window;
    RunRPeakPass(WorkWindow);
    ShowNewDiagram(diagram_kind::Trend);
  }
  EndWait();
}

// As the heart-rate trend, without the wait texts and leaving the viewer's buttons as they are.
void DiagramsMainForm::HRVarIndex1Click() {
  mainWindow().Window->setCursor(Qt::WaitCursor);
  ApnoeaSummaryShown = 0;
  shell().setDiagramPaintEnabled(0);
  TrendKind = TrendKind::HrDeviation;
  viewer().ClearMainPaintBox(0);
  if (const auto window = ecgWindow("Please open  ECG FILE... !")) {
    WorkWindow = *window;
    RunRPeakPass(WorkWindow);
    ShowNewDiagram(diagram_kind::Trend, false);
  }
  mainWindow().Window->unsetCursor();
}

void DiagramsMainForm::RRIntervalAnalysis1Click() {
  BeginWait();
  mainWindow().Edit1->setText(byLanguage("Изчакайте", " Wait..."));
  shell().setDiagramPaintEnabled(0);
  ApnoeaSummaryShown = 0;
  viewer().ClearMainPaintBox(0);
  LeaveApnoeaViewFor(4);
  viewer().HideGraphicWindows();
  // Any channel is taken: a channel without beats gives an empty scatter.
  if (const auto window = chooseWorkWindow()) {
    WorkWindow = *window;
    RunRPeakPass(WorkWindow);
    ShowNewDiagram(diagram_kind::Scatter);
  } else {
    shell().ShowNotice(openEcgNotice());
    viewer().ClearMainPaintBox(0);
  }
  EndWait();
}
