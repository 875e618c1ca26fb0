#include "DiagramsFixture.h"

#include "diagrams/PrinterJobs.h"
#include "ecganalysis/PrintReport.h"
#include "support/core/SmallDisk.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPrinter>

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
