// "&APNOEA Report Summary": the four channels of a multi-channel study loaded into GR1..GR4, their
// apnoea events classified, listed and counted, the pies, the count table and the jump from an event
// line to GR1; and "Apnoea Event Diagram".
#include "diagrams/DiagramsMainForm.h"

#include "diagrams/ApnoeaControls.h"
#include "diagrams/core/ApnoeaClassifier.h"
#include "diagrams/core/ApnoeaSummary.h"
#include "diagrams/core/ApnoeaView.h"
#include "diagrams/core/ChannelImage.h"
#include "platform/PaintBox.h"
#include "platform/StatusBar.h"
#include "shell/core/Language.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

using namespace zeph::diagrams;

namespace {

// The view mode of the apnoea summary; FormPaint draws only in it.
constexpr int ApnoeaView = 7;

}  // namespace

// Tries each rate in turn: the stored rate when positive, then the viewer's resampled 'B' rate,
// then window 2's image rate when positive, and last the study's sample rate.
float DiagramsMainForm::apnoeaRate() {
  if (ApnoeaRate > 0) return ApnoeaRate;
  if (const auto rate = viewer().resampledRate('B')) return *rate;
  const float effort = ImageSampleRate(windowImage(2));
  return effort > 0 ? effort : viewer().studySampleRate();
}

void DiagramsMainForm::APNOEAReportSummary1Click() {
  viewer().StopPlayback();
  BeginWait();
  auto& view = viewer().graphView();
  shell().setViewMode(0);
  // All four windows are closed and marked unloaded before the channels are opened again one by
  // one.
  for (int n = 1; n <= 4; ++n) view.GrOpen[std::size_t(n)] = view.GrLoaded[std::size_t(n)] = 0;
  view.MixedCount = 0;
  shell().HideAnalysisPanels();
  viewer().ClearMainPaintBox(0);

  ApnoeaSummaryShown = 1;
  // Totals are zeroed before a new classification fills them.
  ApnoeaSummary.EventCount = 0;
  ApnoeaSummary.ApnoeaSeconds = ApnoeaSummary.CentralSeconds = ApnoeaSummary.ObstructiveSeconds = 0;
  ApnoeaSummary.MixedSeconds = ApnoeaSummary.HypopnoeaSeconds = 0;
  ApnoeaSummary.TableCharWidth = 8;
  ApnoeaSummary.TableTop = 15;
  ApnoeaSummary.TableColumnX = 5;
  for (QPushButton* b : {mainWindow().BitBtn1, mainWindow().BitBtn2, mainWindow().BitBtn3, mainWindow().BitBtn4})
    b->setEnabled(false);
  shell().setViewMode(1);
  view.MixedMode = 1;
  viewer().HideGraphicWindow(1);

  const QDir watch(shell().watchFolder());
  // Undoes the summary state, with a notice, mode 0, the flag cleared and the wait ended, for the
  // early returns below.
  const auto stop = [this](const char* notice) {
    shell().ShowNotice(notice);
    shell().setViewMode(0);
    ApnoeaSummaryShown = 0;
    EndWait();
  };
  // AIRFLOW and RESPIRATION data are required; without either file the summary stops before
  // classifying.
  if (!QFileInfo::exists(watch.filePath("AFL1.dat"))) return stop("Extract File which contain AIRFLOW data...!");
  viewer().SpeedButton1Click();
  shell().setViewMode(2);
  if (!QFileInfo::exists(watch.filePath("BRT1.dat"))) return stop("Extract File which contain RESPIRATION data...!");
  viewer().OpenGraphWindowButton(2);
  shell().setViewMode(3);
  // Saturation is optional. Without SAT1.dat, SaturationMin and SaturationMax keep their earlier
  // values.
  if (QFileInfo::exists(watch.filePath("SAT1.dat"))) {
    viewer().OpenGraphWindowButton(3);
    const So2Extremes extremes = SaturationExtremes(windowImage(3));
    SaturationMin = extremes.min;
    SaturationMax = extremes.max;
  }
  shell().setViewMode(4);
  if (QFileInfo::exists(watch.filePath("ECG11.dat"))) viewer().OpenGraphWindowButton(4);
  // Windows 4, 3 and 2 are hidden, so GR1 alone stays on screen.
  for (int n : {4, 3, 2}) viewer().HideGraphicWindow(n);
  for (const char* item : {"BreathFrequencyDiagram1", "SO2TrendDiagram1", "ApnoeaEventDiagram1"})
    if (QAction* a = mainWindow().MenuItem(item)) a->setEnabled(true);
  viewer().SelectGraphWindow(1);
  viewer().ColourGraphButtons();
  // Nine rows fit below the table top: a list 195 pixels high gives (195 - 15) / 9 = 20.
  ApnoeaSummary.TableRowHeight = (ListBox1->height() - ApnoeaSummary.TableTop) / 9;

  // The channels are classified at the breath-effort channel's rate. When the viewer did not resample
  // them (a study whose import was not multi-channel), it ran no detection: run both here.
  ApnoeaRate = 0;
  if (const auto resampled = viewer().resampledRate('B')) {
    ApnoeaRate = *resampled;
  } else {
    DetectBreaths(windowImage(1), BreathKind::Airflow);
    DetectBreaths(windowImage(2), BreathKind::Effort);
    ApnoeaRate = ImageSampleRate(windowImage(2));
  }
  const float fs = ApnoeaRate;

  // GR1 goes below the list, a tool bar's height and ten pixels lower, down to the status bar (which
  // lies outside the client area).
  const QWidget* client = mainWindow().Client;
  // bottom() is inclusive, hence the +1. A list ending at 299 with a 30-pixel bevel puts GR1 at
  // 300 + 30 + 10 = 340.
  const int gr1Top = ListBox1->geometry().bottom() + 1 + mainWindow().Bevel1->height() + 10;
  mainWindow().ProgressBar1->hide();
  mainWindow().Edit1->setText(" 2mm/s");
  // GR1 keeps at least 50 pixels of height even when the top is below the client's height.
  viewer().ShowGraphWindowAt(1, QRect(0, gr1Top, client->width(), std::max(50, client->height() - gr1Top)));
  viewer().ScrollGraphWindowTo(1, viewer().gr1ScrollPos());
  mainWindow().StatusBar1->show();

  // Hours are samples / rate / 3600: 1,440,000 samples at 100 give 4 hours. A zero rate gives 0
  // hours.
  const double recordHours = fs > 0 ? ApnoeaSampleCount / double(fs) / 3600 : 0;
  recorder().ShowProgressBarOnMessagePanel();
  viewer().PlaceHoverReadoutBelowMessagePanel();
  ApnoeaEvents.clear();
  // The event list is cleared first. ClassifyApnoeas fills it, and its result goes to the viewer
  // as marks.
  viewer().setApnoeaMarks(ClassifyApnoeas(Breaths, ApnoeaSampleCount, fs, ApnoeaEvents));
  // Small screens get an 8-point list font, and below, a table character width of 6.
  const bool small = shell().screenWidth() == SmallScreenWidth;
  CheckListBox1->clear();
  QFont listFont = CheckListBox1->font();
  if (small) listFont.setPointSize(8);
  CheckListBox1->setFont(listFont);
  const auto gr1 = windowImage(1);
  ApnoeaList list = ListApnoeaEvents(ApnoeaEvents, ImageStartHour(gr1), ImageStartMinute(gr1), fs, ApnoeaSummary);
  for (const QString& line : list.lines) {
    auto* item = new QListWidgetItem(line, CheckListBox1);
    // Each line is checkable and starts unchecked. PrintAnalysisPages reads these checks as the
    // ticked lines.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // Row-to-event starts, which CheckListBox1Click hands to JumpToEvent.
  EventListStarts = std::move(list.eventListStarts);
  ApnoeaCounts = list.table;
  if (small) ApnoeaSummary.TableCharWidth = 6;
  // The totals must be counted before the pies, which are built from them.
  CountApnoeaTotals(ApnoeaCounts, ApnoeaSummary, recordHours);
  Chart1->setSlices(TimeSpentSlices(ApnoeaSummary, recordHours));
  Chart2->setSlices(EventAllocationSlices(ApnoeaSummary));

  // Mode 7 with the flag at 1 is the state in which FormPaint draws the count table.
  shell().setViewMode(ApnoeaView);
  ApnoeaSummaryShown = 1;
  // The printouts of the summary shown; "ECG Analysis" and "SO2 Analysis" only with their channels.
  for (const char* box : {"CheckBox3", "CheckBox2"}) report().EnableReportCheckBox(box);
  if (QFileInfo::exists(watch.filePath("ECG11.dat"))) report().EnableReportCheckBox("CheckBox1");
  if (QFileInfo::exists(watch.filePath("SAT1.dat"))) report().EnableReportCheckBox("CheckBox4");
  ShowThresholds();
  for (QWidget* w : std::initializer_list<QWidget*>{ListBox1, CheckListBox1, Label1, Panel2, Chart1, Chart2, Label7})
    w->show();
  Chart1->raise();
  Chart2->raise();
  ListBox1->update();
  mainWindow().Window->unsetCursor();
  mainWindow().Edit1->setText(" 2mm/s");
}

void DiagramsMainForm::FormPaint() {
  if (shell().viewMode() != ApnoeaView || ApnoeaSummaryShown != 1) return;
  // Clears the list box canvas in light grey, then draws the count table on it at 8 or 10 points
  // by screen width.
  DiagramSurface surface(ListBox1->Canvas, shell().screenPixelsPerInch());
  surface.setBrush(QColor(0xF0, 0xF0, 0xF0));
  surface.setPen(QColor(0xF0, 0xF0, 0xF0));
  surface.canvas().FillRect(QRect(0, 0, ListBox1->width(), ListBox1->height()));
  surface.setFontSize(shell().screenWidth() == SmallScreenWidth ? 8 : 10);
  DrawCountTable(surface, ApnoeaCounts, ApnoeaSummary, LanguageIndex, shell().screenWidth() == SmallScreenWidth);
  Label7->show();
}

void DiagramsMainForm::CheckListBox1Click() {
  viewer().RedrawGr1OnNextScroll();
  shell().RestartJumpSettle();
  // The lead-in goes to JumpToEvent and is stored back in the viewer afterwards, even when there
  // is no jump.
  std::int32_t leadIn = viewer().eventLeadIn();
  const auto jump = JumpToEvent(CheckListBox1->currentRow(), EventListStarts, PrintingReport == 1, leadIn,
                                viewer().resampledRate('E').value_or(0), viewer().displayRate());
  viewer().setEventLeadIn(leadIn);
  if (!jump) return;
  // When printing, only the print start sample is set; on screen, GR1 scrolls to the event.
  if (jump->printing) viewer().graphView().PrintStartSample = jump->printStartSample;
  else viewer().ScrollGraphWindowTo(1, jump->scrollPosition);
}

void DiagramsMainForm::BuildEventSeries() {
  const auto window = chooseWorkWindow();
  // Without a work window the length is 0, so the series is empty and the record time is 0.
  const std::int32_t length = window ? std::int32_t(windowImage(*window).size()) : 0;
  EventTrend trend = BuildEventTrend(ApnoeaEvents, length);
  DiagramTrendSeries = std::move(trend.series);
  TrendLetters = std::move(trend.letters);
  const float fs = apnoeaRate();
  // Record time in ms is length * 1000 / rate: 360,000 samples at 100 give 3,600,000 ms.
  DiagramRecordMs = fs > 0 ? float(length) * 1000.0f / fs : 0.0f;
}

void DiagramsMainForm::ApnoeaEventDiagram1Click() {
  mainWindow().Window->setCursor(Qt::WaitCursor);
  shell().setDiagramPaintEnabled(0);
  TrendKind = TrendKind::ApnoeaEvents;
  ApnoeaSummaryShown = 0;
  viewer().ClearMainPaintBox(0);
  if (shell().viewMode() == ApnoeaView) {
    shell().HideAnalysisPanels();
    viewer().SelectGraphWindow(1);
  }
  // The diagram takes the main area on the screen; the printout only takes its events.
  if (PrintingReport == 0) viewer().HideGraphicWindows();
  // Without a work window the series is not built, and a notice is shown for 3000 ms.
  if (!chooseWorkWindow()) {
    shell().ShowNotice("Please start APNOEA ANALYS... !");
    shell().HideNoticeAfter(3000);
    mainWindow().Window->unsetCursor();
    return;
  }
  BuildEventSeries();
  // Only the screen path shows the diagram; the printout draws it itself.
  if (PrintingReport == 0) {
    ShowNewDiagram(diagram_kind::Trend);
  }
  mainWindow().Window->unsetCursor();
}
