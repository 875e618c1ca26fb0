/*
 * Writes three encoded stress records into the program folder and appends a row for each to the
 * stress table before the program starts, then opens the browser from the StressTest1 menu. The
 * helpers act as a user would: clickRow clicks a grid row, clickChart clicks the trend chart at a
 * given second, and numbers reads the grid's first column. The tests cover showing a record,
 * picking ten seconds of ECG, refusing missing or broken files, keeping the running test
 * untouched, searching by name, deleting with renumbering, storing notes, and printing or
 * previewing. A separate test starts the program with a hard-linked table and expects it refused.
 */
#include "support/core/PdfFiles.h"
#include "online/ShowProgress.h"
#include "online/StressChartView.h"
#include "online/StressPanels.h"
#include "online/StressTest.h"
#include "online/stress/StressRecordFile.h"
#include "platform/core/FileCopy.h"
#include "shell/PVNMain.h"
#include "support/ProgramForms.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace zeph::online;
using zeph::platform::IDNO;
using zeph::platform::IDYES;
using zeph::test::ProgramFolder;
using zeph::test::ProgramForms;

namespace {

// A record of a 10-minute velo test: 4 minutes of load, 5 of recovery, ECG captured for `samples`.
StressRecord savedRecord(const QString& name, int id, const QString& file, int samples) {
  // Cleared first so that the 600 seconds written below are the only trend values.
  StressRecord r;
  r.trends.clear();
  StressRecordHeader& h = r.header;
  h.patientName = name;
  h.reviewer = "Dr. Stoyanov";
  // The birth and test days are stored as day numbers built from year, month and day.
  h.birthDate = dayNumber(1950, 2, 1);
  h.testDate = dayNumber(2013, 5, 7);
  h.weight = 82;
  h.height = 176;
  // The id is kept in the stage table's id cell; the browser shows it in Label20, e.g. "101".
  h.stages.cells[stage_table::kIdNumber] = id;
  h.fileName = file;
  h.sex = '1';
  // Milliseconds: 240000 shows as "4:00", 300000 as "5:00" and 605000 as "10:05".
  h.loadTimeMs = 240000;
  h.recoveryTimeMs = 300000;
  h.totalTimeMs = 605000;
  h.maxHeartRate = 151;
  // Seconds from the start: 412 s shows as "6:52", since 6 × 60 + 52 = 412.
  h.maxHeartRateSecond = 412;
  h.maxLoad = 150;
  h.vo2 = 3.2f;
  // HR rises by one every ten seconds, from 100 at second 0 to 159 at second 599. Load is 50 for
  // the first 300 seconds, then 25.
  for (int i = 0; i < 600; ++i) {
    r.trends.HrTrend[static_cast<std::size_t>(i)] = 100 + i / 10;
    r.trends.LoadTrend[static_cast<std::size_t>(i)] = i < 300 ? 50 : 25;
  }
  // Sample i stores i % 200 and i % 100. The chart shows the first value plus 50, so sample 15360
  // appears at 160 + 50 = 210.
  for (int i = 0; i < samples; ++i) r.captureSample(static_cast<std::uint8_t>(i % 200), static_cast<std::uint8_t>(i % 100));
  return r;
}

struct Saved {
  const char* name;
  int id;
  const char* file;
  int samples;
};
// Ivanov's 76800 samples give the 1280-point ten-second windows tested below, i.e. 128 a second.
// Petrova's 600 are fewer than one window.
constexpr Saved kThreeTests[] = {
    {"Ivanov Ivan", 101, "IvanovIvan101.sts", 76800},
    {"Petrova Maria", 202, "PetrovaMaria202.sts", 600},
    {"Georgiev Stoyan", 303, "GeorgievStoyan303.sts", 1000},
};

// The program with a stress-test table of three saved tests and the browser shown from the menu.
class StressBrowserTest : public ::testing::Test {
 protected:
  StressBrowserTest()
      : forms([](ProgramFolder& folder) {
          // Runs on the new folder before the program starts, so the browser finds the table
          // already filled.
          StressTable table(folder.path());
          ASSERT_EQ(table.open(), StressTable::OpenResult::Opened);
          for (const Saved& s : kThreeTests) {
            // Each record goes under data/StressTest with the same name the row's PatFile holds,
            // which is how the browser finds it.
            folder.write(QString("data/StressTest/") + s.file, encodeStressRecord(savedRecord(s.name, s.id, s.file, s.samples)));
            StressRow row;
            row.PatName = s.name;
            row.PatID = s.id;
            row.PatFile = s.file;
            ASSERT_TRUE(table.append(row));
          }
        }) {
    // Language 1 gives the English texts the tests compare.
    forms.language.set(1);
    forms.form().MenuItem("StressTest1")->trigger();
    // Wide enough for a pixel of the trend chart to be less than a second.
    StressTestForm->resize(4000, 1200);
    // Lets the resize take effect before any chart is read or clicked.
    QCoreApplication::processEvents();
  }
  TStressTestForm& browser() const { return *StressTestForm; }
  QString text(const char* label) const { return browser().label(label)->text(); }
  // A real mouse click at the centre of the name column, through the viewport, so the grid's own
  // click handling chooses the row.
  void clickRow(int row) const {
    QTableView* grid = browser().DBGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
  }
  // Column 0 holds the row number, which the deletion test expects to be renumbered.
  QList<int> numbers() const {
    QList<int> numbers;
    for (int row = 0; row < browser().DBGrid1->model()->rowCount(); ++row) {
      numbers << browser().DBGrid1->model()->index(row, 0).data().toInt();
    }
    return numbers;
  }
  // Clicks the trend chart where it reads `second` (a second before the axis: its left edge).
  void clickChart(int second) const {
    TStressChart* chart = browser().Chart1;
    int x = 0;
    while (x < chart->width() && second >= 0 && static_cast<int>(chart->valueAt(x)) != second) ++x;
    ASSERT_LT(x, chart->width()) << second;
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(x, chart->height() / 2));
  }
  // The first series of Chart4 is the ECG window shown.
  const ChartSeries& ecg() const { return browser().Chart4->chart().series.front(); }

  ProgramForms forms;
};

}  // namespace

// Before a row is chosen, printing is disabled and the labels show "-" and "00:00". Reopening
// after a switch to language 0 shows that language's texts.
TEST_F(StressBrowserTest, TheMenuShowsTheTestsWithoutPrintingAndInTheLanguage) {
  EXPECT_TRUE(forms.form().MenuItem("StressTest1")->isEnabled());
  ASSERT_TRUE(browser().isVisible());
  EXPECT_FALSE(browser().ToolButton1->isEnabled());
  EXPECT_EQ(numbers(), (QList<int>{0, 1, 2}));
  EXPECT_EQ(browser().DBGrid1->model()->index(1, 1).data().toString(), "Petrova Maria");
  EXPECT_EQ(text("Label51"), "Search by name:");
  EXPECT_EQ(text("Label25"), "-");
  EXPECT_EQ(text("Label29"), "00:00");
  // Hidden first, so the next trigger shows the browser again and sets its texts in the new
  // language.
  browser().hide();
  forms.language.set(0);
  forms.form().MenuItem("StressTest1")->trigger();
  EXPECT_EQ(text("Label51"), QString::fromUtf8("Търси по име:"));
  EXPECT_EQ(text("Label44"), QString::fromUtf8("Времеви интервали"));
}

// The labels show the header's values converted, e.g. sex '1' as "Male". Choosing another row and
// coming back must give the same texts, because the record keeps milliseconds and converts only
// for display.
TEST_F(StressBrowserTest, ARowClickedShowsItsRecordAndTheSameTimesWhenClickedAgain) {
  clickRow(0);
  ASSERT_TRUE(browser().recordShown());
  EXPECT_TRUE(browser().ToolButton1->isEnabled());
  const std::pair<const char*, QString> shown[] = {{"Label5", "Ivanov Ivan"}, {"Label20", "101"}, {"Label25", "150"},
                                                   {"Label21", "151"},        {"Label32", "6:52"}, {"Label29", "4:00"},
                                                   {"Label28", "5:00"},       {"Label31", "10:05"}, {"Label16", "Male"},
                                                   {"Label18", "IvanovIvan101.sts"}, {"Label37", "Dr. Stoyanov"},
                                                   // no pressure was entered during the test
                                                   {"Label39", "-"}, {"Label41", "-"}, {"Label42", "-"}};
  for (const auto& [label, value] : shown) EXPECT_EQ(text(label), value) << label;
  clickRow(1);
  clickRow(0);
  for (const auto& [label, value] : shown) EXPECT_EQ(text(label), value) << label;
  EXPECT_EQ(browser().record().header.loadTimeMs, 240000);  // the record keeps milliseconds
  // Series 2 has one point for each of the 600 trend seconds.
  EXPECT_EQ(browser().Chart1->chart().series[2].points.size(), 600u);
}

TEST_F(StressBrowserTest, TheTrendChartPicksTenSecondsOfEcg) {
  clickRow(0);
  // Before any chart click, the first ten seconds are shown.
  EXPECT_EQ(ecg().points.size(), 1280u);
  // Second 120 starts at sample 120 × 128 = 15360. The last point, sample 16638, is (16638 % 200)
  // + 50 = 88.
  clickChart(120);
  ASSERT_EQ(ecg().points.size(), 1279u);  // samples 15360 .. 16638
  EXPECT_EQ(ecg().points.front(), QPointF(0, (15360 % 200) + 50));
  EXPECT_EQ(ecg().points.back(), QPointF(1278, (16638 % 200) + 50));
  clickChart(-50);  // left of the axis: second 0
  EXPECT_EQ(ecg().points.front(), QPointF(0, 50));
  clickRow(1);  // 600 samples only
  EXPECT_EQ(ecg().points.size(), 600u);
}

// Petrova's file is deleted and Georgiev's is replaced by 700 zero bytes. Each click must give one
// message, disable printing, reset the labels to "-" and empty every trend series.
TEST_F(StressBrowserTest, AMissingOrBrokenRecordIsToldAndShowsNothingToPrint) {
  clickRow(0);
  ASSERT_TRUE(browser().ToolButton1->isEnabled());
  QFile::remove(forms.folder.file("data/StressTest/PetrovaMaria202.sts"));
  forms.folder.write("data/StressTest/GeorgievStoyan303.sts", QByteArray(700, '\0'));
  for (int row : {1, 2}) {
    // Cleared for each row, so exactly one message is counted per click.
    forms.dialogs.messages.clear();
    clickRow(row);
    ASSERT_EQ(forms.dialogs.messages.size(), 1u) << row;
    EXPECT_TRUE(forms.dialogs.messages[0].text.startsWith("The test cannot be shown")) << row;
    EXPECT_FALSE(browser().ToolButton1->isEnabled());
    EXPECT_EQ(text("Label5"), "-");
    EXPECT_EQ(text("Label25"), "-");
    for (const ChartSeries& series : browser().Chart1->chart().series) EXPECT_TRUE(series.points.empty());
  }
}

// Browsing loads into the browser's own record. The running test's name and its HrTrend[5] must
// keep the values set here.
TEST_F(StressBrowserTest, ABrowsedRecordLeavesTheRunningTestAlone) {
  StressRecord& running = ProgressForm->Stress->State.record;
  running.header.patientName = "Running";
  running.trends.HrTrend[5] = 99;
  clickRow(0);
  EXPECT_EQ(running.header.patientName, "Running");
  EXPECT_EQ(running.trends.HrTrend[5], 99);
}

// "Petr" chooses row 1 silently. A double click empties the field, and a lower-case "g" starts no
// name, so it reports "No record was found". Typing "G%" first finds Georgiev on "G", then reports
// once for "G%", so '%' is matched literally.
TEST_F(StressBrowserTest, TheNameSearchFindsLiteralPrefixesOnly) {
  QLineEdit* search = browser().Edit1;
  QTest::keyClicks(search, "Petr");
  EXPECT_EQ(browser().CurrentRecord(), 1);
  EXPECT_TRUE(forms.dialogs.messages.empty());
  QTest::mouseDClick(search, Qt::LeftButton);
  EXPECT_TRUE(search->text().isEmpty());
  QTest::keyClicks(search, "g");
  EXPECT_EQ(forms.dialogs.messages.size(), 1u);
  EXPECT_EQ(forms.dialogs.messages.back().text, "No record was found");
  search->clear();
  forms.dialogs.messages.clear();
  QTest::keyClicks(search, "G%");  // "G" finds Georgiev; "G%" begins no name
  EXPECT_EQ(browser().CurrentRecord(), 2);
  EXPECT_EQ(forms.dialogs.messages.size(), 1u);
}

// Answering IDNO to ToolButton5 keeps all three rows. IDYES through the DeleteRecord1 action names
// the patient in braces, renumbers the rows to 0 and 1, moves Georgiev to row 1 and removes only
// Petrova's file.
TEST_F(StressBrowserTest, DeletingTheSecondOfThreeRenumbersAndRemovesOneFile) {
  clickRow(1);
  forms.dialogs.messageAnswers = {IDNO};
  browser().ToolButton5->click();
  EXPECT_EQ(numbers(), (QList<int>{0, 1, 2}));
  forms.dialogs.messageAnswers = {IDYES};
  browser().DeleteRecord1->trigger();
  EXPECT_TRUE(forms.dialogs.messages.back().text.contains("{ Petrova Maria }"));
  EXPECT_EQ(numbers(), (QList<int>{0, 1}));
  EXPECT_EQ(browser().DBGrid1->model()->index(1, 1).data().toString(), "Georgiev Stoyan");
  EXPECT_FALSE(forms.folder.exists("data/StressTest/PetrovaMaria202.sts"));
  EXPECT_TRUE(forms.folder.exists("data/StressTest/IvanovIvan101.sts"));
  EXPECT_TRUE(forms.folder.exists("data/StressTest/GeorgievStoyan303.sts"));
}

// The note typed for row 2 must be stored in that row's PatReason when another row is chosen. Row
// 0 keeps a single space, which the memo shows as empty after trimming.
TEST_F(StressBrowserTest, NotesAreKeptWithTheRowTheyWereWrittenFor) {
  clickRow(2);
  browser().DBMemo2->setPlainText("chest pain on effort");
  clickRow(0);
  EXPECT_EQ(browser().DBMemo2->toPlainText().trimmed(), "");
  clickRow(2);
  EXPECT_EQ(browser().DBMemo2->toPlainText(), "chest pain on effort");
  EXPECT_EQ(browser().table()->row(2)->PatReason, "chest pain on effort");
  EXPECT_EQ(browser().table()->row(0)->PatReason, " ");
}

// Without a default printer "Print" opens the print dialog, proposing a PDF of the record's name in
// the working folder: cancelled it prints nothing; "print to file" writes the PDF whole.
TEST_F(StressBrowserTest, WithoutADefaultPrinterPrintOpensThePrintDialog) {
  // With no answer queued, the dialog counts as cancelled: only the PDF name is proposed and
  // nothing is written. With a yes and a file, the one-page summary must hold the name and "Work
  // time: 4:00".
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is set up here: it prints at once";
  clickRow(0);
  browser().ToolButton1->click();
  ASSERT_EQ(forms.dialogs.printerFilesProposed, QStringList{forms.folder.file("IvanovIvan101.pdf")});
  EXPECT_TRUE(forms.dialogs.messages.empty());
  EXPECT_TRUE(forms.dialogs.saveRequests.empty());
  EXPECT_FALSE(forms.folder.exists("IvanovIvan101.pdf"));
  forms.dialogs.printerAnswers = {true};
  forms.dialogs.printToFile = forms.folder.file("summary.pdf");
  browser().ToolButton1->click();
  EXPECT_TRUE(forms.dialogs.messages.empty());
  EXPECT_EQ(zeph::test::PdfPageCount(forms.folder.file("summary.pdf")), 1);
  const QString printed = zeph::test::PdfPageText(forms.folder.file("summary.pdf"), 1);
  EXPECT_TRUE(printed.contains("Ivanov Ivan"));
  EXPECT_TRUE(printed.contains(QRegularExpression("Work time:\\s+4:00\\b"))) << printed.toStdString();
}

// A PDF that cannot be written is told, with its path.
TEST_F(StressBrowserTest, APdfThatCannotBeWrittenIsTold) {
  // The target lies in a folder that does not exist, so the single message must carry the full
  // path.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is set up here: it prints at once";
  clickRow(0);
  forms.dialogs.printerAnswers = {true};
  forms.dialogs.printToFile = forms.folder.file("no-such-folder/summary.pdf");
  browser().ToolButton1->click();
  ASSERT_EQ(forms.dialogs.messages.size(), 1u);
  EXPECT_EQ(forms.dialogs.messages[0].text, "The file cannot be written: " + forms.folder.file("no-such-folder/summary.pdf"));
}

TEST_F(StressBrowserTest, ThePreviewShowsTheSummaryOfTheRowShown) {
  clickRow(1);
  int previews = 0;
  // Replaces the preview with a counter that also checks the page is A4. The summary must then
  // show the row chosen, Petrova Maria.
  browser().RunPreview = [&](QPrinter& printer) {
    ++previews;
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
  };
  browser().ToolButton6->click();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(browser().Summary().text("QRLabel16"), "Petrova Maria");
}

// A stress-test table with another name elsewhere (a hard link) is refused at the start as a
// symbolic link is: the menu stays grey and the message says why.
TEST(StressTableStartUp, ALinkedTableIsRefusedWithItsReason) {
  // The table file elsewhere is filled with 'x', so the last check can see whether the program
  // wrote through the link.
  ProgramFolder elsewhere;
  elsewhere.write("STestDB.db", QByteArray(4096, 'x'));
  ProgramForms forms([&elsewhere](ProgramFolder& folder) {
    // The STDB folder must exist before link() can create an entry in it; link() returns 0 on
    // success.
    QDir().mkpath(folder.file("STDB"));
    ASSERT_EQ(::link(QFile::encodeName(elsewhere.file("STestDB.db")).constData(),
                     QFile::encodeName(folder.file("STDB/STestDB.db")).constData()),
              0);
  });
  QCoreApplication::processEvents();
  // Refused at start-up, the StressTest1 menu stays disabled, and a single message names the
  // linked path.
  EXPECT_FALSE(forms.form().MenuItem("StressTest1")->isEnabled());
  ASSERT_EQ(forms.dialogs.messages.size(), 1u);
  EXPECT_EQ(forms.dialogs.messages[0].text.toStdString(),
            (forms.folder.file("STDB/STestDB.db") + QString::fromUtf8(" е връзка; ZEPH използва само собствените си файлове")).toStdString());
  // The linked file still holds its 4096 'x' bytes, so the refusal left it unchanged.
  EXPECT_EQ(elsewhere.read("STestDB.db"), QByteArray(4096, 'x'));
}
