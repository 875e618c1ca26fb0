// The ECG diagrams of "&Sleep Apnoea Holter": the RR histogram, the heart-rate and deviation trends
// and the RR scatter, all on the last R-peak pass over the active ECG window.
#include "diagrams/DiagramsMainForm.h"

#include "diagrams/core/ChannelImage.h"
#include "platform/PaintBox.h"
#include "shell/core/Language.h"

#include <QLineEdit>

#include <algorithm>
#include <QMainWindow>
#include <QProgressBar>

using namespace zeph::diagrams;

namespace {

QString openEcgNotice() { return byLanguage("Моля, отворете ЕКГ файл... !", "Please open  ECG FILE... !"); }

// The beats of a pass from beat `from`: its series up to the first empty entry, and that entry, which
// ends them.
template <typename T>
std::vector<T> BeatsOf(const std::vector<T>& series, std::size_t from, std::size_t beats) {
  const std::size_t end = std::min(beats, series.size());
  std::vector<T> kept(series.begin() + std::ptrdiff_t(std::min(from, end)), series.begin() + std::ptrdiff_t(end));
  kept.push_back(T{});
  return kept;
}

EcgDiagramData DiagramDataOf(const zeph::eventreview::RPeakState& pass) {
  EcgDiagramData d;
  const auto end = std::find(pass.RrSeries.begin(), pass.RrSeries.end(), 0);
  const auto beats = std::size_t(end - pass.RrSeries.begin());
  d.HistogramBars = pass.HistogramBars;
  // The scatter's intervals from the second beat: the first beat's entry is its distance from the
  // record's start.
  d.RrSeries = BeatsOf(pass.RrSeries, 1, beats);
  d.HeartRates = BeatsOf(pass.TrendSeries, 0, beats);
  d.HrDevIndex = pass.HrDevIndex;
  d.HrMin = pass.HrMin;
  d.HrMax = pass.HrMax;
  d.HrDevMax = pass.HrDevMax;
  d.HrDevMin = pass.HrDevMin;
  d.SampleRate = pass.MsPerSample > 0 ? 1000.0f / pass.MsPerSample : 0;
  d.RecordDurationMs = pass.RecordDurationMs;
  const auto& delineation = pass.Delineation;
  d.details.beatCount = std::uint32_t(std::max(delineation.BeatCount, 0));
  d.details.heartRate = std::uint32_t(std::max(delineation.MeanHr, 0));
  d.details.rr = std::uint32_t(std::max(delineation.MeanRr, 0));
  const auto duration = [&delineation](std::int32_t mean) -> std::optional<std::uint32_t> {
    if (!delineation.WaveDurationsMeasured) return std::nullopt;
    return std::uint32_t(std::max(mean, 0));
  };
  d.details.qrs = duration(delineation.MeanQrs);
  d.details.qt = duration(delineation.MeanQt);
  d.details.pq = duration(delineation.MeanPq);
  return d;
}

}  // namespace

// A channel the pass refuses (no ECG channel: the scatter takes any window) has no beats; its length
// still gives the record's length.
bool DiagramsMainForm::RunRPeakPass(int window) {
  if (events().ComputeRrSeries(window, Frame.DiagramCell)) {
    EcgData = DiagramDataOf(events().rPeak());
    return true;
  }
  const auto image = windowImage(window);
  EcgData = {};
  EcgData.SampleRate = ImageSampleRate(image);
  if (EcgData.SampleRate > 0) EcgData.RecordDurationMs = float(image.size()) * 1000.0f / EcgData.SampleRate;
  return false;
}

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
    // The pass scales its bars by the cell of the screen's histogram frame.
    DiagramLayout(Frame, screenSurface(), Target::Screen, Shape::Histogram, layoutContext());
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
