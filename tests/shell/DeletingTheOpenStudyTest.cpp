// "Delete Record" on the study that is open: the study closes first, nothing of it is written again
// (not when its windows close, not at the program's close), and the main window is as at start.
// Deleting another study leaves the open one as it is.
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/SignalAnalyse.h"
#include "shell/DBPatient.h"
#include "shell/PVNMain.h"
#include "shell/core/ExitNote.h"
#include "shell/core/PatientRegisterFixture.h"
#include "support/ImportWindow.h"
#include "viewer/GraphicSelect.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <string>

using zeph::platform::IDYES;

namespace {

constexpr char kRecord100[] = "MIT-BIH 100ID 1";

// Every menu item and tool-bar button of the main window, enabled or not.
std::map<std::string, bool> EnabledControls(TForm1& f) {
  std::map<std::string, bool> enabled;
  for (const QAction* item : f.menuBar()->findChildren<QAction*>()) {
    if (!item->objectName().isEmpty()) enabled["menu " + item->objectName().toStdString()] = item->isEnabled();
  }
  for (const QAbstractButton* button : f.Client->findChildren<QAbstractButton*>()) {
    if (!button->objectName().isEmpty()) enabled["button " + button->objectName().toStdString()] = button->isEnabled();
  }
  return enabled;
}

// The channel files left in data/watch.
QStringList WatchFiles(const zeph::test::ProgramFolder& folder) {
  return QDir(folder.file("data/watch")).entryList({"*.dat", "*.DAT"}, QDir::Files);
}

struct DeletingTheOpenStudy : ::testing::Test {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();

  // "Arrow" analyses the extracted study; the analysis window's "Report" shows the report form, in
  // whose conclusion `conclusion` is typed.
  void AnalyseAndType(const QString& conclusion) {
    QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
    ASSERT_TRUE(SigAnalyse->isVisible());
    SigAnalyse->Timer1Timer();
    ASSERT_TRUE(f.Analysis.RecordLoaded);
    QTest::mouseClick(SigAnalyse->SpeedButton21, Qt::LeftButton);
    ASSERT_TRUE(Form6->isVisible());
    QTest::keyClicks(Form6->Memo1, conclusion);
  }
  // "Delete Record" on the register's row `row`, answered "Yes".
  void DeleteRow(int row) {
    f.MenuItem("PatientDB1")->trigger();
    DBForm->DBGrid1->selectRow(row);
    window.dialogs.messageAnswers = {IDYES};
    DBForm->DeleteRecord1->trigger();
    ASSERT_TRUE(window.dialogs.messageAnswers.empty()) << "the question was asked";
  }
  void ExtractWithTheDialog(const QString& file) {
    window.dialogs.openAnswers.push_back(window.folder.file("data/" + file));
    QTest::mouseClick(f.BitBtn5, Qt::LeftButton);  // "Extract Data File"
    ASSERT_EQ(WatchFiles(window.folder), (QStringList{"ECG11.dat", "ECG21.dat"}));
  }
  // Every window closed, then the main window: the program's exit path.
  void CloseEverything() {
    for (QWidget* other : QApplication::topLevelWidgets())
      if (other != &f && other->isVisible()) other->close();
    f.MenuItem("Exit1")->trigger();
  }
  bool Archived(const QString& study, const char* extension) const {
    return window.folder.exists("Archive/" + study + extension);
  }
};

// Opened from the register (named by its bare file name), analysed, texts typed: the deletion closes
// every window of it and clears data/watch; neither its windows' close nor the program's writes its
// analysis file or report texts again, and the main window is left as it started.
TEST_F(DeletingTheOpenStudy, ClosesItAndNothingOfItIsWrittenAgain) {
  const std::map<std::string, bool> atStart = EnabledControls(f);
  const std::string startMessage = f.Panel1->text().toStdString();
  window.ExtractRecord100Study();
  f.MenuItem("PatientDB1")->trigger();
  DBForm->DBGrid1->selectRow(0);
  DBForm->OpenFile1->trigger();
  ASSERT_EQ(f.StudyFileName, QString(kRecord100) + ".dat");
  window.dialogs.openAnswers = {window.folder.file("data/watch/ECG11.dat")};
  f.BitBtn1->click();
  GSelect->SpeedButton1->click();  // one graphic
  ASSERT_EQ(f.GrOpen[1], 1);
  AnalyseAndType("Sinus rhythm.");
  window.dialogs.messages.clear();

  DeleteRow(0);
  EXPECT_EQ(window.dialogs.messages.size(), 1u) << window.messageTexts().join('\n').toStdString();
  EXPECT_FALSE(window.folder.exists(QString("data/") + kRecord100 + ".dat"));
  EXPECT_FALSE(SigAnalyse->isVisible());
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_EQ(f.GrOpen[1], 0) << "GR1 closed";
  EXPECT_FALSE(f.Analysis.RecordLoaded) << "the analysis in memory goes with the study";
  EXPECT_TRUE(WatchFiles(window.folder).isEmpty()) << WatchFiles(window.folder).join(' ').toStdString();
  EXPECT_EQ(f.StudyFileName.toStdString(), "");
  EXPECT_EQ(f.Panel1->text().toStdString(), startMessage);
  EXPECT_EQ(EnabledControls(f), atStart) << "menus and tools as with no study";
  EXPECT_FALSE(Archived(kRecord100, ".spl"));
  EXPECT_FALSE(Archived(kRecord100, ".rpt"));

  CloseEverything();
  EXPECT_FALSE(Archived(kRecord100, ".spl")) << "written again at the close";
  EXPECT_FALSE(Archived(kRecord100, ".rpt")) << "written again at the close";
  EXPECT_FALSE(zeph::shell::takeExitNote(window.folder.path()).join('\n').contains(kRecord100));
}

// Texts typed for a study that could not be written are kept for it and tried again at the close;
// once the study is deleted they are neither written nor listed in the note for the next start. The
// open study, another one, keeps its windows, its channels and its texts, and they are written.
TEST_F(DeletingTheOpenStudy, AnotherStudyStaysOpenAndTheDeletedOnesKeptTextsAreDropped) {
  window.ExtractRecord100Study();
  ASSERT_TRUE(QFile::copy(window.folder.file(QString("data/") + kRecord100 + ".dat"), window.folder.file("data/Other.dat")));
  ASSERT_TRUE(f.PatientTable->addStudy(zeph::test::PatientRow("Other Patient", "2", "Other.dat")));
  ExtractWithTheDialog("Other.dat");
  AnalyseAndType("Other study: atrial fibrillation.");
  // A folder where its texts file would go: the texts cannot be written and stay kept for it.
  ASSERT_TRUE(QDir().mkpath(window.folder.file("Archive/Other.rpt")));
  Form6->close();
  ASSERT_TRUE(window.messageTexts().join('\n').contains("The report texts cannot be written: "))
      << window.messageTexts().join('\n').toStdString();
  SigAnalyse->close();

  ExtractWithTheDialog(QString(kRecord100) + ".dat");
  AnalyseAndType("Record 100: sinus rhythm.");
  const QString patient = f.Panel1->text();
  DeleteRow(1);
  EXPECT_FALSE(window.folder.exists("data/Other.dat"));
  EXPECT_FALSE(Archived("Other", ".spl"));
  EXPECT_TRUE(SigAnalyse->isVisible());
  EXPECT_TRUE(Form6->isVisible());
  EXPECT_EQ(Form6->Memo1->toPlainText(), "Record 100: sinus rhythm.");
  EXPECT_TRUE(f.Analysis.RecordLoaded);
  EXPECT_EQ(WatchFiles(window.folder), (QStringList{"ECG11.dat", "ECG21.dat"}));
  EXPECT_EQ(f.Panel1->text().toStdString(), patient.toStdString());
  EXPECT_EQ(f.StudyFileName.toStdString(), window.folder.file(QString("data/") + kRecord100 + ".dat").toStdString());

  window.dialogs.messages.clear();
  CloseEverything();
  EXPECT_TRUE(Archived(kRecord100, ".spl"));
  EXPECT_TRUE(Archived(kRecord100, ".rpt"));
  EXPECT_FALSE(Archived("Other", ".spl"));
  const QString note = zeph::shell::takeExitNote(window.folder.path()).join('\n');
  EXPECT_FALSE(note.contains("Other")) << note.toStdString();
}

}  // namespace
