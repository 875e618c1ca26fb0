#include "DiagramsFixture.h"

#include "diagrams/PrinterJobs.h"
#include "ecganalysis/PrintReport.h"
#include "shell/ScreenMetrics.h"
#include "support/core/PdfFiles.h"
#include "support/core/SmallDisk.h"

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace zeph::test {
namespace {

using zeph::diagrams::PrintoutRequest;
using zeph::diagrams::RecordingPrintJobs;

class AnalysisPrintout : public DiagramsFixture {
 protected:
  AnalysisPrintout() {
    press("APNOEAReportSummary1");
    for (int line : {1, 4}) f().CheckListBox1->item(line)->setCheckState(Qt::Checked);
  }
  // Ticks a printout's box of the report form and presses "SetUp", printing to "<name>-NN.pdf" files;
  // the files written.
  QStringList tickAndSetUp(QCheckBox* box, const QString& name) {
    Form6->show();
    EXPECT_TRUE(box->isVisible()) << box->text().toStdString();
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    forms.dialogs.printerAnswers = {true};
    forms.dialogs.printToFile = forms.folder.file(name + ".pdf");
    QTest::mouseClick(Form6->SpeedButton3, Qt::LeftButton);
    return QDir(forms.folder.path()).entryList({name + "-*.pdf"}, QDir::Files, QDir::Name);
  }
  // The page "Full Apnoea Analysis" printed at 300 dpi on a desktop of `screen` (std::nullopt: the
  // platform's own screen).
  QImage summaryPage(std::optional<zeph::shell::ScreenMetrics> screen) {
    zeph::shell::setScreenMetrics(screen);
    for (int line : {1, 4}) f().CheckListBox1->item(line)->setCheckState(Qt::Unchecked);
    RecordingPrintJobs jobs(300, 2480, 3508);
    PrintoutRequest apnoea;
    apnoea.apnoea = true;
    f().PrintAnalysisPages(jobs, apnoea, QString());
    EXPECT_EQ(jobs.titles(), std::vector<QString>{"Full Apnoea Analysis..."});
    return jobs.jobs().empty() ? QImage() : jobs.jobs().back().page;
  }
  static int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
  }
  static PrintoutRequest everything() {
    PrintoutRequest r;
    r.ecg = r.graphics = r.apnoea = r.so2 = r.bloodPressure = true;
    return r;
  }
};

TEST_F(AnalysisPrintout, EveryGroupPrintsItsJobsInOrder) {
  RecordingPrintJobs jobs(150, 1240, 1754);
  f().PrintAnalysisPages(jobs, everything(), "Dr. Petrova");
  auto titles = jobs.titles();
  ASSERT_GE(titles.size(), 7u);
  const std::vector<QString> head(titles.begin(), titles.begin() + 7);
  EXPECT_EQ(head, (std::vector<QString>{"ECG Analysis...", "Printing Graphics...", "Printing Graphics...",
                                        "Full Apnoea Analysis...", "Saturation Analysis...", "BP Analysis...",
                                        "BP Analysis..."}));
  for (std::size_t k = 7; k < titles.size(); ++k) EXPECT_EQ(titles[k], "BP Analysis...");  // table pages
  EXPECT_TRUE(jobs.jobs()[1].landscape);
  EXPECT_FALSE(jobs.jobs()[4].landscape);
  // The strips leave the lead-in at 1280 for the rest of the run.
  EXPECT_EQ(f().EventLeadIn, 1280);
  EXPECT_EQ(f().PrintingReport, 0);
  EXPECT_TRUE(f().PrintoutNotices.empty());
}

TEST_F(AnalysisPrintout, AnEventNearTheStartPrintsFromItselfAndNoTickedLineGivesTheSummaryOnly) {
  f().EventListStarts[1] = 700;
  RecordingPrintJobs jobs(150, 1240, 1754);
  PrintoutRequest apnoea;
  apnoea.apnoea = true;
  f().CheckListBox1->item(4)->setCheckState(Qt::Unchecked);
  f().PrintAnalysisPages(jobs, apnoea, QString());
  EXPECT_EQ(f().PrintStartSample, 700 + 1280);  // the ECG band from 1280 samples after the first band
  EXPECT_EQ(jobs.titles(), (std::vector<QString>{"Printing Graphics...", "Full Apnoea Analysis..."}));

  f().CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
  RecordingPrintJobs summaryOnly(150, 1240, 1754);
  f().PrintAnalysisPages(summaryOnly, apnoea, QString());
  EXPECT_EQ(summaryOnly.titles(), std::vector<QString>{"Full Apnoea Analysis..."});
}

TEST_F(AnalysisPrintout, SetUpPrintsTheTickedBoxesIntoNumberedPdfFilesAndClearsThem) {
  for (QCheckBox* box : {Form6->CheckBox3, Form6->CheckBox4, Form6->CheckBox5}) {
    box->setEnabled(true);
    box->setChecked(true);
  }
  forms.dialogs.printerAnswers = {true};
  forms.dialogs.printToFile = forms.folder.file("analysis.pdf");
  Form6->SpeedButton3->click();
  const QStringList files = QDir(forms.folder.path()).entryList({"analysis-*.pdf"}, QDir::Files, QDir::Name);
  // Two event strips, the apnoea summary, SO2, and the blood-pressure trend (with its table pages) and histograms.
  EXPECT_GE(files.size(), 6);
  EXPECT_EQ(files.front(), "analysis-01.pdf");
  for (const QString& file : files) EXPECT_GT(QFileInfo(QDir(forms.folder.path()).filePath(file)).size(), 1000);
  for (QCheckBox* box : {Form6->CheckBox1, Form6->CheckBox2, Form6->CheckBox3, Form6->CheckBox4, Form6->CheckBox5}) {
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
  }
  EXPECT_TRUE(forms.dialogs.messages.empty()) << "no file of the set was there to replace";
}

// The printed respiration trend ("Mean Respiration Rate") is smoothed over the page's width in screen
// widths: one screen prints the same summary page at 1x and at 1.5x (its 1920 pixels 1280 of the
// desktop), while a screen of another width prints another curve.
TEST_F(AnalysisPrintout, OneScreenPrintsTheSummaryPageAlikeAtEitherScale) {
  using zeph::shell::ScreenMetrics;
  const QImage at1x = summaryPage(ScreenMetrics{1920, 96, 1});
  EXPECT_EQ(differingPixels(summaryPage(ScreenMetrics{1280, 96, 1.5}), at1x), 0);
  EXPECT_GT(differingPixels(summaryPage(ScreenMetrics{1280, 96, 1}), at1x), 0) << "a narrower screen's curve";
}

// On the 1920 x 1080 screen at the desktop's scale of the run (ctest runs this at 1x and at 1.5x) the
// summary page prints as on that screen at 1x.
TEST_F(AnalysisPrintout, TheSummaryPagePrintsOnThisDesktopAsOnItsScreenAt1x) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen->geometry().size() * screen->devicePixelRatio() != QSize(1920, 1080))
    GTEST_SKIP() << "ctest runs this on 1920 x 1080 screens at 1x and 1.5x";
  const QImage at1x = summaryPage(zeph::shell::ScreenMetrics{1920, 96, 1});
  EXPECT_EQ(differingPixels(summaryPage(std::nullopt), at1x), 0);
}

// The pages' print date names its weekday and month in the interface language.
TEST_F(AnalysisPrintout, ThePrintDateNamesItsMonthInThePagesLanguage) {
  const std::pair<int, const char*> cases[] = {{0, "Разпечатан    : вт май  7 14:09:05 2013"},
                                               {1, "Print Date    : Tue May  7 14:09:05 2013"}};
  for (const auto& [language, printed] : cases) {
    forms.language.set(language);
    RecordingPrintJobs jobs(150, 1240, 1754);
    PrintoutRequest apnoea;
    apnoea.apnoea = true;
    f().PrintAnalysisPages(jobs, apnoea, QString());
    ASSERT_FALSE(jobs.jobs().empty());
    EXPECT_NE(jobs.jobs().back().log.findText(QString::fromUtf8(printed)), nullptr) << printed;
  }
}

// The print dialog asks only about "analysis.pdf", which SetUp never writes: before any numbered file
// of the set is replaced the program asks once, with "No" as the default answer. No leaves every file
// and the ticked boxes as they were.
TEST_F(AnalysisPrintout, SetUpAsksOnceBeforeReplacingAnyNumberedFileOfTheSet) {
  const auto tickAndPrint = [this](int answer) {
    for (QCheckBox* box : {Form6->CheckBox4, Form6->CheckBox5}) {
      box->setEnabled(true);
      box->setChecked(true);
    }
    forms.dialogs.messages.clear();
    forms.dialogs.messageAnswers = {answer};
    forms.dialogs.printerAnswers = {true};
    forms.dialogs.printToFile = forms.folder.file("analysis.pdf");
    Form6->SpeedButton3->click();
  };
  const auto numbered = [this] {
    return QDir(forms.folder.path()).entryList({"analysis-*.pdf"}, QDir::Files, QDir::Name);
  };
  forms.folder.write("analysis.pdf", "the chosen name itself");
  forms.folder.write("analysis-old.pdf", "not of the set");
  forms.folder.write("analysis-01.pdf", "page one of last week");
  forms.folder.write("analysis-03.pdf", "page three of last week");
  forms.language.set(1);

  tickAndPrint(zeph::platform::IDNO);
  ASSERT_EQ(forms.dialogs.messages.size(), 1u);
  EXPECT_EQ(forms.dialogs.messages[0].text, "The pages are written to numbered files in " + forms.folder.path() +
                                                ", where 2 of them already exist: analysis-01.pdf, analysis-03.pdf. "
                                                "Replace them?");
  EXPECT_EQ(forms.dialogs.messages[0].flags & 0xFu, zeph::platform::MB_YESNO);
  EXPECT_TRUE(forms.dialogs.messages[0].flags & zeph::platform::MB_DEFBUTTON2);
  EXPECT_EQ(numbered(), (QStringList{"analysis-01.pdf", "analysis-03.pdf", "analysis-old.pdf"}));
  EXPECT_EQ(forms.folder.read("analysis-01.pdf"), "page one of last week");
  EXPECT_EQ(forms.folder.read("analysis-03.pdf"), "page three of last week");
  EXPECT_TRUE(Form6->CheckBox4->isChecked()) << "the choice stays for another name";

  tickAndPrint(zeph::platform::IDYES);
  EXPECT_EQ(forms.dialogs.messages.size(), 1u) << "one question for the whole set";
  EXPECT_GE(numbered().size(), 4);
  EXPECT_TRUE(forms.folder.read("analysis-01.pdf").startsWith("%PDF"));
  EXPECT_TRUE(forms.folder.read("analysis-03.pdf").startsWith("%PDF"));
  EXPECT_EQ(forms.folder.read("analysis-old.pdf"), "not of the set");
  EXPECT_EQ(forms.folder.read("analysis.pdf"), "the chosen name itself");
  EXPECT_FALSE(Form6->CheckBox4->isChecked());
}

TEST_F(AnalysisPrintout, GraphicsPrintsALandscapePageOfTheOpenWindowsOnlyOutsideTheSummaryView) {
  for (QCheckBox* box : {Form6->CheckBox1, Form6->CheckBox2, Form6->CheckBox3, Form6->CheckBox4})
    EXPECT_TRUE(box->isEnabled()) << "the apnoea summary offers " << box->text().toStdString();
  EXPECT_TRUE(tickAndSetUp(Form6->CheckBox2, "summary-view").isEmpty()) << "not while the summary is shown";
  EXPECT_FALSE(Form6->CheckBox2->isEnabled());

  f().ShowStudyAtRate(32.0f, 1);  // the windows' scales, as the opening of a multi-channel study sets them
  press("APNOEAReportSummary1");
  f().SpeedButton5->setEnabled(true);  // as an extraction leaves it
  QTest::mouseClick(f().SpeedButton5, Qt::LeftButton);  // "Arrange" leaves the summary view
  ASSERT_EQ(f().ViewMode, 0);
  const QStringList files = tickAndSetUp(Form6->CheckBox2, "graphics");
  ASSERT_EQ(files, QStringList{"graphics-01.pdf"});
  const QString pdf = forms.folder.file(files.front());
  EXPECT_EQ(PdfPageCount(pdf), 1);
  const QSizeF page = PdfPageSize(pdf);
  EXPECT_GT(page.width(), page.height()) << "landscape";
  // Below the page header the four windows' strips share the page: a trace in each quarter.
  PdfPagesToPng(pdf, forms.folder.file("graphics"), 100);
  const QImage picture(forms.folder.file("graphics-1.png"));
  ASSERT_FALSE(picture.isNull());
  const int top = picture.height() * 17 / 100, quarter = (picture.height() - top) / 4;
  for (int band = 0; band < 4; ++band) {
    int trace = 0;
    for (int y = top + band * quarter; y < top + (band + 1) * quarter; ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const QColor c = picture.pixelColor(x, y);
        trace += std::max({c.red(), c.green(), c.blue()}) < 80;
      }
    EXPECT_GT(trace, 300) << "strip " << band + 1;
  }
  EXPECT_TRUE(f().PrintoutNotices.empty());
  for (QCheckBox* box : {Form6->CheckBox1, Form6->CheckBox2, Form6->CheckBox3, Form6->CheckBox4, Form6->CheckBox5}) {
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
  }
}

// PDF files that do not fit on the disk: the notice names each of them, and the files of the last
// printout stay as they were; no file is left empty or cut.
TEST_F(AnalysisPrintout, FilesThatDoNotFitAreNamedAndTheEarlierOnesStay) {
  SmallDisk disk(16384);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  const auto printSo2AndBloodPressure = [this] {
    for (QCheckBox* box : {Form6->CheckBox4, Form6->CheckBox5}) {
      box->setEnabled(true);
      box->setChecked(true);
    }
    forms.dialogs.printerAnswers = {true};
    Form6->SpeedButton3->click();
  };
  forms.dialogs.printToFile = disk.file("analysis.pdf");
  printSo2AndBloodPressure();
  const QStringList printed = disk.entries();
  ASSERT_GE(printed.size(), 3) << "the SO2 page, the blood-pressure trend and its histograms";
  std::vector<QByteArray> earlier;
  for (const QString& file : printed) {
    earlier.push_back(disk.read(file));
    ASSERT_GT(earlier.back().size(), 1000) << file.toStdString();
  }

  ASSERT_TRUE(disk.fillLeaving(0));
  forms.dialogs.messageAnswers = {zeph::platform::IDYES};  // the earlier files may be replaced
  printSo2AndBloodPressure();
  const QString told = notice();
  EXPECT_TRUE(told.startsWith(QString::fromUtf8("Печатът не завърши:"))) << told.toStdString();
  for (std::size_t i = 0; i < earlier.size(); ++i) {
    EXPECT_TRUE(told.contains(disk.file(printed[int(i)]) + ": ")) << printed[int(i)].toStdString();
    EXPECT_EQ(disk.read(printed[int(i)]), earlier[i]) << printed[int(i)].toStdString();
  }
  EXPECT_EQ(disk.entries(), printed);
}

}  // namespace
}  // namespace zeph::test
