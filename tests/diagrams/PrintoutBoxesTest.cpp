// The report form's printout boxes follow the open study: the apnoea summary and "BP Trend Diagram"
// of a multi-channel study offer its printouts; opening another study (extraction, the register's
// "Open File", the command line's multi-channel study) or deleting the open one leaves every box
// unticked and disabled, and "BP Histogram" offers "BloodPressure Report" only once it has read a
// blood-pressure file.
#include "ecganalysis/PrintReport.h"
#include "shell/DBPatient.h"
#include "shell/Forms.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "shell/core/StartOptions.h"
#include "support/ImportWindow.h"
#include "synthetic-study/SyntheticStudy.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace zeph::test {
namespace {

constexpr char kCardStudy[] = "data/MIT-BIH 100ID 1.dat";

class PrintoutBoxes : public ::testing::Test {
 protected:
  PrintoutBoxes() {
    f().show();
    window.ExtractRecord100Study();  // a card study in the register
    const synthetic::Study study = synthetic::MakeStudy(synthetic::DefaultScript(1));
    EXPECT_TRUE(synthetic::WriteStudy(window.folder.file("tr6-study"), study));
    EXPECT_TRUE(synthetic::WriteStudy(window.folder.file("tr6-without-bp"), study));
    QFile::remove(window.folder.file("tr6-without-bp/BPR1.dat"));
  }

  TForm1& f() const { return window.form(); }
  std::array<QCheckBox*, 5> boxes() const {
    return {Form6->CheckBox1, Form6->CheckBox2, Form6->CheckBox3, Form6->CheckBox4, Form6->CheckBox5};
  }
  void press(const char* item) {
    QAction* action = f().MenuItem(item);
    ASSERT_NE(action, nullptr) << item;
    ASSERT_TRUE(action->isEnabled()) << item;
    action->trigger();
  }
  // "BP Histogram", pressed whatever the study's menus say of it.
  void pressBpHistogram() {
    QAction* action = f().MenuItem("BPHistogram2");
    ASSERT_NE(action, nullptr);
    action->setEnabled(true);
    action->trigger();
  }
  void openFromCommandLine(const char* folder) {
    const auto command = shell::ParseStartOptions({"zeph", "--multi-channel-study", window.folder.file(folder)});
    ASSERT_TRUE(command.options);
    OpenStartStudy(*command.options);
  }
  // Every box the study offers is ticked on the report form, as the user ticks it.
  void tickEveryOfferedBox() {
    Form6->show();
    for (QCheckBox* box : boxes())
      if (box->isEnabled()) QTest::mouseClick(box, Qt::LeftButton);
    Form6->hide();
  }
  void expectNoPrintoutOffered(const std::string& after) {
    for (QCheckBox* box : boxes()) {
      EXPECT_FALSE(box->isEnabled()) << box->text().toStdString() << " after " << after;
      EXPECT_FALSE(box->isChecked()) << box->text().toStdString() << " after " << after;
    }
  }
  QString notice() const { return MessageForm->isVisible() ? MessageForm->Text() : QString(); }

  ImportWindow window;
};

TEST_F(PrintoutBoxes, OpeningAnotherStudyLeavesNoPrintoutOfTheOneBefore) {
  const struct {
    const char* name;
    std::function<void()> open;
  } openings[] = {
      {"Extract Data File",
       [this] {
         window.dialogs.openAnswers.push_back(window.folder.file(kCardStudy));
         QTest::mouseClick(f().BitBtn5, Qt::LeftButton);
       }},
      {"the register's Open File",
       [this] {
         press("PatientDB1");
         DBForm->DBGrid1->selectRow(0);
         DBForm->OpenFile1->trigger();
         DBForm->hide();
       }},
      {"--multi-channel-study", [this] { openFromCommandLine("tr6-without-bp"); }},
  };
  for (const auto& opening : openings) {
    openFromCommandLine("tr6-study");
    press("APNOEAReportSummary1");
    press("BPTrendDiagram2");
    for (QCheckBox* box : boxes()) ASSERT_TRUE(box->isEnabled()) << box->text().toStdString() << " on the study";
    tickEveryOfferedBox();
    ASSERT_TRUE(Form6->CheckBox5->isChecked());

    opening.open();
    expectNoPrintoutOffered(opening.name);
    // The study now open has no blood-pressure file: "BP Histogram" says so and offers nothing.
    pressBpHistogram();
    EXPECT_EQ(notice(), "BPressure not present in the report!") << opening.name;
    expectNoPrintoutOffered(std::string("BP Histogram after ") + opening.name);
  }
}

// The open study deleted from the register takes its printouts with it.
TEST_F(PrintoutBoxes, DeletingTheOpenStudyLeavesNoPrintout) {
  press("PatientDB1");
  DBForm->DBGrid1->selectRow(0);
  DBForm->OpenFile1->trigger();
  const QByteArray bp = window.folder.read("tr6-study/BPR1.dat");
  window.folder.write("data/watch/BPR1.dat", bp);  // blood pressure beside the card's ECG
  pressBpHistogram();
  ASSERT_TRUE(Form6->CheckBox5->isEnabled()) << "read, the file offers its printout";
  tickEveryOfferedBox();
  ASSERT_TRUE(Form6->CheckBox5->isChecked());

  press("PatientDB1");
  DBForm->DBGrid1->selectRow(0);
  window.dialogs.messageAnswers = {platform::IDYES};
  DBForm->DeleteRecord1->trigger();
  ASSERT_FALSE(window.folder.exists(kCardStudy));
  expectNoPrintoutOffered("Delete Record");
}

}  // namespace
}  // namespace zeph::test
