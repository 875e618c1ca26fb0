// Every window of the program, opened by the control that opens it, in both languages, on the screen
// the test runs on: ctest runs this program on a 1920 x 1080 screen at 1x and at 1.5x (1280 x 720 of
// the desktop's units; tests/support/screens). Each window with a window manager's frame lies whole
// on the screen and is no larger than it, also where its layout would make it larger than the size
// it has (a maximised window asks the window manager for its least size, whatever the screen), and
// its controls lie inside it.
#include "ScreenFixture.h"
#include "online/MonitorFixture.h"

#include "diagrams/ChartForm.h"
#include "ecganalysis/EcgStripChart.h"
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/ReviewWidgets.h"
#include "ecganalysis/SignalAnalyse.h"
#include "ecganalysis/review/StripAnnotations.h"
#include "online/StressChartView.h"
#include "online/StressTest.h"
#include "online/stress/StressRecordFile.h"
#include "online/stress/StressTable.h"
#include "platform/StatusBar.h"
#include "recorder/ConfigDev.h"
#include "recorder/RS232.h"
#include "recorder/TestForm.h"
#include "shell/DBPatient.h"
#include "shell/Forms.h"
#include "shell/MessageBox.h"
#include "shell/NoticeText.h"
#include "shell/ParamSet.h"
#include "shell/ScreenMetrics.h"
#include "support/ImportWindow.h"
#include "support/ProgramForms.h"
#include "support/core/PageMeasures.h"
#include "support/core/ProgramFolder.h"
#include "viewer/GraphicSelect.h"
#include "viewer/gr1_pvn.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFile>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QtMath>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <set>

using zeph::test::ImportWindow;
using zeph::test::largeEnoughScreen;
using zeph::test::OpenGeneratedMultiChannelStudy;
using zeph::test::ShowMainWindow;
using zeph::test::MonitorFixture;
using namespace zeph::online;

namespace {

// A window manager's frame in the desktop's units: a title bar and thin borders (a maximised window
// keeps its title bar).
constexpr int kTitleBar = 24;
constexpr int kBorder = 1;

constexpr const char* kLanguages[] = {"EnglishLg", "BulgarianLg"};


std::string scaleName() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return std::to_string(screen->geometry().width()) + "x" + std::to_string(screen->geometry().height()) + " at " +
         QString::number(screen->devicePixelRatio()).toStdString() + "x";
}

bool insideScrolledArea(const QWidget* widget, const QWidget* window) {
  for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget()) {
    if (qobject_cast<const QAbstractScrollArea*>(w)) return true;
  }
  return false;
}

// `window` whole on its screen, its controls whole inside it. ZEPH_WINDOW_SIZES prints its size.
void ExpectOnScreen(QWidget& window, const std::string& name) {
  SCOPED_TRACE(name + " on " + scaleName());
  ASSERT_TRUE(window.isVisible());
  QApplication::processEvents();
  const QRect desktop = window.screen()->availableGeometry();
  // A maximised window takes whatever the screen offers: it fits where its least size does.
  const QSize least = (window.isMaximized() ? window.minimumSize() : window.size().expandedTo(window.minimumSize()))
                          .expandedTo(window.minimumSizeHint());
  const QSize framed = least + QSize(2 * kBorder, kTitleBar + kBorder);
  if (qEnvironmentVariableIsSet("ZEPH_WINDOW_SIZES")) {
    const qreal ratio = window.screen()->devicePixelRatio();
    std::cout << "WINDOW " << scaleName() << " | " << name << " | " << least.width() << " x " << least.height()
              << " | " << qRound(least.width() * ratio) << " x " << qRound(least.height() * ratio) << std::endl;
  }
  EXPECT_LE(framed.width(), desktop.width()) << least.width() << " x " << least.height();
  EXPECT_LE(framed.height(), desktop.height()) << least.width() << " x " << least.height();
  if (!window.isMaximized()) {
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(desktop.contains(frame)) << "frame at " << frame.x() << "," << frame.y() << " " << frame.width()
                                         << " x " << frame.height();
  }
  const QRect inside(QPoint(0, 0), window.size());
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (!qobject_cast<const QAbstractButton*>(control) && !qobject_cast<const QLabel*>(control)) continue;
    if (!control->isVisibleTo(&window) || control->isWindow() || insideScrolledArea(control, &window)) continue;
    const QRect at(control->mapTo(&window, QPoint(0, 0)), control->size());
    EXPECT_TRUE(inside.contains(at)) << control->objectName().toStdString() << " at " << at.x() << "," << at.y()
                                     << " " << at.width() << " x " << at.height();
  }
}

// A modal dialog opened by `press`: checked while it runs, then closed by Esc.
void ExpectModalOnScreen(QDialog& dialog, const std::string& name, const std::function<void()>& press) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    seen = dialog.isVisible();
    if (seen) ExpectOnScreen(dialog, name);
    dialog.reject();
  });
  press();
  EXPECT_TRUE(seen) << name;
}

// The help viewer, a window of its own.
QWidget* helpViewer() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == "HelpViewer" && window->isVisible()) return window;
  }
  return nullptr;
}

class WindowsOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!largeEnoughScreen()) GTEST_SKIP() << "ctest runs this on 1920 x 1080 screens at 1x and 1.5x";
  }
};

}  // namespace

// The windows of an extracted ECG study: the main window, "Number of Graphics" and GR1, the patient
// page, the analysis window and its report form, the register, the stress-test browser, the limits and
// port dialogs, a notice and the help.
TEST_F(WindowsOnScreen, TheWindowsOfAnEcgStudy) {
  ImportWindow w;
  TForm1& f = w.form();
  ShowMainWindow(f);
  w.ExtractRecord100Study();
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    f.MenuItem(language)->trigger();
    const std::string in = std::string(" (") + (LanguageIndex == 0 ? "Bulgarian" : "English") + ")";
    ExpectOnScreen(f, "main window" + in);

    f.BitBtn1->click();  // GR1
    ExpectOnScreen(*GSelect, "Number of Graphics" + in);
    w.dialogs.openAnswers.push_back(w.folder.file("data/watch/ECG11.dat"));
    GSelect->SpeedButton1->click();  // OK (with GR1 open already, it opens no file)
    w.dialogs.openAnswers.clear();
    ASSERT_TRUE(Form2->isVisible());
    EXPECT_TRUE(f.Client->rect().contains(Form2->geometry())) << "GR1 inside the main window";

    w.dialogs.openAnswers.push_back(QStringLiteral(ZEPH_SOURCE_DIR "/tests/data/mitdb100/ECG1.DAT"));
    f.MenuItem("DowloadfromSmartMediaCard1")->trigger();
    ASSERT_TRUE(ProgressForm->PatDataPanel->isVisible());
    ExpectOnScreen(*ProgressForm, "patient page" + in);
    ProgressForm->BitBtn2->click();  // Cancel

    f.MenuItem("Expressanlyse1")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return SigAnalyse->isVisible() && SigAnalyse->SpeedButton8->isEnabled(); }, 120000));
    ExpectOnScreen(*SigAnalyse, "analysis window" + in);
    SigAnalyse->SpeedButton21->click();  // "Рапорт"
    ExpectOnScreen(*Form6, "report form" + in);
    Form6->close();
    SigAnalyse->close();

    f.MenuItem("PatientDB1")->trigger();
    ExpectOnScreen(*DBForm, "patient register" + in);
    DBForm->close();
    f.MenuItem("StressTest1")->trigger();
    ExpectOnScreen(*StressTestForm, "stress-test browser" + in);
    StressTestForm->close();
    ExpectModalOnScreen(*PSetForm, "limits dialog" + in, [&] { f.MenuItem("SetEventsLimits1")->trigger(); });
    ExpectModalOnScreen(*RS232SET, "port dialog" + in, [&] { f.MenuItem("RS232Param1")->trigger(); });

    w.dialogs.openAnswers.push_back(w.folder.file("data/watch/ECG11.dat"));  // not the card's ECG1.DAT
    f.MenuItem("DowloadfromSmartMediaCard1")->trigger();
    ExpectOnScreen(*MessageForm, "notice" + in);
    MessageForm->close();

    f.MenuItem("Howtowork1")->trigger();
    QWidget* help = helpViewer();
    ASSERT_NE(help, nullptr);
    ExpectOnScreen(*help, "help" + in);
    help->close();
  }
}

// The windows of the recorder on the line: "Holter Configuration", the protocol trace, the channel
// dialog, the monitor and a stress run's patient page.
TEST_F(WindowsOnScreen, TheWindowsOfTheRecorderOnTheLine) {
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    MonitorFixture x;
    TForm1& f = x.form();
    zeph::shell::setScreenMetrics(std::nullopt);
    ShowMainWindow(f);
    f.MenuItem(language)->trigger();
    const std::string in = std::string(" (") + (LanguageIndex == 0 ? "Bulgarian" : "English") + ")";

    f.MenuItem("Config1")->trigger();
    ExpectOnScreen(*Config, "Holter Configuration" + in);
    Config->close();
    f.MenuItem("ShowTestFinder1")->trigger();
    ExpectOnScreen(*Form7, "protocol trace" + in);
    f.MenuItem("ShowTestFinder1")->trigger();

    x.openControl();
    ASSERT_TRUE(x.received("q"));
    ExpectOnScreen(*ControlForm, "channel dialog" + in);
    x.tick(kEcg1);
    x.tick(kEcg2);
    ControlForm->SpeedButton1->click();  // "VO2"
    x.tick(kVeloTest);
    x.ok();
    ASSERT_TRUE(ProgressForm->PatDataPanel->isVisible());
    ExpectOnScreen(*ProgressForm, "monitor with the patient page" + in);
  }
}

// The blood-pressure histograms of a generated multi-channel study.
TEST_F(WindowsOnScreen, TheWindowsOfAMultiChannelStudy) {
  zeph::test::ProgramForms forms;
  zeph::shell::setScreenMetrics(std::nullopt);
  TForm1& f = forms.form();
  ShowMainWindow(f);
  OpenGeneratedMultiChannelStudy(forms);
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    f.MenuItem(language)->trigger();
    const std::string in = std::string(" (") + (LanguageIndex == 0 ? "Bulgarian" : "English") + ")";
    f.MenuItem("BPTrendDiagram2")->trigger();
    f.MenuItem("BPHistogram2")->trigger();
    ExpectOnScreen(*Charts, "blood-pressure histograms" + in);
    Charts->close();
  }
}

// An extraction's refusal notice of three lines shows whole without a scroll bar, its button as a
// message box's, on either scale and in either language; so does one naming a file whose name is wider
// than the window can be: the name wraps, no line cut at the window's edge, and no break added to it;
// and the longest reason, a damaged converted study's with the three signs it still bears.
TEST_F(WindowsOnScreen, ARefusalNoticeShowsItsTextWholeWithoutAScrollBar) {
  ImportWindow w;
  TForm1& f = w.form();
  ShowMainWindow(f);
  w.ExtractRecord100Study();
  QByteArray damaged = w.folder.read("data/MIT-BIH 100ID 1.dat");
  damaged[149] = 0;
  damaged[150] = 7;
  const std::pair<QString, QByteArray> files[] = {{"data/Noise.dat", QByteArray(600000, '\x5a')},
                                                  {"data/" + QString(200, 'n') + ".dat", QByteArray(600000, '\x5a')},
                                                  {"data/Damaged.dat", damaged}};
  for (const auto& [name, bytes] : files) {
    w.folder.write(name, bytes);
    for (const char* language : kLanguages) {
      SCOPED_TRACE(name.left(12).toStdString() + ", " + language);
      f.MenuItem(language)->trigger();
      w.dialogs.openAnswers.push_back(w.folder.file(name));
      f.BitBtn5->click();  // "Extract Data File"
      ASSERT_TRUE(MessageForm->isVisible());
      const NoticeText* text = MessageForm->Panel1;
      EXPECT_GE(text->heightForWidth(text->width()), 2 * text->fontMetrics().height()) << "a text of lines";
      EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "every line can be read";
      EXPECT_LE(text->width(), MessageForm->TextArea->maximumViewportSize().width()) << "no line cut at the edge";
      EXPECT_FALSE(MessageForm->TextArea->verticalScrollBar()->isVisible());
      EXPECT_TRUE(text->toPlainText().contains(w.folder.file(name))) << "the name unbroken";
      EXPECT_TRUE(MessageForm->Text().contains(w.folder.file(name)));
      ExpectOnScreen(*MessageForm, "refusal notice");
      MessageForm->close();
    }
  }
}

// While the note of the missing analysis library shows, every panel of the patient stays whole, and so
// does the note, in the interface language from its lead to its detail.
TEST_F(WindowsOnScreen, TheLibraryNoteHidesNothingOfThePatient) {
  ImportWindow w;
  TForm1& f = w.form();
  ShowMainWindow(f);
  w.ExtractRecord100Study();
  const std::pair<const char*, const char*> cases[] = {{"EnglishLg", "does not exist."}, {"BulgarianLg", "не съществува."}};
  for (const auto& [language, detail] : cases) {
    SCOPED_TRACE(language);
    f.MenuItem(language)->trigger();  // hands the patient to the library again
    QApplication::processEvents();
    zeph::platform::StatusBar& bar = *f.StatusBar1;
    ASSERT_TRUE(bar.NoteText().endsWith(QString::fromUtf8(detail))) << bar.NoteText().toStdString();
    EXPECT_EQ(bar.NoteText().contains("not available"), LanguageIndex == 1);
    for (int panel = 1; panel <= 7; ++panel) {
      const QLabel* label = bar.Panel(panel);
      EXPECT_TRUE(label->isVisible()) << panel;
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
    }
    const QLabel* note = bar.Note();
    if (note->wordWrap()) EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    else EXPECT_GE(note->width(), note->fontMetrics().horizontalAdvance(note->text()));
    EXPECT_LE(f.width(), f.screen()->availableGeometry().width());
    ExpectOnScreen(f, "main window with the library's note");
  }
}

// "ECG Holter" → "Full Analyse" on a study without an archived result shows "Choose processing mode"
// under the tool bar: the panel covers none of the tool bar's buttons, in both languages.
TEST_F(WindowsOnScreen, TheProcessingModePanelLeavesTheToolBarFree) {
  ImportWindow w;
  TForm1& f = w.form();
  ShowMainWindow(f);
  w.ExtractRecord100Study();
  for (const char* language : kLanguages) {
    SCOPED_TRACE(std::string(language) + " on " + scaleName());
    f.MenuItem(language)->trigger();
    f.MenuItem("ECGAnalysis2")->trigger();
    QFrame* panel = f.Panel3.frame;
    ASSERT_TRUE(panel->isVisible());
    ExpectOnScreen(f, "main window with the processing-mode panel");
    const QRect covered(panel->mapTo(&f, QPoint(0, 0)), panel->size());
    const QRect toolBar(f.Bevel1->mapTo(&f, QPoint(0, 0)), f.Bevel1->size());
    EXPECT_GT(covered.top(), toolBar.bottom()) << "panel at " << covered.top() << ", the tool bar ends at " << toolBar.bottom();
    for (const QAbstractButton* button : f.Client->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
      if (!button->isVisible()) continue;
      const QRect at(button->mapTo(&f, QPoint(0, 0)), button->size());
      EXPECT_FALSE(covered.intersects(at)) << button->objectName().toStdString();
    }
    f.Panel3.SpeedButton18->click();  // its close button
    EXPECT_FALSE(panel->isVisible());
  }
}

// The stress-test browser over the main window with a saved test shown (a click on its row): the window
// lies on the screen and every label of its charts' axes, the ECG's last time label "0:10" among them,
// lies whole inside its chart and the chart inside the window, in both languages.
TEST_F(WindowsOnScreen, TheStressTestBrowsersChartsShowTheirLabelsWhole) {
  zeph::test::ProgramForms forms([](zeph::test::ProgramFolder& folder) {
    StressTable table(folder.path());
    ASSERT_EQ(table.open(), StressTable::OpenResult::Opened);
    StressRecord record;
    record.header.patientName = "Ivanov Ivan";
    record.header.stages.cells[stage_table::kIdNumber] = 101;
    record.header.fileName = "IvanovIvan101.sts";
    record.header.loadTimeMs = 240000;
    for (int i = 0; i < 600; ++i) {
      record.trends.HrTrend[std::size_t(i)] = 100 + i / 10;
      record.trends.LoadTrend[std::size_t(i)] = i < 300 ? 50 : 25;
    }
    for (int i = 0; i < 76800; ++i) record.captureSample(std::uint8_t(i % 200), std::uint8_t(i % 100));
    folder.write("data/StressTest/IvanovIvan101.sts", encodeStressRecord(record));
    StressRow row;
    row.PatName = "Ivanov Ivan";
    row.PatID = 101;
    row.PatFile = "IvanovIvan101.sts";
    ASSERT_TRUE(table.append(row));
  });
  TForm1& f = forms.form();
  ShowMainWindow(f);
  for (const char* language : kLanguages) {
    SCOPED_TRACE(std::string(language) + " on " + scaleName());
    f.MenuItem(language)->trigger();
    f.MenuItem("StressTest1")->trigger();
    ASSERT_TRUE(StressTestForm->isVisible());
    QTableView* grid = StressTestForm->DBGrid1;
    const QModelIndex first = grid->model()->index(0, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
    QApplication::processEvents();
    ExpectOnScreen(*StressTestForm, "stress-test browser with a test");
    if (qEnvironmentVariableIsSet("ZEPH_SCREENSHOTS"))
      StressTestForm->grab().save(qEnvironmentVariable("ZEPH_SCREENSHOTS") + "/stress-browser-" + language + "-" +
                                  QString::number(StressTestForm->devicePixelRatio()) + "x.png");
    const QRect window(QPoint(0, 0), StressTestForm->size());
    for (TStressChart* chart : StressTestForm->findChildren<TStressChart*>()) {
      const QRect at(chart->mapTo(StressTestForm, QPoint(0, 0)), chart->size());
      EXPECT_TRUE(window.contains(at)) << chart->objectName().toStdString() << " at " << at.x() << "," << at.y() << " "
                                       << at.width() << " x " << at.height() << " in " << window.width();
      const QRectF area(chart->rect());
      for (const AxisLabel& label : chartAxisLabels(area, chart->chart(), chart->font()))
        EXPECT_TRUE(area.contains(label.box)) << chart->objectName().toStdString() << " " << label.text.toStdString();
      // As drawn: no text reaches the chart's left or right edge (at 1.5x a text drawn on the device's
      // pixels runs a little wider than its measure).
      const QImage drawn = chart->grab().toImage();
      const int margin = qCeil(3 * drawn.devicePixelRatio());  // three pixels of the desktop
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
          if (x < margin || x >= drawn.width() - margin)
            ASSERT_GT(qGray(drawn.pixel(x, y)), 100) << chart->objectName().toStdString() << " has ink at its edge, " << x
                                                   << "," << y << " of " << drawn.width() << " x " << drawn.height();
    }
    EXPECT_EQ(StressTestForm->Chart4->chart().xLabel(kEcgChartSamples), "0:10");
    StressTestForm->close();
  }
}

// The analysis window on the demo record (MIT-BIH 119, its wide V1 complexes in channel 2), opened by
// "Arrow": the strip keeps at 1.5x the share of the window it has at 1x (55 %), the overview rows and
// the heart-rate chart below it giving way to the tool rows, the scroll bar and the time bar (which
// keep the desktop's scale) while their texts stay readable; each channel's trace stays in its band,
// clear of the record texts ("Max sin R-R" among them) and of the RR-interval and heart-rate rows: no
// pixel of a trace falls between channel 2's band and the strip's bottom.
TEST_F(WindowsOnScreen, TheAnalysisStripKeepsItsTracesClearOfItsTexts) {
  ImportWindow w;
  TForm1& f = w.form();
  ShowMainWindow(f);
  w.ExtractRecord100Study();
  for (const char* name : {"ECG11.dat", "ECG21.dat"}) {
    QFile record(zeph::test::testDataPath(QString("mitdb119/") + name));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    w.folder.write(QString("data/watch/") + name, record.readAll());
  }
  QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);  // "Arrow"
  ASSERT_TRUE(QTest::qWaitFor([] { return SigAnalyse->isVisible() && SigAnalyse->SpeedButton8->isEnabled(); }, 120000));
  QApplication::processEvents();
  SCOPED_TRACE(scaleName());
  EXPECT_GE(SigAnalyse->Chart2->height() * 100, SigAnalyse->height() * 53) << "the strip's share of the window";
  const qreal screen = SigAnalyse->devicePixelRatioF();
  for (const EventRowControls& row : SigAnalyse->EventRows)
    EXPECT_GE(row.NameLabel->font().pixelSize() * screen, 9)
        << row.NameLabel->text().toStdString() << ", in the screen's pixels";
  EXPECT_GE(SigAnalyse->Chart1->height() * screen, 90) << "the heart-rate chart, in the screen's pixels (150 at 1x)";
  const QRect chart = SigAnalyse->Chart1->geometry();
  for (const QCheckBox* line : {SigAnalyse->CheckBox1, SigAnalyse->CheckBox3, SigAnalyse->CheckBox2}) {
    const QRect box(line->mapTo(SigAnalyse, QPoint(0, 0)), line->size());
    EXPECT_TRUE(box.top() >= chart.top() && box.bottom() <= chart.bottom())
        << line->text().toStdString() << " beside the chart";
  }
  const zeph::ecganalysis::AnnotationContext context = SigAnalyse->StripContext();
  const QRect plot = context.plot;
  const zeph::ecganalysis::TextMetrics& metrics = context.metrics;
  const zeph::ecganalysis::StripBands bands = zeph::ecganalysis::LayOutStripBands(plot, metrics);
  EXPECT_GE(bands.channel2.height(), 40);
  const zeph::ecganalysis::StripAnnotations annotations = zeph::ecganalysis::AnnotateStrip(f.Analysis, SigAnalyse->Review, context);
  std::set<int> ticks;
  for (const auto& line : annotations.lines)
    if (line.from.x() == line.to.x()) ticks.insert(line.from.x());
  for (const auto& text : annotations.texts) {
    if (text.at.x() < plot.left()) continue;
    const QRect box(text.at, QSize(metrics.width(text.text, text.pointSize), metrics.height(text.pointSize)));
    EXPECT_FALSE(box.intersects(bands.channel1) || box.intersects(bands.channel2)) << text.text.toStdString();
  }
  // The strip is drawn in the screen's pixels.
  const QImage& strip = SigAnalyse->Chart2->Picture();
  const qreal ratio = strip.devicePixelRatio();
  const auto nearTick = [&](int x) { return ticks.count(x - 1) || ticks.count(x) || ticks.count(x + 1); };
  const QColor traceColours[] = {Qt::black, QColor(0, 0, 255), QColor(255, 0, 0), QColor(228, 108, 232), QColor(255, 128, 0)};
  int tracePixels = 0;
  // Inside the paper's black frame.
  for (int y = qCeil((bands.channel2.bottom() + 1) * ratio); y < (plot.bottom() - 1) * ratio; ++y)
    for (int x = qCeil((plot.left() + 2) * ratio); x < (plot.right() - 1) * ratio; ++x)
      if (!nearTick(static_cast<int>(x / ratio)) &&
          std::find(std::begin(traceColours), std::end(traceColours), strip.pixelColor(x, y)) != std::end(traceColours))
        ++tracePixels;
  EXPECT_EQ(tracePixels, 0) << "trace pixels in the RR rows";
  SigAnalyse->close();
}

// A study whose ECG begins with a square wave of 54 units (1 mV: 53.5 units) in channel 1 and of 107
// units (2 mV) in channel 2, each level held for half a second, in the analysis window opened by
// "Arrow": the waves stand 1 mV and 2 mV high, as many of the screen's pixels to the millivolt at 1.5x
// as at 1x (46 on this screen, whose window has no title bar), and the amplitude caliper spanned over
// channel 1's wave reads 1 mV.
TEST_F(WindowsOnScreen, TheAnalysisStripDrawsAMillivoltAsHighOnEitherScale) {
  ImportWindow w;
  TForm1& f = w.form();
  ShowMainWindow(f);
  w.ExtractRecord100Study();
  for (const auto& [name, units] : {std::pair{"ECG11.dat", 54}, std::pair{"ECG21.dat", 107}}) {
    QByteArray channel = w.folder.read(QString("data/watch/") + name);
    for (int i = 0; i < 128 * 60; ++i) channel[8 + i] = static_cast<char>((i / 64) % 2 == 1 ? 100 + units : 100);
    w.folder.write(QString("data/watch/") + name, channel);
  }
  QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);  // "Arrow"
  ASSERT_TRUE(QTest::qWaitFor([] { return SigAnalyse->isVisible() && SigAnalyse->SpeedButton8->isEnabled(); }, 120000));
  QApplication::processEvents();
  SCOPED_TRACE(scaleName());
  const zeph::ecganalysis::AnnotationContext context = SigAnalyse->StripContext();
  const zeph::ecganalysis::StripBands bands = zeph::ecganalysis::LayOutStripBands(context.plot, context.metrics);
  // The strip is drawn in the screen's pixels: the levels are rows of the screen.
  const QImage& strip = SigAnalyse->Chart2->Picture();
  const qreal ratio = strip.devicePixelRatio();
  const auto ink = [](QRgb pixel) { return qGray(pixel) < 100; };
  const auto levels = [&](const QRect& band) {
    const QRect inside(context.plot.left() + 5, band.top(), context.plot.width() - 10, band.height());
    return zeph::test::LevelRows(strip, QRect(inside.topLeft() * ratio, inside.size() * ratio), ink);
  };
  const std::vector<int> upper = levels(bands.channel1), lower = levels(bands.channel2);
  ASSERT_EQ(upper.size(), 2u);
  ASSERT_EQ(lower.size(), 2u);
  const int millivolt = upper[1] - upper[0];
  EXPECT_NEAR(lower[1] - lower[0], 2 * millivolt, 1.5 * ratio) << "one gain for both channels";
  EXPECT_NEAR(millivolt, 46, 1) << "pixels of the screen";
  QTest::mouseClick(SigAnalyse->SpeedButton13, Qt::LeftButton);  // measuring mode: the time caliper
  QTest::mouseClick(SigAnalyse->SpeedButton15, Qt::LeftButton);  // no time caliper
  QTest::mouseClick(SigAnalyse->SpeedButton14, Qt::LeftButton);  // the amplitude caliper
  const int x = context.plot.left() + context.plot.width() / 2;
  const int low = qRound(upper[1] / ratio), high = qRound(upper[0] / ratio);
  QTest::mousePress(SigAnalyse->Chart2, Qt::RightButton, {}, QPoint(x, low));
  QTest::mouseMove(SigAnalyse->Chart2, QPoint(x + 40, high));
  QTest::mouseRelease(SigAnalyse->Chart2, Qt::RightButton, {}, QPoint(x + 40, high));
  const zeph::ecganalysis::StripAnnotations annotations = zeph::ecganalysis::AnnotateStrip(f.Analysis, SigAnalyse->Review, SigAnalyse->StripContext());
  const auto reading = std::find_if(annotations.texts.begin(), annotations.texts.end(),
                                    [](const auto& t) { return t.text.endsWith(" uV"); });
  ASSERT_NE(reading, annotations.texts.end());
  EXPECT_NEAR(reading->text.chopped(3).toDouble(), 1009, 1009.0 * ratio / millivolt) << "within a pixel of the desktop, "
                                                                                     << reading->text.toStdString();
  SigAnalyse->close();
}
