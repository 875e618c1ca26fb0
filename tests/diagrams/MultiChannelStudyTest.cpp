// A generated TR-6 study opened as the program opens it from its command line
// ("--multi-channel-study FOLDER"): a multi-channel study with the menus of its files, whose every
// clock reads the start time in BCD, and whose apnoea summary lays out its controls and prints its
// event strips and summary page.
#include "diagrams/ApnoeaControls.h"
#include "diagrams/core/DiagramFrame.h"
#include "diagrams/core/PrintGeometry.h"
#include "diagrams/core/PrintJobs.h"
#include "ecganalysis/PrintReport.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "support/ProgramForms.h"
#include "support/core/WithoutFileRights.h"
#include "synthetic-study/SyntheticStudy.h"
#include "viewer/core/StripPrintLayout.h"
#include "viewer/gr1_pvn.h"
#include "viewer/gr2_pvn.h"
#include "viewer/gr3_pvn.h"
#include "viewer/gr4_pvn.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace zeph::test {
namespace {

using diagrams::DrawLog;
using diagrams::DrawnItem;
using diagrams::RecordingPrintJobs;

const QDate kWritten(2024, 3, 1);  // the day the study's files were written

class MultiChannelStudy : public ::testing::Test {
 protected:
  MultiChannelStudy() : study(synthetic::MakeStudy(synthetic::DefaultScript(1))) {
    // The channels of the ECG study opened before.
    forms.folder.write("data/watch/ECG11.dat", QByteArray(200, '\x80'));
    forms.folder.write("data/watch/ECG21.dat", QByteArray(200, '\x80'));
    f().show();
  }

  TForm1& f() { return forms.form(); }
  QString studyFolder() const { return forms.folder.file("tr6-study"); }

  // Writes the generated study (or the files named) and opens it as the command line does.
  void open(const QStringList& only = {}) {
    QString error;
    ASSERT_TRUE(synthetic::WriteStudy(studyFolder(), study, &error)) << error.toStdString();
    for (const QString& name : QDir(studyFolder()).entryList(QDir::Files)) {
      if (!only.isEmpty() && !only.contains(name)) {
        QFile::remove(QDir(studyFolder()).filePath(name));
        continue;
      }
      QFile file(QDir(studyFolder()).filePath(name));
      if (file.open(QIODevice::ReadWrite)) file.setFileTime(QDateTime(kWritten, QTime(8, 0)), QFileDevice::FileModificationTime);
    }
    const auto command = shell::ParseStartOptions({"zeph", "--multi-channel-study", studyFolder()});
    ASSERT_TRUE(command.options);
    OpenStartStudy(*command.options);
  }
  // Opens the menu `menu` (whose opening sets its items' enabled state) and presses `item` in it.
  void press(const char* menu, const char* item) {
    QMenu* opened = f().Menu(menu);
    ASSERT_NE(opened, nullptr) << menu;
    emit opened->aboutToShow();
    QAction* action = f().MenuItem(item);
    ASSERT_NE(action, nullptr) << item;
    ASSERT_TRUE(action->isEnabled()) << item;
    action->trigger();
  }
  void pressApnoea(const char* item) { press("Analysis1", item); }
  // What the screen draws for "RR Interval Analysis" pressed from the apnoea summary: the scatter and
  // the ECG details box.
  DrawLog drawnRrAnalysis() {
    pressApnoea("APNOEAReportSummary1");
    DrawLog screen;
    f().ScreenLog = &screen;
    pressApnoea("RRIntervalAnalysis1");
    f().ScreenLog = nullptr;
    return screen;
  }
  bool enabled(const char* item) { return f().MenuItem(item)->isEnabled(); }
  static void moveMouse(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  // The apnoea group of the printout with the event lines `ticked`, on 300-dpi A4 pages.
  RecordingPrintJobs printApnoeaPages(std::initializer_list<int> ticked) {
    for (int line : ticked) f().CheckListBox1->item(line)->setCheckState(Qt::Checked);
    RecordingPrintJobs jobs(300, 2480, 3508);
    diagrams::PrintoutRequest apnoea;
    apnoea.apnoea = true;
    f().PrintAnalysisPages(jobs, apnoea, "Dr. Petrova");
    return jobs;
  }
  static QString textOf(const DrawLog& log, const QString& prefix) {
    const auto* item = log.findTextStarting(prefix);
    return item ? item->text : QString();
  }
  // The clock a trend's time axis starts at, in minutes of the day: its ten labels ("23:19") stand one
  // step apart from one step after the start (each truncated to the minute).
  static int axisStart(const DrawLog& log) {
    static const QRegularExpression clock("^(\\d{1,2}):(\\d\\d)$");
    std::vector<int> minutes;
    for (const auto& t : log.texts())
      if (const auto m = clock.match(t.text); m.hasMatch()) minutes.push_back(m.captured(1).toInt() * 60 + m.captured(2).toInt());
    if (minutes.size() != 10) return -1;
    const int step = ((minutes[9] - minutes[0]) % 1440 + 1440) % 1440 / 9;
    return ((minutes[0] - step) % 1440 + 1440) % 1440;
  }
  // The value the ECG details box shows in the row of `name` ("QRS interval"): the first text right of it.
  static QString detailsValue(const DrawLog& log, const QString& name) {
    const auto* row = log.findText(name);
    if (!row) return "no row";
    const DrawnItem* value = nullptr;
    for (const auto& t : log.items)
      if (t.kind == DrawnItem::Kind::Text && t.from.y() == row->from.y() && t.from.x() > row->from.x() &&
          (!value || t.from.x() < value->from.x()))
        value = &t;
    return value ? value->text : QString();
  }
  // The value printed on the summary page in the row of `label`.
  static QString valueInRow(const DrawLog& log, const QString& label) {
    const auto* row = log.findTextStarting(label);
    if (!row) return "no row";
    QString value;
    for (const auto& t : log.texts())
      if (t.from.y() == row->from.y() && t.from.x() > row->from.x() && !t.text.startsWith('[')) value = t.text;
    return value;
  }

  ProgramForms forms;
  synthetic::Study study;
};

TEST_F(MultiChannelStudy, OpensAsAMultiChannelStudyWithTheMenusOfItsFiles) {
  open();
  EXPECT_EQ(f().RecorderKind, 1);
  EXPECT_EQ(f().SampleRate, 32.0f);
  EXPECT_EQ(f().Edit1->text(), " 25mm/s");
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(f().GrSpeedCode[n], 1) << n;
  // The ECG study's channels left with it; the generated study's came in.
  EXPECT_FALSE(forms.folder.exists("data/watch/ECG21.dat"));
  EXPECT_EQ(forms.folder.read("data/watch/AFL1.dat"), QByteArray(reinterpret_cast<const char*>(study.airflow.data()),
                                                                 qsizetype(study.airflow.size())));
  EXPECT_EQ(f().Panel1->text(), "tr6-study");
  EXPECT_EQ(f().RecordYear, 2024);
  for (QWidget* tool : std::initializer_list<QWidget*>{f().BitBtn1, f().BitBtn4, f().SpeedButton1, f().SpeedButton8})
    EXPECT_TRUE(tool->isEnabled()) << tool->objectName().toStdString();
}

// File -> Print on a study without an analysed ECG: the report form counts no page, neither in total
// nor for any ticked section, as its "PRINT" prints none, in both languages.
TEST_F(MultiChannelStudy, TheReportFormCountsNoPageWithoutAnAnalysedEcg) {
  open();
  for (int language : {0, 1}) {
    forms.language.set(language);
    press("File1", "Print1");
    ASSERT_TRUE(Form6->isVisible());
    EXPECT_EQ(Form6->Panel7->text(), "0");
    const std::pair<QCheckBox*, QLabel*> sections[] = {{Form6->CheckBox10, Form6->Panel2},
                                                       {Form6->CheckBox8, Form6->Panel6},
                                                       {Form6->CheckBox9, Form6->Panel5},
                                                       {Form6->CheckBox11, Form6->Panel8},
                                                       {Form6->CheckBox7, Form6->Panel4}};
    for (const auto& [box, count] : sections) {
      ASSERT_TRUE(box->isChecked()) << box->objectName().toStdString();
      EXPECT_EQ(count->text(), "0") << box->objectName().toStdString() << ", language " << language;
    }
    forms.dialogs.messages.clear();
    Form6->BitBtn1->click();
    ASSERT_EQ(forms.dialogs.messages.size(), 1u);
    EXPECT_EQ(forms.dialogs.messages[0].text, language == 1 ? QString("There is no analysed ECG record to print.")
                                                            : QString::fromUtf8("Няма анализиран ЕКГ запис за печат."));
    Form6->hide();
  }
}

// The files of a study, and the menus they give when the program starts with it.
struct StudyFiles {
  QStringList names;  // empty: all the generator writes
  bool apnoea, bloodPressure;
};

class MultiChannelStudyMenus : public MultiChannelStudy, public ::testing::WithParamInterface<StudyFiles> {};

TEST_P(MultiChannelStudyMenus, FollowTheFilesOfTheStudy) {
  const StudyFiles& files = GetParam();
  open(files.names);
  EXPECT_EQ(f().RecorderKind, 1);
  EXPECT_EQ(enabled("Analysis1"), files.apnoea);
  EXPECT_EQ(enabled("APNOEAReportSummary1"), files.apnoea);
  EXPECT_EQ(enabled("BPHolter1"), files.bloodPressure);
  EXPECT_FALSE(enabled("ECGHolterAnalysis1"));  // one ECG channel: no ECG Holter study
  EXPECT_EQ(enabled("GW8sensors1"), !files.apnoea);  // the VK-17's sensor page
}

INSTANTIATE_TEST_SUITE_P(TrAndNqr, MultiChannelStudyMenus,
                         ::testing::Values(StudyFiles{{}, true, true},                                   // TR-6 with NQR-5
                                           StudyFiles{{"AFL1.dat", "BRT1.dat", "SAT1.dat"}, true, false},  // TR-6
                                           StudyFiles{{"BPR1.dat"}, false, true}));                        // NQR-5

TEST_F(MultiChannelStudy, AFolderWithoutChannelFilesIsReportedAndChangesNothing) {
  forms.folder.write("notes/readme.txt", "no channels here");
  OpenStartStudy({forms.folder.file("notes")});
  EXPECT_EQ(f().RecorderKind, 0);
  EXPECT_TRUE(forms.folder.exists("data/watch/ECG21.dat"));
  ASSERT_EQ(forms.dialogs.errors.size(), 1u);
  EXPECT_TRUE(forms.dialogs.errors.front().startsWith(QString::fromUtf8("В папката няма файлове на канали")));
}

// A folder the user cannot read is not "a folder without channel files": the message says that it
// cannot be read and why.
TEST_F(MultiChannelStudy, AStudyFolderThatCannotBeReadIsToldWithTheReason) {
  QString error;
  ASSERT_TRUE(synthetic::WriteStudy(studyFolder(), study, &error)) << error.toStdString();
  ASSERT_TRUE(QFile::setPermissions(studyFolder(), QFileDevice::Permissions()));
  {
    WithoutFileRights restricted;
    if (!restricted.active()) GTEST_SKIP() << restricted.skipReason().toStdString();
    OpenStartStudy({studyFolder()});
  }
  QFile::setPermissions(studyFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(forms.dialogs.errors, QStringList{QString::fromUtf8("Изследването не може да бъде прочетено: ") +
                                              studyFolder() + ": " +
                                              QString::fromUtf8("няма разрешение за достъп (правата на файла или папката)")});
  EXPECT_EQ(f().RecorderKind, 0);
  EXPECT_TRUE(forms.folder.exists("data/watch/ECG21.dat"));
}

// Two channel files of 2 GB (sparse here) are refused by name and size before they are read; the
// user reads the longest study the program handles, not an exception's text.
TEST_F(MultiChannelStudy, ChannelFilesLongerThanTheLongestStudyAreRefusedByNameAndSize) {
  QString error;
  ASSERT_TRUE(synthetic::WriteStudy(studyFolder(), study, &error)) << error.toStdString();
  for (const char* name : {"AFL1.dat", "BRT1.dat"})
    ASSERT_TRUE(QFile::resize(QDir(studyFolder()).filePath(name), qint64{2} << 30));
  forms.language.set(1);
  OpenStartStudy({studyFolder()});
  EXPECT_EQ(forms.dialogs.errors,
            QStringList{"The channel file is longer than the longest study the program handles (48 hours): " +
                        QDir(studyFolder()).filePath("BRT1.dat") +
                        " is 2147483648 bytes, at 32 samples a second it may be at most 5529606 bytes."});
  EXPECT_EQ(f().RecorderKind, 0);
  EXPECT_FALSE(forms.folder.exists("data/watch/AFL1.dat"));
  EXPECT_TRUE(forms.folder.exists("data/watch/ECG21.dat"));
}

TEST_F(MultiChannelStudy, EveryClockReadsTheStartTimeOfTheStudy) {
  open();
  pressApnoea("APNOEAReportSummary1");
  // The first central apnoea, ten minutes after the 22:30 start.
  EXPECT_TRUE(f().CheckListBox1->item(0)->text().startsWith("22::40 Central")) << f().CheckListBox1->item(0)->text().toStdString();
  EXPECT_EQ(f().RecordStartHour, 22);  // as GR1 drew its time labels
  EXPECT_EQ(f().RecordStartMinute, 30);

  DrawLog screen;
  f().ScreenLog = &screen;
  pressApnoea("RRHistogram1");
  EXPECT_EQ(textOf(screen, "7/5/"), "7/5/2024     22:30");
  pressApnoea("PulseDiagram1");
  EXPECT_NEAR(axisStart(screen), 22 * 60 + 30, 1) << "the time axis starts at the study's start";
  f().ScreenLog = nullptr;

  pressApnoea("APNOEAReportSummary1");
  const RecordingPrintJobs jobs = printApnoeaPages({0});
  ASSERT_EQ(jobs.titles(), (std::vector<QString>{"Printing Graphics...", "Full Apnoea Analysis..."}));
  // The strip starts 1280 samples (40 s) before the event.
  EXPECT_NE(jobs.jobs()[0].log.findText(viewer::StripTimeLabel(22, 30, f().EventListStarts[0] - 1280, 32)), nullptr);
  EXPECT_EQ(textOf(jobs.jobs()[1].log, QString::fromUtf8("Дата на записа: ")),
            QString::fromUtf8("Дата на записа: 7/5/2024     22:30"));
}

// The summary page prints the thresholds the breath detection applied, as the threshold panel shows
// them: at the start, and after the air-flow bar's upper arrow was pressed seven times and the summary
// was counted again with the new threshold.
TEST_F(MultiChannelStudy, TheSummaryPagePrintsTheThresholdsAppliedAndShown) {
  open();
  const struct {
    int arrowPresses;
    int airflow;
  } cases[] = {{0, 9}, {7, 16}};
  for (const auto& c : cases) {
    pressApnoea("APNOEAReportSummary1");
    f().Timer1Timer();  // the main timer enables "SA" in the summary view
    QTest::mouseClick(f().SpeedButton17, Qt::LeftButton);
    ASSERT_FALSE(f().Chart1->isVisible()) << "the pies make way for the threshold panel";
    for (int press = 0; press < c.arrowPresses; ++press)
      f().ScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (c.arrowPresses > 0)
      for (int tick = 0; tick < 39; ++tick) f().Timer1Timer();  // the summary is counted with the new threshold
    ASSERT_EQ(f().ApnoeaSummary.AirflowThreshold, c.airflow);
    EXPECT_EQ(f().Edit2->text(), QString::number(c.airflow));
    EXPECT_EQ(f().Edit3->text(), "9");
    const DrawLog page = printApnoeaPages({}).jobs().back().log;
    EXPECT_EQ(valueInRow(page, "Air Flow Threshold Limit"), QString::number(c.airflow));
    EXPECT_EQ(valueInRow(page, "Respiratory Threshold Limit"), QString::number(f().ApnoeaSummary.EffortThreshold));
    EXPECT_EQ(f().ApnoeaSummary.EffortThreshold, 9);
  }
}

TEST_F(MultiChannelStudy, ThePulseRatesOfTheSummaryPageAreThoseMeasuredOnThisStudy) {
  open();
  pressApnoea("APNOEAReportSummary1");
  RecordingPrintJobs unmeasured = printApnoeaPages({});
  EXPECT_EQ(valueInRow(unmeasured.jobs().back().log, "Maximum Pulse Rate"), "-");
  EXPECT_EQ(valueInRow(unmeasured.jobs().back().log, "Minimum Pulse Rate"), "-");

  pressApnoea("PulseDiagram1");  // the R-peak pass over the study's ECG (70 beats a minute, within 3 %)
  pressApnoea("APNOEAReportSummary1");
  RecordingPrintJobs measured = printApnoeaPages({});
  const int highest = valueInRow(measured.jobs().back().log, "Maximum Pulse Rate").toInt();
  const int lowest = valueInRow(measured.jobs().back().log, "Minimum Pulse Rate").toInt();
  EXPECT_EQ(highest, f().rPeak().MaxPulseRate);
  EXPECT_EQ(lowest, f().rPeak().MinPulseRate);
  EXPECT_GE(lowest, 40);
  EXPECT_LE(lowest, 70);
  EXPECT_GE(highest, 70);

  // Another study opened: the pass measured the previous one.
  open();
  pressApnoea("APNOEAReportSummary1");
  EXPECT_EQ(valueInRow(printApnoeaPages({}).jobs().back().log, "Maximum Pulse Rate"), "-");
}

TEST_F(MultiChannelStudy, TheSummaryPlacesGr1TheProgressBarAndTheReadout) {
  open();
  pressApnoea("APNOEAReportSummary1");
  // GR1 below the list by the tool bar's height and ten pixels, down to the status bar.
  EXPECT_EQ(Form2->y(), f().ListBox1->geometry().bottom() + 1 + f().Bevel1->height() + 10);
  EXPECT_EQ(Form2->geometry().bottom() + 1, f().Client->height());
  auto* progress = f().Window->findChild<QProgressBar*>("ProgressBar2");
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(progress->geometry(), f().Panel1->geometry());
  auto* readout = f().Window->findChild<QLabel*>("Label14");
  ASSERT_NE(readout, nullptr);
  EXPECT_FALSE(readout->isVisible());

  // The mouse over GR1's top quarter reads the pulse frequency, below the message panel.
  moveMouse(Form2->PaintBox1, {200, 5});
  EXPECT_TRUE(readout->isVisible());
  EXPECT_TRUE(readout->text().contains("ulse frequency")) << readout->text().toStdString();
  EXPECT_EQ(readout->pos(), QPoint(f().Panel1->x(), f().Panel1->geometry().bottom() + 1 + 8));
  EXPECT_GE(readout->width(), readout->sizeHint().width());
  EXPECT_FALSE(f().Panel1->isVisible());

  // Over the main paint box the message panel comes back.
  moveMouse(f().PaintBox1, {5, 5});
  EXPECT_TRUE(f().Panel1->isVisible());
  EXPECT_FALSE(progress->isVisible());
  EXPECT_FALSE(readout->isVisible());
}

// "Arrange" from the summary (as before a "Graphics" printout) tiles the four windows over the
// summary's controls, none of which shows through.
TEST_F(MultiChannelStudy, ArrangeTilesTheWindowsOverTheSummary) {
  open();
  pressApnoea("APNOEAReportSummary1");
  f().SpeedButton5->click();
  const QObjectList stacking = f().Client->children();  // bottom first
  for (QWidget* window : std::initializer_list<QWidget*>{Form2, Form3, Form4, Form5}) {
    ASSERT_TRUE(window->isVisible()) << window->objectName().toStdString();
    for (QWidget* control : std::initializer_list<QWidget*>{f().Chart1, f().Chart2, f().ListBox1, f().CheckListBox1}) {
      if (!control->isVisible() || !control->geometry().intersects(window->geometry())) continue;
      EXPECT_GT(stacking.indexOf(window), stacking.indexOf(control))
          << control->objectName().toStdString() << " over " << window->objectName().toStdString();
    }
  }
}

TEST_F(MultiChannelStudy, APrintedEventStripBoxesItsEventWithItsClass) {
  open();
  pressApnoea("APNOEAReportSummary1");
  struct Box {
    QRect rect;
    int code;
    int letterPixels;  // the height of the font the class letter is written in
  };
  std::vector<Box> boxes;
  const auto fill = f().ApnoeaMarkerPrinter;
  f().ApnoeaMarkerPrinter = [&](platform::Canvas& canvas, QRect box, int code) {
    boxes.push_back({box, code, canvas.font.pixelSize()});
    fill(canvas, box, code);
  };
  const RecordingPrintJobs jobs = printApnoeaPages({0});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].code, 31);  // a central apnoea: "C"
  EXPECT_EQ(boxes[0].letterPixels, 34);  // 8 points at 300 dpi, as on the screen

  // The box runs from the event's start mark to its end mark, over GR1's four bands.
  const std::int32_t start = f().EventListStarts[0];
  std::int32_t end = start + 1;
  while (end < std::int32_t(f().ApnoeaMarks.size()) && f().ApnoeaMarks[std::size_t(end)] != 1) ++end;
  const float dots = *viewer::StripDotsPerSample(f().GrBasePixPerSample[1], 96.0f, 300, f().GrSpeedCode[1]);
  const QRect box = boxes[0].rect;
  EXPECT_NEAR(box.left(), (1280 + 1) * dots, 2);
  EXPECT_NEAR(box.width(), (end - start) * dots, 2);
  EXPECT_GT(box.height(), 800);

  // Hatched: the box's filling draws lines across the box and nothing outside it.
  f().ApnoeaMarkerPrinter = [](platform::Canvas&, QRect, int) {};
  press("Analysis1", "APNOEAReportSummary1");
  const RecordingPrintJobs unfilled = printApnoeaPages({0});
  const QImage& page = jobs.jobs()[0].page;
  const QImage& bare = unfilled.jobs()[0].page;
  ASSERT_EQ(page.size(), bare.size());
  int inside = 0, outside = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (page.pixel(x, y) != bare.pixel(x, y)) (box.contains(x, y) ? inside : outside) += 1;
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 20 * box.width());  // some forty lines k apart across the box's height
}

// The generated study's ECG keeps 128 samples a second beside the other channels' 32: the pulse
// diagram measures its intervals (drawn with a QRS of 90 ms, a PQ of 160 ms and a QT of about 415 ms,
// 70 beats a minute within 3 %), the
// printed pulse rates are those of the night, the summary's readout and the printed strip of an event
// show the ECG at the moment of the event.
TEST_F(MultiChannelStudy, TheEcgKeepsItsOwnRateAndItsIntervalsAreMeasured) {
  ASSERT_EQ(study.ecg[1], 0) << "rate code 0: 128 samples a second";
  open();
  const DrawLog screen = drawnRrAnalysis();
  // The delineation's walks stop where the waves flatten, inside the drawn shapes' ends.
  EXPECT_NEAR(detailsValue(screen, "QRS interval").toInt(), 80, 15);
  EXPECT_NEAR(detailsValue(screen, "PQ  interval").toInt(), 160, 30);
  EXPECT_NEAR(detailsValue(screen, "QT  interval").toInt(), 390, 40);
  EXPECT_NEAR(detailsValue(screen, "Heart rate").toInt(), 70, 3);
  EXPECT_GE(f().rPeak().MinPulseRate, 66);
  EXPECT_LE(f().rPeak().MaxPulseRate, 74);
  EXPECT_EQ(std::count_if(f().rPeak().RrSeries.begin(), f().rPeak().RrSeries.end(), [](std::int32_t rr) { return rr != 0; }),
            std::ptrdiff_t(study.truth.ecgBeats.size()))
      << "every beat found once";

  pressApnoea("APNOEAReportSummary1");
  const RecordingPrintJobs jobs = printApnoeaPages({0});
  EXPECT_EQ(valueInRow(jobs.jobs().back().log, "Maximum Pulse Rate").toInt(), f().rPeak().MaxPulseRate);
  // The ECG band below GR1's bands starts at the event: its first time label is the event's start.
  const std::int32_t event = f().EventListStarts[0];
  EXPECT_NE(jobs.jobs()[0].log.findText(viewer::StripTimeLabel(22, 30, event - 1280, 32)), nullptr);
  EXPECT_NE(jobs.jobs()[0].log.findText(viewer::StripTimeLabel(22, 30, event, 32)), nullptr);

  // The readout over GR1's ECG band: the pulse of the ECG at the moment under the mouse.
  pressApnoea("APNOEAReportSummary1");
  auto* readout = f().Window->findChild<QLabel*>("Label14");
  ASSERT_NE(readout, nullptr);
  moveMouse(Form2->PaintBox1, {200, 5});
  const QRegularExpression pulse("Pulse frequency (\\d+) bpm");
  const auto match = pulse.match(readout->text());
  ASSERT_TRUE(match.hasMatch()) << readout->text().toStdString();
  EXPECT_NEAR(match.captured(1).toInt(), 70, 5);
}

// A study whose ECG has 32 samples a second: the delineation cannot measure its wave durations, and the
// details box shows "-" for them; the RR and heart rate stay measured.
TEST_F(MultiChannelStudy, AnEcgSlowerThan128PerSecondShowsItsUnmeasuredDurationsAsADash) {
  synthetic::StudyScript script = synthetic::DefaultScript(1);
  script.ecgRate = 32;
  study = synthetic::MakeStudy(script);
  open();
  const DrawLog screen = drawnRrAnalysis();
  for (const char* row : {"QRS interval", "QT  interval", "PQ  interval"}) EXPECT_EQ(detailsValue(screen, row), "-") << row;
  EXPECT_NEAR(detailsValue(screen, "Heart rate").toInt(), 70, 3);
  EXPECT_NEAR(detailsValue(screen, "R-R interval").toInt(), 857, 30);
}

// The apnoea pages at 300 and 600 dpi: every text stays on the page; below the page header, the event
// strip's texts (captions, paper speeds, SO2 levels, times) and the summary's table of counts and
// parameters (left of its diagrams) stand apart, none on another (the strip's texts also keep inside
// their bands: the strip printer's own tests).
TEST_F(MultiChannelStudy, PrintedApnoeaPagesKeepTheirLabelsApartAndOnThePage) {
  open();
  for (int dpi : {300, 600}) {
    SCOPED_TRACE(dpi);
    pressApnoea("APNOEAReportSummary1");
    f().CheckListBox1->item(3)->setCheckState(Qt::Checked);
    RecordingPrintJobs jobs(dpi, int(8.27 * dpi), int(11.69 * dpi));
    diagrams::PrintoutRequest apnoea;
    apnoea.apnoea = true;
    f().PrintAnalysisPages(jobs, apnoea, "Dr. Petrova");
    ASSERT_EQ(jobs.titles(), (std::vector<QString>{"Printing Graphics...", "Full Apnoea Analysis..."}));
    const int belowHeader = diagrams::PageResolutionFor(dpi).topMargin;
    for (const auto& job : jobs.jobs()) {
      const bool strips = &job == &jobs.jobs().front();
      const QRect page(QPoint(0, 0), job.page.size());
      const auto box = [](const DrawnItem& t) { return QRect(t.from, t.to - QPoint(1, 1)); };
      std::vector<DrawnItem> labels;
      for (const DrawnItem& t : job.log.texts()) {
        if (t.text.trimmed().isEmpty()) continue;
        EXPECT_TRUE(page.contains(box(t))) << t.text.toStdString() << " leaves the page";
        if (t.from.y() >= belowHeader && (strips || t.from.x() < f().Frame.PrintInsetLeft)) labels.push_back(t);
      }
      ASSERT_GT(labels.size(), strips ? 15u : 60u) << job.title.toStdString();
      for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
          EXPECT_FALSE(box(labels[i]).intersects(box(labels[j])))
              << job.title.toStdString() << ": " << labels[i].text.toStdString() << " on " << labels[j].text.toStdString();
    }
  }
}

// A night of four hours whose SO2 falls once to 83 % for half a minute: the printed SO2 page's trend
// goes down to the dip as the screen's does.
TEST_F(MultiChannelStudy, ThePrintedSo2TrendShowsADesaturationOfHalfAMinute) {
  synthetic::StudyScript script = synthetic::DefaultScript(4);
  script.dips = {{2 * 3600.0, 30, 83}};
  study = synthetic::MakeStudy(script);
  open({"AFL1.dat", "BRT1.dat", "SAT1.dat", "ECG11.dat"});  // no blood pressure: the trend ends the page
  pressApnoea("APNOEAReportSummary1");
  RecordingPrintJobs jobs(300, 2480, 3508);
  diagrams::PrintoutRequest so2;
  so2.so2 = true;
  f().PrintAnalysisPages(jobs, so2, "Dr. Petrova");
  ASSERT_EQ(jobs.titles(), std::vector<QString>{"Saturation Analysis..."});
  ASSERT_NE(jobs.jobs()[0].log.findText("Oxigen Saturation Trend Diagram"), nullptr);
  const diagrams::DiagramFrame& frame = f().Frame;
  const QImage& page = jobs.jobs()[0].page;
  int deepest = 0;
  for (int x = frame.DiagramLeft + 1; x < frame.right() - 1; ++x)
    for (int y = frame.DiagramTop; y < frame.DiagramTop + frame.DiagramHeight - 3; ++y) {
      const QColor c(page.pixel(x, y));
      if (c == QColor(Qt::cyan) || c == QColor(Qt::blue)) deepest = std::max(deepest, y);
    }
  EXPECT_GE(deepest, frame.valueY(85)) << "the dip to 83 % is on paper";
  EXPECT_LE(deepest, frame.valueY(82));
}

}  // namespace
}  // namespace zeph::test
