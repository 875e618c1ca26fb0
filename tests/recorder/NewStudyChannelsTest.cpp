// One study at a time in data/watch: whichever way a study is opened (the extraction, the register's
// "Open File", the command line's multi-channel study), the channel files of the study before it go,
// so that no menu, window or diagram shows them under the new patient; the user's own files stay.
#include "online/ShowProgress.h"
#include "shell/DBPatient.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"
#include "synthetic-study/SyntheticStudy.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace zeph::test {
namespace {

const QStringList kGeneratedChannels{"AFL1.dat", "BPR1.dat", "BRT1.dat", "ECG11.dat", "SAT1.dat"};
const QStringList kEcgChannels{"ECG11.dat", "ECG21.dat"};
const QString kUserFile = "my notes.txt";  // a file of the user's own in data/watch

class NewStudyChannels : public ::testing::Test {
 protected:
  NewStudyChannels() {
    EXPECT_TRUE(synthetic::WriteStudy(window.folder.file("tr6-study"), synthetic::MakeStudy(synthetic::DefaultScript(1))));
    window.folder.write("data/watch/" + kUserFile, "kept");
  }

  TForm1& f() { return window.form(); }
  // The generated study, opened as `zeph --multi-channel-study tr6-study` opens it.
  void openGeneratedStudy() {
    const auto command = shell::ParseStartOptions({"zeph", "--multi-channel-study", window.folder.file("tr6-study")});
    ASSERT_TRUE(command.options);
    OpenStartStudy(*command.options);
  }
  // The demo card downloaded (File → "Download from SMC") and its patient page saved.
  void downloadDemoCard() {
    window.dialogs.openAnswers.push_back(QStringLiteral(ZEPH_SOURCE_DIR "/demo/card/ECG1.DAT"));
    f().MenuItem("DowloadfromSmartMediaCard1")->trigger();
    ASSERT_TRUE(ProgressForm->isVisible());
    ProgressForm->Edit2->setText("01/01/60");
    ProgressForm->Edit3->setText("80");
    ProgressForm->Edit4->setText("175");
    window.dialogs.saveAnswers.push_back(window.folder.file("data/MIT-BIH 119ID 1.dat"));
    ProgressForm->BitBtn1->click();
    ASSERT_TRUE(window.folder.exists("data/MIT-BIH 119ID 1.dat"));
  }
  void pressExtract() {
    window.dialogs.openAnswers.push_back(window.folder.file("data/MIT-BIH 119ID 1.dat"));
    f().BitBtn5->click();
  }
  void openFromRegister() {
    f().MenuItem("PatientDB1")->trigger();
    ASSERT_TRUE(DBForm->isVisible());
    DBForm->DBGrid1->selectRow(0);
    DBForm->OpenFile1->trigger();
  }
  // The files of data/watch, in name order.
  QString watch() const {
    return QDir(window.folder.file("data/watch")).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(", ");
  }
  static QString with(QStringList files, const QString& more) {
    files << more;
    files.sort();
    return files.join(", ");
  }
  bool enabled(const char* item) { return f().MenuItem(item)->isEnabled(); }
  // The ECG study's menus: ECG Holter on, the apnoea and blood-pressure menus off.
  void expectEcgMenus() {
    EXPECT_TRUE(enabled("ECGHolterAnalysis1"));
    EXPECT_FALSE(enabled("Analysis1")) << "Sleep Apnoea Holter";
    EXPECT_FALSE(enabled("BPHolter1")) << "BP Holter";
    EXPECT_FALSE(enabled("APNOEAReportSummary1"));
  }

  ImportWindow window;
};

TEST_F(NewStudyChannels, ADemoCardExtractedAfterAMultiChannelStudyLeavesOnlyItsEcgChannels) {
  openGeneratedStudy();
  ASSERT_EQ(watch(), with(kGeneratedChannels, kUserFile));
  ASSERT_TRUE(enabled("BPHolter1"));
  ASSERT_TRUE(enabled("Analysis1"));

  downloadDemoCard();
  pressExtract();
  EXPECT_EQ(window.messageTexts(), QStringList{});
  EXPECT_EQ(watch(), with(kEcgChannels, kUserFile));
  EXPECT_EQ(f().PatientName, "MIT-BIH 119");
  expectEcgMenus();
}

TEST_F(NewStudyChannels, TheRegistersOpenFileAndTheCommandLineEachLeaveOnlyTheirStudysChannels) {
  downloadDemoCard();
  pressExtract();
  ASSERT_EQ(watch(), with(kEcgChannels, kUserFile));

  openGeneratedStudy();
  EXPECT_EQ(watch(), with(kGeneratedChannels, kUserFile)) << "the ECG study's second channel is gone";
  EXPECT_TRUE(enabled("BPHolter1"));

  openFromRegister();
  EXPECT_EQ(window.messageTexts(), QStringList{});
  EXPECT_EQ(watch(), with(kEcgChannels, kUserFile));
  expectEcgMenus();
}

// An extraction that cannot write its channels (a folder stands where ECG21.dat goes) has already
// cleared the study before it: no menu offers the channels that are gone.
TEST_F(NewStudyChannels, AnExtractionThatFailsLeavesNoMenuOfTheChannelsItCleared) {
  openGeneratedStudy();
  ASSERT_TRUE(QDir().mkpath(window.folder.file("data/watch/ECG21.dat")));
  downloadDemoCard();
  pressExtract();
  ASSERT_EQ(window.dialogs.errors.size(), 1u);
  EXPECT_TRUE(window.dialogs.errors[0].contains("ECG21.dat")) << window.dialogs.errors[0].toStdString();
  EXPECT_EQ(watch(), kUserFile);
  EXPECT_FALSE(enabled("Analysis1"));
  EXPECT_FALSE(enabled("BPHolter1"));
  EXPECT_FALSE(enabled("APNOEAReportSummary1"));
}

}  // namespace
}  // namespace zeph::test
