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

#include <gtest/gtest.h>

#include <algorithm>

// The demo card of the repository walks the whole import: download, patient page, save, extract.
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
  EXPECT_EQ(ProgressForm->Edit1->text(), "MIT-BIH 100");
  ProgressForm->Edit2->setText("01/01/10");
  ProgressForm->Edit3->setText("80");
  ProgressForm->Edit4->setText("175");
  window.dialogs.saveAnswers.push_back(window.folder.file("data/") + ProgressForm->Edit1->text() + "ID 1.dat");
  ProgressForm->BitBtn1Click();
  ASSERT_TRUE(window.dialogs.messages.empty());
  ASSERT_TRUE(window.folder.exists("data/MIT-BIH 100ID 1.dat"));

  window.dialogs.openAnswers.push_back(window.folder.file("data/MIT-BIH 100ID 1.dat"));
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
  EXPECT_EQ(f.PatientName, "MIT-BIH 100");
  EXPECT_EQ(f.StudyFileName, window.folder.file("data/MIT-BIH 100ID 1.dat"));
}

// The saved study is listed in the patient register, and opening its row extracts it without asking
// for the file; the analysis window then analyses it and keeps its counts across closing and reopening.
TEST(ImportMainRoad, SavedStudyOpensFromThePatientRegisterAndIsAnalysed) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  const QString card = QStringLiteral(ZEPH_SOURCE_DIR "/demo/card/ECG1.DAT");
  window.dialogs.openAnswers.push_back(card);
  f.Action1Execute();
  ProgressForm->Edit2->setText("01/01/60");
  ProgressForm->Edit3->setText("80");
  ProgressForm->Edit4->setText("175");
  window.dialogs.saveAnswers.push_back(window.folder.file("data/MIT-BIH 100ID 1.dat"));
  ProgressForm->BitBtn1Click();
  ASSERT_TRUE(window.folder.exists("data/MIT-BIH 100ID 1.dat"));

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
  EXPECT_GT(std::count(f.MarkStream.begin(), f.MarkStream.end(), std::uint8_t{33}), 2000);
  SigAnalyse->close();
  EXPECT_TRUE(window.folder.exists("Archive/MIT-BIH 100ID 1.spl"));
  SigAnalyse->show();
  SigAnalyse->Timer1Timer();
  EXPECT_EQ(f.Analysis.EventRowCount, counts);
}
