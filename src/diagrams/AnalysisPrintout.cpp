// The analysis pages of the report form's "SetUp": the ECG trend page, the strips of the graphic
// windows, the apnoea event strips and summary page, the SO2 page and the blood-pressure pages, each
// page its own print job.
#include "diagrams/DiagramsMainForm.h"

#include "diagrams/ApnoeaControls.h"
#include "diagrams/core/ApnoeaSummaryPage.h"
#include "recorder/formats/StudyHeader.h"
#include "diagrams/core/ApnoeaView.h"
#include "diagrams/core/BpHistograms.h"
#include "diagrams/core/ChannelImage.h"
#include "diagrams/core/PageHeader.h"
#include "diagrams/core/PrintGeometry.h"
#include "shell/core/Language.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>

#include <array>

using namespace zeph::diagrams;

namespace {

// One page of the printout: its canvas and the surface the drawers draw on.
struct Page {
  // The canvas the current job got from BeginJob; it is null when a job could not begin.
  zeph::platform::Canvas* canvas = nullptr;
  // Rebuilt over the new canvas each time a job begins.
  std::unique_ptr<DiagramSurface> surface;
};

}  // namespace

// Walks a printout plan job by job. It begins a page (canvas, surface and header), draws the
// page's kind by driving the form's own drawers, then ends the job. On the way it changes form
// state such as WorkWindow, TrendKind, DiagramKind and the selected windows.
class AnalysisPrintout {
 public:
  AnalysisPrintout(DiagramsMainForm& f, PrintJobs& jobs, QString reviewer) : f_(f), jobs_(jobs), reviewer_(std::move(reviewer)) {}

  void run(const PrintoutPlan& plan) {
    for (const PlannedJob& job : plan.jobs) {
      // A job that gets no canvas is skipped, and EndJob is not called for it.
      if (!begin(job)) continue;
      switch (job.page) {
        case PrintPage::Ecg: ecgPage(); break;
        case PrintPage::Graphics: graphicsPage(); break;
        case PrintPage::EventStrip: eventStripPage(job.eventLine); break;
        case PrintPage::ApnoeaSummary: apnoeaPage(); break;
        case PrintPage::So2: so2Page(); break;
        case PrintPage::BpTrend: bpTrendPage(job); break;
        case PrintPage::BpHistograms: bpHistogramPage(); break;
      }
      // Closes the page just drawn. For blood-pressure trends this is the last of possibly several
      // pages.
      jobs_.EndJob();
    }
  }

 private:
  // Valid only after begin has succeeded for the current job.
  DiagramSurface& s() { return *page_.surface; }

  bool begin(const PlannedJob& job) {
    page_.canvas = jobs_.BeginJob(job.title, job.landscape);
    if (!page_.canvas) return false;
    page_.surface = std::make_unique<DiagramSurface>(*page_.canvas, jobs_.dpi(), jobs_.pageLog());
    // Set before the header is drawn, because DrawPageHeader reads it from the frame.
    f_.Frame.PrintPageTitle = job.pageTitle;
    DrawPageHeader(s(), f_.Frame, headerTexts(), job.landscape);
    return true;
  }

  PageHeaderTexts headerTexts() const {
    PageHeaderTexts t;
    t.languageIndex = LanguageIndex;
    t.clinicName = f_.shell().settings().ClinicName;
    const auto patient = f_.recorder().patientTexts();
    t.patientId = patient.idText;
    t.patientName = patient.name;
    t.birthDate = patient.birthDate;
    t.weight = patient.weight;
    t.sex = patient.sexText;
    t.height = patient.height;
    t.studyFileName = f_.recorder().studyFileName();
    t.reviewer = reviewer_;
    const auto& view = f_.viewer().graphView();
    t.recordDay = view.RecordStartDay;
    t.recordMonth = view.RecordStartMonth;
    t.recordHour = view.RecordStartHour;
    t.recordMinute = view.RecordStartMinute;
    const int year = f_.recorder().studyHeader()[zeph::recorder::study_header::kYearCode];
    // A nonzero year code is added to 2000; a zero code leaves the year as 0.
    t.recordYear = year ? 2000 + year : 0;
    t.clockText = f_.shell().clockText();
    return t;
  }

  // Each drawer below is preceded by the layout of its shape for the printer target.
  void layout(Shape shape) { DiagramLayout(f_.Frame, s(), Target::Printer, shape, f_.layoutContext()); }

  void ecgPage() {
    auto& view = f_.viewer().graphView();
    for (int n = 1; n <= 4; ++n)
      if (view.GrOpen[std::size_t(n)] && ChannelLetterOf(f_.windowImage(n)) == 'E') f_.viewer().SelectGraphWindow(n);
    // Histogram mode 0 here; the SO2 page sets 1.
    f_.So2HistogramMode = 0;
    layout(Shape::Histogram);
    for (int n = 1; n <= 4; ++n) {
      // The R-peak pass runs on each active window in turn, so the last active window is left as
      // WorkWindow for the drawers.
      if (view.GrActive[std::size_t(n)] != 1) continue;
      f_.RunRPeakPass(n);
      f_.WorkWindow = n;
    }
    f_.drawHistogram(s(), true);
    f_.TrendKind = TrendKind::Pulse;
    layout(Shape::Trend);
    f_.drawTrend(s(), true);
    layout(Shape::Scatter);
    f_.drawScatter(s(), true);
  }

  std::vector<int> openWindows() {
    std::vector<int> open;
    for (int n = 1; n <= 4; ++n)
      if (f_.viewer().graphView().GrOpen[std::size_t(n)]) open.push_back(n);
    return open;
  }

  void graphicsPage() {
    f_.DiagramKind = diagram_kind::Printing;
    // Prints every open window, in the order 1 to 4, with no lead-in.
    f_.viewer().PrintStripBands(*page_.canvas, jobs_.dpi(), PageResolutionFor(jobs_.dpi()).topMargin, openWindows(), 0);
  }

  // The strip printer's texts go into the page's log beside the drawers' own.
  void keep(const std::vector<zeph::viewer::StripText>& texts) {
    DrawLog* log = s().log();
    // Without a page log the strip texts are dropped.
    if (!log) return;
    for (const auto& t : texts) {
      DrawnItem item;
      item.kind = DrawnItem::Kind::Text;
      item.from = t.at;
      // QRect's bottom-right is inclusive, so adding one gives the end corner: a box at (10, 20)
      // of 30 x 12 ends at (40, 32).
      item.to = t.box.bottomRight() + QPoint(1, 1);
      item.text = t.text;
      log->items.push_back(item);
    }
  }

  // The event's strip: GR1 with every channel from the lead-in before the event, then the ECG from the
  // event's start.
  void eventStripPage(int line) {
    f_.CheckListBox1->setCurrentRow(line);
    // PrintingReport is 1 during the printout, so the click handler sets PrintStartSample to the
    // event instead of scrolling GR1.
    f_.CheckListBox1Click();
    f_.DiagramKind = diagram_kind::Printing;
    keep(f_.viewer().PrintStripBands(*page_.canvas, jobs_.dpi(), PageResolutionFor(jobs_.dpi()).topMargin, {1, 4},
                                     PrintLeadIn));
  }

  void apnoeaPage() {
    f_.shell().HideAnalysisPanels();
    // With the flag at 0, FormPaint draws no count table over the page being built.
    f_.ApnoeaSummaryShown = 0;
    f_.viewer().ClearMainPaintBox(0);
    ApnoeaPageValues values;
    values.table = f_.ApnoeaCounts;
    values.saturationMin = f_.SaturationMin;
    values.saturationMax = f_.SaturationMax;
    values.pulse = MeasuredPulseRange(f_.events().rPeak().MinPulseRate, f_.events().rPeak().MaxPulseRate);
    const auto& limits = f_.shell().settings().EventLimits;
    values.tachycardiaLimit = limits.TachycardiaLimit.value;
    values.bradycardiaLimit = limits.BradycardiaLimit.value;
    DrawApnoeaSummaryPage(s(), f_.Frame, f_.ApnoeaSummary, values);
    // Because PrintingReport is 1, this builds the event series without hiding the windows or
    // showing the diagram on screen.
    f_.ApnoeaEventDiagram1Click();
    f_.TrendKind = TrendKind::ApnoeaEvents;
    layout(Shape::Trend);
    f_.drawTrend(s(), true);
    // Breaths are detected on window 2's image as effort before the breath-rate trend is drawn
    // from window 2.
    f_.DetectBreaths(f_.windowImage(2), BreathKind::Effort);
    f_.TrendKind = TrendKind::BreathRate;
    f_.WorkWindow = 2;
    layout(Shape::Trend);
    f_.drawTrend(s(), true);
  }

  void so2Page() {
    bool open = false;
    auto& view = f_.viewer().graphView();
    for (int n = 1; n <= 4; ++n) {
      if (!view.GrOpen[std::size_t(n)]) continue;
      open = true;
      if (ChannelLetterOf(f_.windowImage(n)) == 'S') f_.viewer().SelectGraphWindow(n);
    }
    // Without an open window there is no saturation channel to read.
    if (open) {
      const auto active = f_.chooseWorkWindow();
      // In view mode 7 the apnoea summary opened SAT1.dat as window 3. Otherwise the chosen work
      // window is used, or 0 when there is none.
      f_.WorkWindow = f_.shell().viewMode() == 7 ? 3 : active.value_or(0);
      // The SO2 histogram and trend are drawn only when the work window carries channel letter
      // 'S'.
      if (ChannelLetterOf(f_.windowImage(f_.WorkWindow)) == 'S') {
        f_.So2HistogramMode = 1;
        layout(Shape::Histogram);
        f_.drawHistogram(s(), true);
        f_.BuildSo2Series(f_.windowImage(f_.WorkWindow));
        f_.TrendKind = TrendKind::So2;
        layout(Shape::Trend);
        f_.drawTrend(s(), true);
      }
    }
    // The blood-pressure part runs whether or not any window was open.
    f_.LoadBpFile();
    if (f_.BpDataPresent == 1) {
      layout(Shape::BloodPressure);
      f_.drawBp(s(), true);
    }
  }

  void bpTrendPage(const PlannedJob& job) {
    // The flag is held at 1 only while the blood-pressure drawing runs and is set back to 0
    // afterwards.
    f_.DiagramToPrinter = 1;
    f_.LoadBpFile();
    if (f_.BpDataPresent == 1) {
      layout(Shape::BloodPressure);
      // Lets drawBp continue on a further page. The callback ends the current job and begins
      // another from the same planned job, with the same title and header. It returns null when no
      // canvas comes back, and begin replaces the old surface.
      f_.drawBp(s(), true, [this, job]() -> DiagramSurface* {
        jobs_.EndJob();
        if (!begin(job)) return nullptr;
        return &s();
      });
    }
    f_.DiagramToPrinter = 0;
  }

  void bpHistogramPage() {
    f_.DiagramToPrinter = 1;
    layout(Shape::BloodPressure);
    f_.LoadBpFile();
    if (f_.BpDataPresent == 1) {
      // This page paints straight on the canvas image with a QPainter instead of through the
      // surface.
      QPainter painter(&page_.canvas->image());
      const DiagramFrame& fr = f_.Frame;
      DrawBpHistogramPage(painter, fr.PageLeftMargin, fr.DiagramLeft, fr.DiagramTop, page_.canvas->width(),
                          page_.canvas->height(), CountBpHistograms(f_.BpFile));
    }
    f_.DiagramToPrinter = 0;
  }

  DiagramsMainForm& f_;
  PrintJobs& jobs_;
  QString reviewer_;
  Page page_;
};

void DiagramsMainForm::PrintAnalysisPages(PrintJobs& jobs, PrintoutRequest request, const QString& reviewer) {
  PrintoutNotices.clear();
  request.viewMode = shell().viewMode();
  const auto& view = viewer().graphView();
  // Window flags are 1-based: window n sits at index n, and request.open is 0-based.
  for (std::size_t i = 0; i < 4; ++i) request.open[i] = view.GrOpen[i + 1] != 0;
  request.tickedLines.clear();
  // Only as many lines as both the event count and the list hold are read: 12 events and 10 items
  // give 10 entries.
  for (int i = 0; i < std::min(ApnoeaSummary.EventCount, CheckListBox1->count()); ++i)
    request.tickedLines.push_back(CheckListBox1->item(i)->checkState() == Qt::Checked);
  const PrintoutPlan plan = PlanAnalysisPrintout(request);

  mainWindow().Window->setCursor(Qt::WaitCursor);
  mainWindow().Edit1->setText(" Printing...");
  // The pages choose the windows they read; the windows the user made active stay so after them.
  const std::array<bool, 4> active = viewer().windowChannels().active;
  // While this is 1, the event list click and the apnoea event diagram take their printing paths;
  // it is cleared after the run.
  PrintingReport = 1;
  for (const QString& notice : plan.notices) {
    shell().ShowNotice(notice);
    PrintoutNotices.push_back(notice);
  }
  AnalysisPrintout(*this, jobs, reviewer).run(plan);
  // Restores the active windows captured before the pages changed the selection.
  viewer().SetActiveWindows(active);
  viewer().ColourGraphButtons();
  mainWindow().Window->unsetCursor();
  mainWindow().Edit1->setText("     ");
  PrintingReport = 0;
  viewer().ClearMainPaintBox(0);
}
