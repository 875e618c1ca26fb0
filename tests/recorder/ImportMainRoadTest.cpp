#include "ecganalysis/SignalAnalyse.h"
#include "online/ShowProgress.h"
#include "shell/DBPatient.h"
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QFileInfo>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

// The demo card of the repository walks the whole import: download, patient page, save, extract; the
// channel files carry record 119 as the tests' own copy of it holds it.
TEST(ImportMainRoad, DemoCardEndsAsTwoChannelFiles) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  const QString card = QStringLiteral(ZEPH_SOURCE_DIR "/demo/card/ECG1.DAT");
  QFile demo(card);
  ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
  const QByteArray cardBytes = demo.readAll();

  window.dialogs.openAnswers.push_back(card);
  f.Action1Execute();
  ASSERT_TRUE(ProgressForm->isVisible());
  EXPECT_EQ(ProgressForm->Edit1->text(), "MIT-BIH 119");
  ProgressForm->Edit2->setText("01/01/10");
  ProgressForm->Edit3->setText("80");
  ProgressForm->Edit4->setText("175");
  window.dialogs.saveAnswers.push_back(window.folder.file("data/") + ProgressForm->Edit1->text() + "ID 1.dat");
  ProgressForm->BitBtn1Click();
  ASSERT_TRUE(window.dialogs.messages.empty());
  ASSERT_TRUE(window.folder.exists("data/MIT-BIH 119ID 1.dat"));

  window.dialogs.openAnswers.push_back(window.folder.file("data/MIT-BIH 119ID 1.dat"));
  f.BitBtn5Click();
  const QByteArray first = window.folder.read("data/watch/ECG11.dat");
  const QByteArray second = window.folder.read("data/watch/ECG21.dat");
  const qsizetype pairs = (cardBytes.size() - 512) / 2;
  ASSERT_EQ(first.size(), 8 + pairs);
  ASSERT_EQ(second.size(), 8 + pairs);
  EXPECT_EQ(first.left(8), QByteArray("E\0\x0E\x0C\x09\x1E\x56N", 8));
  for (qsizetype i : {qsizetype(0), pairs / 2, pairs - 1}) {
    EXPECT_EQ(first[8 + i], cardBytes[512 + 2 * i]);
    EXPECT_EQ(second[8 + i], cardBytes[512 + 2 * i + 1]);
  }
  for (const auto& [extracted, name] : {std::pair{first, "ECG11.dat"}, std::pair{second, "ECG21.dat"}}) {
    QFile record(QStringLiteral(ZEPH_SOURCE_DIR "/tests/data/mitdb119/") + name);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_TRUE(extracted.mid(8) == record.readAll().mid(8, pairs)) << name << " is not record 119's";
  }
  EXPECT_EQ(f.PatientName, "MIT-BIH 119");
  EXPECT_EQ(f.StudyFileName, window.folder.file("data/MIT-BIH 119ID 1.dat"));
}

// The saved study is listed in the patient register, and opening its row extracts it without asking
// for the file; the analysis window then analyses it, finds the card's ventricular beats (443 in the
// reference beats of its 29 min 50 s) as VES, and keeps its counts across closing and reopening.
// Deleting the row then takes the analysis with the study.
TEST(ImportMainRoad, SavedStudyOpensFromThePatientRegisterIsAnalysedAndGoesWithItsAnalysis) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  const QString card = QStringLiteral(ZEPH_SOURCE_DIR "/demo/card/ECG1.DAT");
  window.dialogs.openAnswers.push_back(card);
  f.Action1Execute();
  ProgressForm->Edit2->setText("01/01/60");
  ProgressForm->Edit3->setText("80");
  ProgressForm->Edit4->setText("175");
  window.dialogs.saveAnswers.push_back(window.folder.file("data/MIT-BIH 119ID 1.dat"));
  ProgressForm->BitBtn1Click();
  ASSERT_TRUE(window.folder.exists("data/MIT-BIH 119ID 1.dat"));

  f.PatientDB1Click();
  ASSERT_TRUE(DBForm->isVisible());
  ASSERT_EQ(DBForm->DBGrid1->model()->rowCount(), 1);
  DBForm->DBGrid1->selectRow(0);
  window.dialogs.openAnswers.clear();
  DBForm->OpenFile1->trigger();
  EXPECT_TRUE(window.dialogs.openRequests.size() == 1) << "only the card was asked for";
  EXPECT_EQ(window.folder.read("data/watch/ECG11.dat").size(), 8 + (QFile(card).size() - 512) / 2);
  EXPECT_EQ(f.AskForStudyFile, 1);

  f.EventLimits.SveLimit.value = 65;
  SigAnalyse->show();
  SigAnalyse->Timer1Timer();
  ASSERT_TRUE(f.Analysis.RecordLoaded);
  const auto counts = f.Analysis.EventRowCount;
  const auto ves = std::count(f.MarkStream.begin(), f.MarkStream.end(), std::uint8_t{67});
  EXPECT_GE(ves, 430);
  EXPECT_LE(ves, 443);
  EXPECT_EQ(counts[12], ves) << "the VES row counts them";
  EXPECT_GT(std::count(f.MarkStream.begin(), f.MarkStream.end(), std::uint8_t{33}), 1500);
  SigAnalyse->close();
  EXPECT_TRUE(window.folder.exists("Archive/MIT-BIH 119ID 1.spl"));
  SigAnalyse->show();
  SigAnalyse->Timer1Timer();
  EXPECT_EQ(f.Analysis.EventRowCount, counts);
  SigAnalyse->close();

  f.MenuItem("PatientDB1")->trigger();
  DBForm->DBGrid1->selectRow(0);
  window.dialogs.messageAnswers.push_back(zeph::platform::IDYES);
  DBForm->DeleteRecord1->trigger();
  EXPECT_EQ(DBForm->DBGrid1->model()->rowCount(), 0);
  EXPECT_FALSE(window.folder.exists("data/MIT-BIH 119ID 1.dat"));
  EXPECT_FALSE(window.folder.exists("Archive/MIT-BIH 119ID 1.spl")) << "a later study of that name starts unanalysed";
}

// A study saved under a name that begins with ':' (which Qt would read as a resource path) opens
// from the register and goes with its row.
TEST(ImportMainRoad, AStudyNamedWithALeadingColonOpensAndIsDeletedFromTheRegister) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  window.dialogs.openAnswers.push_back(QStringLiteral(ZEPH_SOURCE_DIR "/demo/card/ECG1.DAT"));
  f.MenuItem("DowloadfromSmartMediaCard1")->trigger();
  ProgressForm->Edit1->setText(":Smith");
  ProgressForm->Edit2->setText("01/01/60");
  ProgressForm->Edit3->setText("80");
  ProgressForm->Edit4->setText("175");
  window.dialogs.saveAnswers.push_back(window.folder.file("data/:Smith.dat"));  // the name the user typed
  ProgressForm->BitBtn1->click();
  ASSERT_EQ(window.dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(window.dialogs.saveRequests[0].fileName, "SmithID 1.dat") << "the proposal never starts with ':'";
  ASSERT_TRUE(window.folder.exists("data/:Smith.dat"));

  f.MenuItem("PatientDB1")->trigger();
  ASSERT_EQ(DBForm->DBGrid1->model()->rowCount(), 1);
  DBForm->DBGrid1->selectRow(0);
  DBForm->OpenFile1->trigger();
  EXPECT_EQ(window.messageTexts(), QStringList{});
  EXPECT_TRUE(window.folder.exists("data/watch/ECG11.dat"));

  f.MenuItem("PatientDB1")->trigger();
  DBForm->DBGrid1->selectRow(0);
  for (const char* kept : {"Archive/:Smith.spl", "Archive/:Smith.rpt"}) window.folder.write(kept, "worked out");
  window.dialogs.messageAnswers.push_back(zeph::platform::IDYES);
  DBForm->DeleteRecord1->trigger();
  EXPECT_EQ(DBForm->DBGrid1->model()->rowCount(), 0);
  EXPECT_FALSE(window.folder.exists("data/:Smith.dat")) << "the study goes with its row";
  EXPECT_FALSE(window.folder.exists("Archive/:Smith.spl"));
  EXPECT_FALSE(window.folder.exists("Archive/:Smith.rpt"));
}
