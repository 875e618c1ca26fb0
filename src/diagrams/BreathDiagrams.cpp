// Breath detection on the air-flow and effort windows, its threshold bars and the breath-rate trend
// ("&Breath Frequency Diagram").
#include "diagrams/DiagramsMainForm.h"

#include "diagrams/ApnoeaControls.h"
#include "diagrams/core/ChannelImage.h"
#include "platform/PaintBox.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QScrollBar>

using namespace zeph::diagrams;

void DiagramsMainForm::DetectBreaths(std::span<const std::uint8_t> image, BreathKind kind) {
  const bool airflow = kind == BreathKind::Airflow;
  ApnoeaSummary.CurrentThreshold = airflow ? ApnoeaSummary.AirflowThreshold : ApnoeaSummary.EffortThreshold;
  // The samples are at the image's own rate (byte 1 is rewritten when the viewer resamples).
  float rate = ImageSampleRate(image);
  if (!(rate > 0)) rate = viewer().studySampleRate();
  BreathCallbacks callbacks;
  callbacks.progressStep = [this] {
    QProgressBar* bar = mainWindow().ProgressBar1;
    bar->setValue(std::min(bar->value() + 1, bar->maximum()));
    bar->repaint();
  };
  // On the screen a long effort run hides GR1; a printout's run leaves it.
  if (PrintingReport == 0) callbacks.hideFirstWindow = [this] { viewer().HideGraphicWindow(1); };
  BreathRun run = zeph::diagrams::DetectBreaths(image, kind, ApnoeaSummary.CurrentThreshold, rate, Breaths, callbacks);
  ApnoeaSummary.MaxBreathRate = run.maxRate;
  ApnoeaSummary.MinBreathRate = run.minRate;
  ApnoeaSampleCount = run.sampleCount;
  DiagramRecordMs = run.durationMs;
  DiagramTrendSeries = std::move(run.trendSeries);
  // The heart-rate extremes accumulated by the R-peak passes start again from here.
  events().rPeak().MinHeartRate = 300;
  events().rPeak().MaxHeartRate = 0;
}

void DiagramsMainForm::DetectBreathsInWindow(int window, int kind) {
  DetectBreaths(windowImage(window), kind == 1 ? BreathKind::Airflow : BreathKind::Effort);
}

void DiagramsMainForm::BreathFrequencyDiagram1Click() {
  BeginWait();
  TrendKind = TrendKind::BreathRate;
  ApnoeaSummaryShown = 0;
  shell().setDiagramPaintEnabled(0);
  viewer().ClearMainPaintBox(0);
  shell().HideAnalysisPanels();
  for (int n = 1; n <= 4; ++n) {
    if (ChannelLetterOf(windowImage(n)) != 'B') continue;
    viewer().SelectGraphWindow(n);
    break;
  }
  const auto window = chooseWorkWindow();
  if (!window) {
    shell().ShowNotice("Please open BRT1.DAT file !");
    shell().HideNoticeAfter(3000);
  } else {
    WorkWindow = *window;
    DetectBreaths(windowImage(WorkWindow), BreathKind::Effort);
    ApnoeaSummary.EffortThreshold = 9;
    mainWindow().ProgressBar1->hide();
    ShowNewDiagram(diagram_kind::Trend);
  }
  EndWait();
}

void DiagramsMainForm::ScrollBar1Change() {
  shell().RestartThresholdCount(1);
  ApnoeaSummary.AirflowThreshold = ScrollBar1->maximum() - ScrollBar1->value() + 1;
  Edit2->setText(QString::number(ApnoeaSummary.AirflowThreshold));
}

void DiagramsMainForm::ScrollBar2Change() {
  shell().RestartThresholdCount(2);
  ApnoeaSummary.EffortThreshold = ScrollBar2->maximum() - ScrollBar2->value() + 1;
  Edit3->setText(QString::number(ApnoeaSummary.EffortThreshold));
}

void DiagramsMainForm::SpeedButton17Click() {
  ApnoeaSummaryShown = 0;
  Chart1->hide();
  Chart2->hide();
}
