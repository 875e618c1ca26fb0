/*
 * Connects the event review to the main window and carries out its services. These are the handler
 * wiring, the R-peak pass over one window's samples, storing the analysis's rhythm events into the
 * event map, leaving navigator mode, and attaching and laying out GR1. ComputeRrSeries ends in
 * StoreAnalysisEvents, and AnalysisChanged repeats that store before redrawing the strip through
 * ComboBox1Change. The map edits elsewhere depend on gr1Sample and gr1Size to turn GR1 pixels into
 * map indexes. AttachGr1 must run before the Gr1-based handlers, which return early while
 * PaintBox2 or the search panel is missing.
 */
#include "eventreview/EventReviewMainForm.h"

#include "eventreview/core/AnalysisEvents.h"
#include "eventreview/core/BeatEditing.h"
#include "eventreview/core/EventNavigator.h"
#include "platform/PaintBox.h"
#include "shell/core/Language.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QMainWindow>
#include <QScrollBar>
#include <QToolButton>

namespace {

// The strip panel's fixed height in pixels, applied in AttachGr1.
constexpr int kStripHeight = 23;

}  // namespace

void EventReviewMainForm::ConnectEventReviewHandlers() {
  zeph::services::MainWindowControls& w = mainWindow();
  // The class box is built before any handler that could use it is connected.
  BuildClassBox();
  QObject::connect(w.SpeedButton8, &QToolButton::clicked, w.Window, [this] { SpeedButton8Click(); });
  // Menu items are looked up by name and connected only when found. "Expressanlyse1" runs the same
  // handler as the arrow button.
  if (QAction* item = w.MenuItem("Expressanlyse1"))
    QObject::connect(item, &QAction::triggered, w.Window, [this] { SpeedButton8Click(); });
  QObject::connect(w.SpeedButton26, &QToolButton::clicked, w.Window, [this] { SpeedButton26Click(); });
  QObject::connect(w.SpeedButton27, &QToolButton::clicked, w.Window, [this] { SpeedButton27Click(); });
  w.SpeedButton26->setToolTip(QString::fromUtf8("Запиши в файл"));
  w.SpeedButton27->setToolTip(QString::fromUtf8("Игнориране на промените"));
  // A glyph is set only on a button with neither text nor icon, so configured appearances are
  // kept.
  const auto glyph = [](QToolButton* button, const char* text) {
    if (button->text().isEmpty() && button->icon().isNull()) button->setText(QString::fromUtf8(text));
  };
  glyph(w.SpeedButton8, "\u2794");
  glyph(w.SpeedButton26, "\u2714");
  glyph(w.SpeedButton27, "\u2718");
  if (QAction* item = w.MenuItem("Restoredata1"))
    QObject::connect(item, &QAction::triggered, w.Window, [this] { Restoredata1Click(); });
  if (QAction* item = w.MenuItem("SaveExpressAnalyse1"))
    QObject::connect(item, &QAction::triggered, w.Window, [this] { SaveExpressAnalyse1Click(); });
  viewer().setSpeedButtonRepeat([this](int direction) { RepeatNavigatorStep(direction); });
}

bool EventReviewMainForm::ComputeRrSeries(int window, std::int32_t diagramCell) {
  zeph::viewer::GraphViewState& view = viewer().graphView();
  // Only windows 1 to 4 are accepted. Any other value returns false without touching the map.
  if (window < 1 || window > 4) return false;
  const std::vector<std::uint8_t>& image = view.GrSamples[window];
  const std::size_t length = std::min(image.size(), static_cast<std::size_t>(std::max(view.GrBufferSize[window], 0)));
  const std::span<const std::uint8_t> held(image.data(), length);
  // The first held byte is passed to resampledRate as the letter, or 0 for an empty image.
  const char letter = length > 0 ? static_cast<char>(image[0]) : 0;
  zeph::eventreview::RPeakHooks hooks;
  // Each progress step advances ProgressBar1 by one and repaints it at once, not at the next
  // event-loop pass.
  hooks.progressStep = [this] {
    QProgressBar* bar = mainWindow().ProgressBar1;
    bar->setValue(bar->value() + 1);
    bar->repaint();
  };
  if (!zeph::eventreview::ComputeRrSeries(*this, held, viewer().resampledRate(letter), diagramCell, hooks))
    return false;
  // Only after a successful pass: the map is rebuilt, so no report count comes from it any more,
  // and the analysis events are stored again.
  ReportCountsFromMap = {};
  StoreAnalysisEvents();
  return true;
}

void EventReviewMainForm::StoreAnalysisEvents() {
  // Cleared first, so every early return leaves it false.
  AnalysisEventsStored = false;
  const zeph::viewer::GraphViewState& view = viewer().graphView();
  const std::vector<std::uint8_t>& gr1 = view.GrSamples[1];
  // The map must be non-empty, exactly GR1's buffer size long, and covered by GR1's stored
  // samples. Otherwise it is taken as not belonging to GR1's record.
  if (EventMarks.empty() || static_cast<std::int64_t>(EventMarks.size()) != view.GrBufferSize[1] ||
      gr1.size() < EventMarks.size())
    return;
  // Only the first map-size bytes of GR1 are handed to the report. Without an analysis for them
  // nothing is stored.
  const auto events = report().AnalysisEventsOf(std::span(gr1.data(), EventMarks.size()));
  if (!events) return;
  zeph::eventreview::StoreAnalysisEvents(EventMarks, *events);
  AnalysisEventsStored = true;
}

// The strip follows the map for the class chosen; an extreme value is not jumped to again.
void EventReviewMainForm::AnalysisChanged() {
  StoreAnalysisEvents();
  // The strip is redrawn only when events were stored, the navigator is shown and a class is
  // chosen.
  if (!AnalysisEventsStored || !navigatorShown() || ComboBox1->currentIndex() < 0) return;
  const auto chosen = zeph::eventreview::StripClass(ComboBox1->itemText(ComboBox1->currentIndex()), LanguageIndex);
  if (chosen && chosen->kind != zeph::eventreview::EventClass::Kind::Extreme) ComboBox1Change();
}

// The tool bar is as it was before the "Arrow" (the extraction itself shows the speed text again).
void EventReviewMainForm::EndNavigatorMode() {
  zeph::services::MainWindowControls& w = mainWindow();
  if (navigatorShown()) {
    // The buttons are restored only when the navigator was shown, but the class box is hidden in
    // every case.
    for (QWidget* back : std::initializer_list<QWidget*>{w.BitBtn1, w.BitBtn2, w.SpeedButton9, w.SpeedButton10}) back->show();
    w.SpeedButton26->hide();
    w.SpeedButton27->hide();
  }
  ComboBox1->hide();
}

void EventReviewMainForm::NewStudyExtracted() {
  AnalysisEnabled = 1;
  // No R-peak pass has run over the new study's ECG: its pulse-rate extremes are not measured yet.
  MinPulseRate = 300;
  // The minimum starts above the maximum (300 against 0) until a pass sets them.
  MaxPulseRate = 0;
}

void EventReviewMainForm::AttachGr1(const zeph::services::Gr1Controls& controls) {
  Gr1 = controls;
  // The strip panel keeps its width and gets kStripHeight as its height.
  Gr1.Panel1->resize(Gr1.Panel1->width(), kStripHeight);
  Gr1.Panel2->setAlignment(Qt::AlignCenter);
  Gr1.Panel2->setFrameShape(QFrame::Panel);
  // These builders run after Gr1 is stored, since they use its controls.
  BuildPopup();
  BuildSearchSettings();
  ConnectStrip();
}

void EventReviewMainForm::Gr1Shown() {
  // Before the search panel exists there is nothing to read. Otherwise both template limits come
  // from its scroll bars, the upper one through UpLimitOf.
  if (!SearchPanel.SBDnLimit) return;
  TemplateDnLimit = static_cast<std::uint8_t>(SearchPanel.SBDnLimit->value());
  TemplateUpLimit = static_cast<std::uint8_t>(zeph::eventreview::UpLimitOf(SearchPanel.SBUpLimit->value()));
}

// GR1's layout: the strip fills its panel, gets a red pen, a white brush and a frame, and is redrawn
// for the chosen class while the navigator is shown.
void EventReviewMainForm::Gr1LaidOut() {
  if (!Gr1.PaintBox2) return;
  Gr1.PaintBox2->setGeometry(0, 0, Gr1.Panel1->width(), Gr1.Panel1->height());
  auto& canvas = Gr1.PaintBox2->Canvas;
  canvas.pen = {Qt::red, 1, zeph::platform::PenStyle::Solid, zeph::platform::PenMode::Copy};
  canvas.brush = {Qt::white};
  canvas.Rectangle(0, 0, Gr1.Panel1->width(), Gr1.Panel1->height());
  if (navigatorShown()) ComboBox1Change();
}

void EventReviewMainForm::Gr1Scrolled(std::int32_t position) {
  if (!Gr1.PaintBox2) return;
  // The cursor's x scales the scroll position over GR1's buffer size to the strip's width.
  DrawStripCursor(zeph::eventreview::StripCursorX(position, viewer().graphView().GrBufferSize[1], Gr1.PaintBox2->Width()));
}

// Outside speed mode a double click on a beat toggles its print mark (its own class is the class
// whose marks are toggled); the strip follows.
void EventReviewMainForm::ToggleBeatPrintMark() {
  if (EventMarks.empty()) return;
  const std::int64_t C = gr1Sample(viewer().gr1ClickX(), zeph::eventreview::kBeatOffset);
  const std::int64_t limit = gr1Size();
  std::uint8_t beatClass = 0;
  // Scans from C + 10 down to C - 9, clamped to the map, and stops at the first non-zero code. So
  // the highest-indexed beat in that window wins. For example, C = 5 with a limit of 100 scans
  // from 15 down to 0.
  for (std::int64_t i = std::min(C + 10, limit - 1); i >= std::max<std::int64_t>(C - 9, 0) && beatClass == 0; --i)
    beatClass = zeph::eventreview::CodeOf(EventMarks[static_cast<std::size_t>(i)]);
  // With no beat near the click, nothing is toggled.
  if (beatClass == 0) return;
  // The found class is the match class, and kPrintToggle as the new class toggles its print mark.
  ReclassifyBeat(beatClass, zeph::eventreview::kPrintToggle, viewer().gr1ClickX());
  ComboBox1Change();
}

std::int64_t EventReviewMainForm::gr1Size() const {
  return zeph::eventreview::MapLimit(EventMarks.size(), viewer().graphView().GrBufferSize[1]);
}

std::int64_t EventReviewMainForm::gr1Sample(std::int32_t x, double offset) const {
  const zeph::viewer::GraphViewState& view = viewer().graphView();
  // Scroll position plus the samples that PixelToSample gives for the pixel at GR1's speed code
  // and pixels per sample, plus the offset.
  return static_cast<std::int64_t>(view.GrScrollPos[1]) +
         zeph::eventreview::PixelToSample(x, view.GrSpeedCode[1], view.CurPixPerSample, offset);
}

zeph::eventreview::ExtremeValues EventReviewMainForm::extremeValues() const {
  const zeph::ecganalysis::ReportStatistics& r = report().reportStatistics();
  return {r.MinSinusHr.Value, r.MaxSinusHr.Value, r.MinRr.Value, r.MaxRr.Value,
          r.MinHr.Value,      r.MaxHr.Value,      r.MinSinusRr.Value, r.MaxSinusRr.Value};
}

void EventReviewMainForm::RedrawEditedTraces() {
  // Both traces are drawn, so each edit shows on GR1 and GR2 alike.
  viewer().RedrawTrace(1);
  viewer().RedrawTrace(2);
}
