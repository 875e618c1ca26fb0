/*
 * Sets up the diagram side of the main window and connects it to the viewer, the report service
 * and the menus. The apnoea summary's widgets are created hidden in the client area, and a resize
 * watcher lays them out again whenever the client area changes size. The breath-detection
 * threshold values live in ApnoeaSummary. The threshold scroll bars and the read-only boxes mirror
 * those values, and a signal blocker keeps each programmatic update from feeding back into the
 * change handlers. Printing goes through a callback that asks once before numbered PDF files are
 * overwritten.
 */
#include "diagrams/DiagramsMainForm.h"

#include "diagrams/ApnoeaControls.h"
#include "diagrams/ListHeading.h"
#include "diagrams/PrinterJobs.h"
#include "diagrams/core/ApnoeaView.h"
#include "diagrams/core/BpFile.h"
#include "platform/Dialogs.h"
#include "platform/PaintBox.h"
#include "shell/core/Language.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// The count table on the main window: repainted from the apnoea results at every paint, as the main
// form's own paint event did.
class CountTableBox : public zeph::platform::PaintBox {
 public:
  // The callback runs before the base class's paint on every paint event, so the count table is
  // redrawn from the current apnoea results each time.
  CountTableBox(QWidget* parent, std::function<void()> paint) : PaintBox(parent, "ListBox1"), paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (paint_) paint_();
    PaintBox::paintEvent(event);
  }

 private:
  std::function<void()> paint_;
};

// Runs an action when a watched widget is resized.
class ResizeWatcher : public QObject {
 public:
  // Parented to the watched widget, so it is deleted along with it. The filter returns false, so
  // the resize still reaches the widget.
  ResizeWatcher(QWidget* watched, std::function<void()> action) : QObject(watched), action_(std::move(action)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) action_();
    return false;
  }

 private:
  std::function<void()> action_;
};

// Every widget created through this helper starts hidden and stays so until a view shows it.
template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(name);
  widget->hide();
  return widget;
}

}  // namespace

// The apnoea controls are created before anything refers to them. The marker size passed to the
// viewer is three quarters of the canvas font's pixel size, at least 1; a 12 px font gives 9.
void DiagramsMainForm::ConnectDiagramsHandlers() {
  EventLeadInAtStart();
  CreateApnoeaControls();
  ConnectMenus();
  viewer().setApnoeaHooks(
      [this](std::vector<std::uint8_t>& image, int kind) {
        DetectBreaths(image, kind == 1 ? zeph::diagrams::BreathKind::Airflow : zeph::diagrams::BreathKind::Effort);
      },
      [](zeph::platform::Canvas& canvas, QRect box, int code) {
        zeph::diagrams::DrawApnoeaMarker(canvas, box, code, std::max(1, canvas.font.pixelSize() * 3 / 4));
      });
  // Returns false only when the user declines to replace existing files, in which case nothing is
  // printed. Otherwise it returns true even when some pages failed; those failures are listed
  // together in a single notice.
  report().SetAnalysisPrintout([this](QPrinter& printer, const zeph::services::ReportService::AnalysisPrintChoice& c) {
    PrinterJobs jobs(printer);
    if (!MayReplaceNumberedFiles(jobs.existingNumberedFiles())) return false;
    zeph::diagrams::PrintoutRequest request;
    request.ecg = c.ecg;
    request.graphics = c.graphics;
    request.apnoea = c.apnoea;
    request.so2 = c.so2;
    request.bloodPressure = c.bloodPressure;
    PrintAnalysisPages(jobs, request, c.reviewer);
    if (!jobs.failures().isEmpty())
      shell().ShowNotice(byLanguage("Печатът не завърши:\n", "The printout did not complete:\n") +
                         jobs.failures().join('\n'));
    return true;
  });
  zeph::platform::PaintBox* box = mainWindow().PaintBox1;
  box->OnPaint = [this] { PaintBox1Paint(); };
  box->OnMouseDown = [this](QMouseEvent* e) { PaintBox1MouseDown(int(e->position().x()), int(e->position().y())); };
}

// A PDF printout writes one numbered file a page: the files of that set already there are replaced
// only when the user says so, once for the whole set.
bool DiagramsMainForm::MayReplaceNumberedFiles(const QStringList& existing) {
  // An empty set returns true without showing the dialog.
  if (existing.isEmpty()) return true;
  // At most five file names are listed, followed by an ellipsis; with eight files present, five
  // names and "…" are shown, while the count still reads 8.
  constexpr int kNamesShown = 5;
  QStringList names;
  for (const QString& path : existing.mid(0, kNamesShown)) names << QFileInfo(path).fileName();
  if (existing.size() > kNamesShown) names << QStringLiteral("…");
  const QString folder = QDir::toNativeSeparators(QFileInfo(existing.front()).absolutePath());
  // The second button (No) is the default, so pressing Enter keeps the files. Only an explicit Yes
  // returns true.
  const int answer = zeph::platform::MessageBoxA(
      byLanguage("Страниците се записват в номерирани файлове в %1, а там вече има %2 от тях: %3. Да бъдат ли "
                 "заменени?",
                 "The pages are written to numbered files in %1, where %2 of them already exist: %3. Replace them?")
          .arg(folder, QString::number(existing.size()), names.join(", ")),
      byLanguage("Съобщение!", "Message!"),
      zeph::platform::MB_YESNO | zeph::platform::MB_ICONQUESTION | zeph::platform::MB_TOPMOST |
          zeph::platform::MB_DEFBUTTON2);
  return answer == zeph::platform::IDYES;
}

void DiagramsMainForm::EventLeadInAtStart() { viewer().setEventLeadIn(zeph::diagrams::ScreenLeadIn); }

void DiagramsMainForm::ConnectMenus() {
  QMainWindow* f = mainWindow().Window;
  // A menu item that cannot be found is skipped without notice. The main window is the
  // connection's context, so the connection ends when that window is destroyed.
  const auto onClick = [this, f](const char* item, void (DiagramsMainForm::*handler)()) {
    if (QAction* a = mainWindow().MenuItem(QString::fromLatin1(item)))
      QObject::connect(a, &QAction::triggered, f, [this, handler] { (this->*handler)(); });
  };
  onClick("RRHistogram1", &DiagramsMainForm::RRHistogram1Click);
  onClick("PulseDiagram1", &DiagramsMainForm::PulseDiagram1Click);
  onClick("HRVarIndex1", &DiagramsMainForm::HRVarIndex1Click);
  onClick("RRIntervalAnalysis1", &DiagramsMainForm::RRIntervalAnalysis1Click);
  onClick("APNOEAReportSummary1", &DiagramsMainForm::APNOEAReportSummary1Click);
  onClick("ApnoeaEventDiagram1", &DiagramsMainForm::ApnoeaEventDiagram1Click);
  onClick("BreathFrequencyDiagram1", &DiagramsMainForm::BreathFrequencyDiagram1Click);
  onClick("SO2TrendDiagram1", &DiagramsMainForm::SO2TrendDiagram1Click);
  onClick("SO2Histogram1", &DiagramsMainForm::SO2Histogram1Click);
  onClick("BPTrendDiagram2", &DiagramsMainForm::BPTrendDiagram2Click);
  onClick("BPHistogram2", &DiagramsMainForm::BPHistogram2Click);
  // Connected to the menu's aboutToShow signal, so merely opening the BP menu closes the monitor
  // window.
  if (QMenu* bp = mainWindow().Menu("BPHolter1")) QObject::connect(bp, &QMenu::aboutToShow, f, [this] { BPHolter1Click(); });
  QObject::connect(mainWindow().SpeedButton17, &QToolButton::clicked, f, [this] { SpeedButton17Click(); });
  mainWindow().SpeedButton17->setToolTip("SA Treshold ajustment");
  mainWindow().SpeedButton17->setText("SA");
}

void DiagramsMainForm::CreateApnoeaControls() {
  QWidget* client = mainWindow().Client;
  // This count table's paint runs FormPaint on every repaint.
  ListBox1 = named(new CountTableBox(client, [this] { FormPaint(); }), "ListBox1");
  CheckListBox1 = named(new QListWidget(client), "CheckListBox1");
  Chart1 = named(new PieChart("Chart1", "Time Spent in Apnoea", zeph::diagrams::PieMarks::Percent, client), "Chart1");
  Chart2 = named(new PieChart("Chart2", "Events Allocation [s]", zeph::diagrams::PieMarks::Value, client), "Chart2");
  Panel2 = named(new QFrame(client), "Panel2");
  static_cast<QFrame*>(Panel2)->setFrameShape(QFrame::Panel);
  Label13 = new QLabel("Threshold Adjustment", Panel2);
  Label13->setObjectName("Label13");
  Label12 = new QLabel("Air Flow                         Respiratory", Panel2);
  Label12->setObjectName("Label12");
  ScrollBar1 = new QScrollBar(Qt::Vertical, Panel2);
  ScrollBar1->setObjectName("ScrollBar1");
  ScrollBar2 = new QScrollBar(Qt::Vertical, Panel2);
  ScrollBar2->setObjectName("ScrollBar2");
  Edit2 = new QLineEdit(Panel2);
  Edit2->setObjectName("Edit2");
  Edit3 = new QLineEdit(Panel2);
  Edit3->setObjectName("Edit3");
  // Both boxes are read-only; their text is set only by the scroll-bar handlers and
  // ShowThresholds.
  for (QLineEdit* edit : {Edit2, Edit3}) edit->setReadOnly(true);
  Label1 = named(new QLabel("APNOEA REPORT SUMMARY", client), "Label1");
  Label7 = named(new QLabel("List of events", client), "Label7");
  ListBox2 = named(new QListWidget(client), "ListBox2");
  // Heading shown above ListBox2, built with the BP list's column width in characters.
  Label11 = named(new ListHeading(" Sys    Dia      Mbp      Puls    Time", *ListBox2, zeph::diagrams::kBpListColumnChars,
                                  client),
                  "Label11");
  QFont fixed("Monospace");
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setPointSize(8);
  ListBox2->setFont(fixed);
  Label11->setFont(fixed);
  ListBox2->setStyleSheet("color: blue;");
  // The first layout runs before the signals below are connected.
  LayOutApnoeaControls();

  QMainWindow* f = mainWindow().Window;
  QObject::connect(ScrollBar1, &QScrollBar::valueChanged, f, [this] { ScrollBar1Change(); });
  QObject::connect(ScrollBar2, &QScrollBar::valueChanged, f, [this] { ScrollBar2Change(); });
  QObject::connect(CheckListBox1, &QListWidget::itemClicked, f, [this] { CheckListBox1Click(); });
  QObject::connect(CheckListBox1, &QListWidget::itemActivated, f, [this] { CheckListBox1Click(); });
  // Owned by the client widget, which also deletes it.
  new ResizeWatcher(client, [this] { LayOutApnoeaControls(); });
}

// The apnoea summary's controls in the client area: the count table at the left, the event list at
// the right, the pies between them over the threshold panel, which they hide while shown.
void DiagramsMainForm::LayOutApnoeaControls() {
  const QWidget* client = mainWindow().Client;
  const int w = client->width(), h = client->height();
  // Example with a 1100 x 660 client: the list is (10, 70, 500, 200), so eventsWidth is (1100 -
  // 500) / 2 - 10 = 290. CheckListBox1 then starts at x 509 + 1 + 290 = 800, chartLeft is 515 and
  // chartWidth is 800 - 515 - 5 = 280.
  const QRect list(10, 70, w * 5 / 11, h * 10 / 33);
  ListBox1->setGeometry(list);
  const int eventsWidth = std::max(20, (w - list.width()) / 2 - list.left());
  CheckListBox1->setGeometry(list.right() + 1 + eventsWidth, list.top(), eventsWidth, list.height());
  const int chartLeft = list.right() + 1 + 5;
  const int chartWidth = std::max(20, CheckListBox1->x() - chartLeft - 5);
  Chart1->setGeometry(chartLeft, list.top(), chartWidth, list.height() / 2);
  Chart2->setGeometry(chartLeft, list.top() + list.height() / 2, chartWidth, list.height() / 2);
  Panel2->setGeometry(chartLeft, list.top(), chartWidth, list.height());
  const bool small = shell().screenWidth() == zeph::diagrams::SmallScreenWidth;
  QFont labelFont = Label12->font();
  if (small) labelFont.setPointSize(6);
  Label12->setFont(labelFont);
  const int labelHeight = Label12->fontMetrics().height() + 2;
  Label13->setGeometry(5, 2, chartWidth - 10, labelHeight);
  Label12->setGeometry(5, 2 + labelHeight, chartWidth - 10, labelHeight);
  // The bars fill the list height below the two label rows, with a minimum of 20 px.
  const int barTop = 2 + 2 * labelHeight, barHeight = std::max(20, list.height() - 2 * labelHeight - 4);
  ScrollBar1->setGeometry(5, barTop, 16, barHeight);
  ScrollBar2->setGeometry(chartWidth - 5 - 16, barTop, 16, barHeight);
  Edit2->setGeometry(26, barTop, 40, 22);
  Edit3->setGeometry(chartWidth - 26 - 40, barTop, 40, 22);
  // The bars' range follows their height: a threshold of 1 at the top to the height + 1 at the bottom.
  for (QScrollBar* bar : {ScrollBar1, ScrollBar2}) {
    // Blocked so that the range change cannot call ScrollBar1Change or ScrollBar2Change, which
    // would overwrite the thresholds and restart their counts.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, barHeight);
  }
  // The range has just changed, so the thumbs are placed again from the stored thresholds.
  ShowThresholds();
  Label1->setGeometry(list.left(), list.top() - Label1->sizeHint().height() - 4, list.width(), Label1->sizeHint().height());
  // Holds minus the font height, so Label7 sits the font height plus 5 px above the event list and
  // is the font height plus 2 px tall.
  const int labelFontHeight = -Label7->fontMetrics().height();
  Label7->setGeometry(CheckListBox1->x(), CheckListBox1->y() + labelFontHeight - 5, eventsWidth, -labelFontHeight + 2);
}

// The bars and their boxes show the thresholds the breath detection applies, which the summary
// page prints.
void DiagramsMainForm::ShowThresholds() {
  // Pairs each bar with its box and its threshold, airflow first and effort second.
  const struct {
    QScrollBar* bar;
    QLineEdit* box;
    std::int32_t threshold;
  } shown[] = {{ScrollBar1, Edit2, ApnoeaSummary.AirflowThreshold}, {ScrollBar2, Edit3, ApnoeaSummary.EffortThreshold}};
  for (const auto& s : shown) {
    const QSignalBlocker quiet(s.bar);
    // This is the inverse of the change handlers' threshold = maximum - value + 1; with a maximum
    // of 180 and a threshold of 9 the value is 172. A threshold outside 1 to maximum + 1 pins the
    // thumb to an end, while the box still shows the real threshold.
    s.bar->setValue(std::clamp(s.bar->maximum() - s.threshold + 1, 0, s.bar->maximum()));
    s.box->setText(QString::number(s.threshold));
  }
}

// Widgets not yet created are skipped. The threshold panel is hidden together with the pies, lists
// and labels.
void DiagramsMainForm::HideApnoeaControls() {
  for (QWidget* w : std::initializer_list<QWidget*>{Chart1, Chart2, ListBox1, ListBox2, CheckListBox1, Label1, Label7,
                                                    Label11, Panel2})
    if (w) w->hide();
  ApnoeaSummaryShown = 0;
}

// With DiagramKind set to 0, DrawDiagramOnScreen draws nothing until a new diagram is chosen.
void DiagramsMainForm::ResetDiagramsForNewStudy() {
  ApnoeaSummaryShown = 0;
  // The apnoea summary's table layout.
  ApnoeaSummary.TableCharWidth = 8;
  ApnoeaSummary.TableTop = 15;
  ApnoeaSummary.TableColumnX = 5;
  DiagramKind = 0;
  if (Chart1) Chart1->hide();
  if (Chart2) Chart2->hide();
}

// Chart2 is turned before Chart1, and each one only if it exists.
void DiagramsMainForm::TurnApnoeaPies() {
  if (Chart2) Chart2->turn();
  if (Chart1) Chart1->turn();
}

// The progress bar is reset to 0 and shown only when progress is requested.
void DiagramsMainForm::BeginWait(bool progress) {
  mainWindow().Edit1->setText(" Wait...");
  mainWindow().Window->setCursor(Qt::WaitCursor);
  if (progress) {
    mainWindow().ProgressBar1->setValue(0);
    mainWindow().ProgressBar1->show();
  }
}

// Always hides the progress bar, even if BeginWait did not show it, and blanks Edit1 with spaces.
void DiagramsMainForm::EndWait() {
  mainWindow().ProgressBar1->hide();
  mainWindow().Window->unsetCursor();
  mainWindow().Edit1->setText("      ");
}
