// The diagram frame on the main paint box: the repaint of the current diagram, the window a diagram
// works on, and the inputs each drawer reads.
#include "diagrams/DiagramsMainForm.h"

#include "diagrams/core/ChannelImage.h"
#include "diagrams/core/Histogram.h"
#include "diagrams/core/RrScatter.h"
#include "platform/PaintBox.h"
#include "recorder/formats/Bcd.h"
#include "recorder/formats/ChannelHeader.h"
#include "recorder/formats/StudyHeader.h"
#include "shell/core/Language.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>

using namespace zeph::diagrams;

namespace {

// Re-entry guard shared by every instance: while it is set, PaintBox1Paint returns at once, so a
// paint event raised during a draw (such as the resize in screenSurface) cannot start a second
// draw over the first.
bool painting = false;

}  // namespace

// Label10 is hidden whenever Image1 is not visible. The diagram itself is drawn only when the
// shell's diagram-paint switch is exactly 1 and no draw is already running.
void DiagramsMainForm::PaintBox1Paint() {
  if (!mainWindow().Image1->isVisible()) mainWindow().Label10->hide();
  if (shell().diagramPaintEnabled() != 1 || painting) return;
  painting = true;
  DrawDiagramOnScreen();
  painting = false;
}

// The paint box is laid over the client area below a 30 px strip, with a height of at least 1. The
// guard is saved and restored rather than cleared, so a call made from inside a paint still leaves
// it set. Each call makes a new surface in screen_, which ends any reference returned by an
// earlier call.
DiagramSurface& DiagramsMainForm::screenSurface() {
  zeph::platform::PaintBox* box = mainWindow().PaintBox1;
  const QWidget* client = mainWindow().Client;
  constexpr int top = 30;
  const bool was = painting;
  painting = true;  // a resize here must not draw again
  box->setGeometry(0, top, client->width(), std::max(1, client->height() - top));
  painting = was;
  box->Canvas.resize(box->size());
  box->show();
  if (ScreenLog) ScreenLog->clear();
  screen_ = std::make_unique<DiagramSurface>(box->Canvas, shell().screenPixelsPerInch(), ScreenLog);
  return *screen_;
}

// Any kind other than the four listed, such as the 0 set by ResetDiagramsForNewStudy, returns
// before the paint box is touched. The layout is computed on the new surface before the chosen
// drawer runs.
void DiagramsMainForm::DrawDiagramOnScreen() {
  Shape shape;
  switch (DiagramKind) {
    case diagram_kind::Histogram: shape = Shape::Histogram; break;
    case diagram_kind::Trend: shape = Shape::Trend; break;
    case diagram_kind::Scatter: shape = Shape::Scatter; break;
    case diagram_kind::BloodPressure: shape = Shape::BloodPressure; break;
    default: return;
  }
  DiagramSurface& s = screenSurface();
  DiagramLayout(Frame, s, Target::Screen, shape, layoutContext());
  switch (DiagramKind) {
    case diagram_kind::Histogram: drawHistogram(s, false); break;
    case diagram_kind::Trend: drawTrend(s, false); break;
    case diagram_kind::Scatter: drawScatter(s, false); break;
    // Only BloodPressure can reach this branch, because the first switch has already returned for
    // every unlisted kind; its drawer's outcome also fills the measurement list.
    default: showBpList(drawBp(s, false)); break;
  }
  mainWindow().PaintBox1->update();
}

LayoutContext DiagramsMainForm::layoutContext() const {
  return {TrendKind, So2HistogramMode == 1, DiagramToPrinter == 1, shell().screenWidth()};
}

// Windows are numbered 1 to 4, and any other number gives an empty span. The span points into the
// viewer's GrSamples buffer and is read there in place.
std::span<const std::uint8_t> DiagramsMainForm::windowImage(int window) {
  if (window < 1 || window > 4) return {};
  const auto& image = viewer().graphView().GrSamples[std::size_t(window)];
  return std::span<const std::uint8_t>(image.data(), image.size());
}

// The viewer's arrays are indexed 1 to 4 while WindowChoice is indexed 0 to 3, hence the i + 1. An
// active window that was never loaded is passed with an empty image.
std::optional<int> DiagramsMainForm::chooseWorkWindow() {
  WindowChoice choice;
  auto& view = viewer().graphView();
  for (std::size_t i = 0; i < 4; ++i) {
    choice.active[i] = view.GrActive[i + 1] == 1;
    // A window that was not loaded (the apnoea summary found no file for it) holds no image.
    if (view.GrLoaded[i + 1] == 1) choice.images[i] = windowImage(int(i) + 1);
  }
  return ChooseWorkWindow(choice);
}

// ECG channels of a two-channel ECG study carry their start as plain numbers; every multi-channel
// channel carries it in packed BCD.
std::pair<int, int> DiagramsMainForm::imageStartTime(std::span<const std::uint8_t> image) const {
  const char letter = ChannelLetterOf(image);
  namespace ch = zeph::recorder::channel_header;
  // The raw hour and minute bytes are read only when the image extends past the minute offset;
  // every other case goes through the BCD readers.
  if ((letter == 'E' || letter == 'C') && recorder().recorderKind() == 2 && image.size() > ch::kMinute)
    return {image[ch::kHour], image[ch::kMinute]};
  return {ImageStartHour(image), ImageStartMinute(image)};
}

// Acts only in view mode 7. The given window, expected to be 1 to 4, becomes the only active one
// and the other three are switched off.
void DiagramsMainForm::LeaveApnoeaViewFor(int window) {
  if (shell().viewMode() != 7) return;
  shell().HideAnalysisPanels();
  std::array<bool, 4> only{};
  only[std::size_t(window - 1)] = true;
  viewer().SetActiveWindows(only);
}

// The kind is stored both here and in the viewer, and the diagram is drawn straight away rather
// than on the next paint event.
void DiagramsMainForm::ShowNewDiagram(int kind, bool releaseViewerButtons) {
  mainWindow().ProgressBar1->hide();
  DiagramKind = kind;
  viewer().setLastDiagramKind(kind);
  if (releaseViewerButtons) viewer().EnableViewerButtons();
  DrawDiagramOnScreen();
}

// Pulse and HR-deviation trends read the ECG series and their record length, while the other kinds
// read the series and length left by the last detection. ApnoeaEvents always takes window 1 and
// the apnoea rate; the other kinds take WorkWindow and that image's own rate.
TrendInput DiagramsMainForm::trendInput(bool printing) {
  TrendInput in;
  in.kind = TrendKind;
  const bool ecg = TrendKind == TrendKind::Pulse || TrendKind == TrendKind::HrDeviation;
  if (ecg) {
    in.series = EcgData.HeartRates;
    in.deviation = EcgData.HrDevIndex;
    in.recordLengthMs = EcgData.RecordDurationMs;
  } else {
    in.series = DiagramTrendSeries;
    in.letters = TrendLetters;
    in.recordLengthMs = DiagramRecordMs;
  }
  const auto image = windowImage(TrendKind == TrendKind::ApnoeaEvents ? 1 : WorkWindow);
  std::tie(in.startHour, in.startMinute) = imageStartTime(image);
  in.sampleRate = TrendKind == TrendKind::ApnoeaEvents ? apnoeaRate() : ImageSampleRate(image);
  in.hrMax = EcgData.HrMax;
  in.hrMin = EcgData.HrMin;
  in.maxHeartRate = events().rPeak().MaxHeartRate;  // accumulated over the passes
  in.breathMax = ApnoeaSummary.MaxBreathRate;
  in.breathMin = ApnoeaSummary.MinBreathRate;
  in.deviationMax = EcgData.HrDevMax;
  in.deviationMin = EcgData.HrDevMin;
  const auto& limits = shell().settings().EventLimits;
  in.tachycardiaLimit = limits.TachycardiaLimit.value;
  in.bradycardiaLimit = limits.BradycardiaLimit.value;
  in.printing = printing;
  in.screenWidth = shell().screenWidth();
  in.screenDeviceWidth = shell().screenDeviceWidth();
  in.details = EcgData.details;
  return in;
}

void DiagramsMainForm::drawTrend(DiagramSurface& s, bool printing) {
  if (!printing) viewer().HideGraphicWindows();
  DrawTrendDiagram(s, Frame, trendInput(printing));
}

void DiagramsMainForm::drawHistogram(DiagramSurface& s, bool printing) {
  if (!printing) viewer().HideGraphicWindows();
  HistogramInput in;
  in.so2 = So2HistogramMode == 1;
  const auto image = windowImage(WorkWindow);
  in.rrBars = EcgData.HistogramBars;
  in.image = image;
  in.recordLengthMs = EcgData.RecordDurationMs;
  // In SO2 mode the length comes from the image itself. For example, 36000 bytes at 10 samples per
  // second give 36000 * 1000 / 10 = 3,600,000 ms.
  if (in.so2 && ImageSampleRate(image) > 0) in.recordLengthMs = float(image.size()) * 1000.0f / ImageSampleRate(image);
  std::tie(in.start.hour, in.start.minute) = imageStartTime(image);
  namespace ch = zeph::recorder::channel_header;
  // Day and month are read only when the image extends past the month offset. Non-'S' channels of
  // recorder kind 2 hold plain bytes; all other channels hold BCD.
  if (image.size() > ch::kMonth) {
    const bool plain = ChannelLetterOf(image) != 'S' && recorder().recorderKind() == 2;
    const auto field = [&](int at) { return plain ? image[at] : zeph::recorder::BcdToByte(image[at]); };
    in.start.day = field(ch::kDay);
    in.start.month = field(ch::kMonth);
  }
  const std::uint8_t yearCode = recorder().studyHeader()[zeph::recorder::study_header::kYearCode];
  // The header's year code is an offset from 2000, and a code of 0 leaves the year at 0.
  in.start.year = yearCode ? 2000 + yearCode : 0;
  in.languageIndex = LanguageIndex;
  in.printing = printing;
  in.details = EcgData.details;
  // The notice is raised only on screen, never during a printout, and is in Bulgarian when
  // LanguageIndex is 0.
  if (DrawHistogram(s, Frame, in) == HistogramOutcome::NoSo2Values && !printing)
    shell().ShowNotice(LanguageIndex == 0 ? QString::fromUtf8("Няма стойности на SO2 между 60 и 100 % !")
                                               : QStringLiteral("No SO2 values between 60 and 100 % !"));
}

void DiagramsMainForm::drawScatter(DiagramSurface& s, bool printing) {
  if (!printing) viewer().HideGraphicWindows();
  ScatterInput in;
  in.rrSeries = EcgData.RrSeries;
  in.sampleRate = EcgData.SampleRate;
  in.languageIndex = LanguageIndex;
  in.printing = printing;
  in.details = EcgData.details;
  DrawRrScatter(s, Frame, in);
}
