// The report form's texts kept with their study: what the reviewer typed for a study comes back when
// that study is opened again (from the register too), and another study starts with empty memos and
// the settings' reviewer.
#include "DemoStudyAnalysis.h"
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/SignalAnalyse.h"
#include "shell/DBPatient.h"
#include "shell/PVNMain.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

struct Texts {
  QString reviewer, conclusion, anamnesis, diagnosis;
  bool operator==(const Texts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Texts& t) {
  return out << "{" << t.reviewer.toStdString() << " | " << t.conclusion.toStdString() << " | "
             << t.anamnesis.toStdString() << " | " << t.diagnosis.toStdString() << "}";
}

// "Arrow", then the analysis window's "Рапорт": the report form's texts as it shows them.
Texts OpenReportForm(TForm1& f) {
  zeph::test::AnalyseWithArrow(f);
  QTest::mouseClick(SigAnalyse->SpeedButton21, Qt::LeftButton);
  EXPECT_TRUE(Form6->isVisible());
  return {Form6->Edit1->text(), Form6->Memo1->toPlainText(), Form6->Memo2->toPlainText(), Form6->Memo3->toPlainText()};
}

void CloseWindows() {
  Form6->close();
  SigAnalyse->close();
}

}  // namespace

TEST(ReportFormTexts, TheTextsTypedForAStudyComeBackWithItAndAnotherStudyStartsEmpty) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  f.ReviewedBy = "Dr. Settings";
  window.ExtractRecord100Study();
  const QString first = window.folder.file("data/MIT-BIH 100ID 1.dat");
  ASSERT_TRUE(QFile::copy(first, window.folder.file("data/Other.dat")));

  EXPECT_EQ(OpenReportForm(f), (Texts{"Dr. Settings", "", "", ""}));
  Form6->Edit1->selectAll();
  QTest::keyClicks(Form6->Edit1, "Dr. Ivanova");
  QTest::keyClicks(Form6->Memo1, "Sinus rhythm, frequent VES.");
  Form6->PageControl1->setCurrentIndex(2);
  QTest::keyClicks(Form6->Memo3, "I49.3");
  CloseWindows();
  EXPECT_TRUE(window.folder.exists("Archive/MIT-BIH 100ID 1.rpt"));

  window.dialogs.openAnswers.push_back(window.folder.file("data/Other.dat"));
  QTest::mouseClick(f.BitBtn5, Qt::LeftButton);  // "Extract Data File"
  EXPECT_EQ(OpenReportForm(f), (Texts{"Dr. Settings", "", "", ""})) << "another study";
  CloseWindows();

  f.MenuItem("PatientDB1")->trigger();  // the first study again, from the register
  DBForm->DBGrid1->selectRow(0);
  DBForm->OpenFile1->trigger();
  const Texts again = OpenReportForm(f);
  EXPECT_EQ(again, (Texts{"Dr. Ivanova", "Sinus rhythm, frequent VES.", "", "I49.3"}));
  // Opened once more while it is shown: the form keeps what it holds, not the settings' reviewer.
  QTest::mouseClick(SigAnalyse->SpeedButton21, Qt::LeftButton);
  EXPECT_EQ(Form6->Edit1->text(), "Dr. Ivanova");
  CloseWindows();
  EXPECT_TRUE(window.dialogs.messages.empty()) << window.messageTexts().join('\n').toStdString();
}
