#include "online/ShowProgress.h"
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"

#include <QFileInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

// The demo card of the repository walks the whole import: download, patient page, save, extract.
TEST(ImportMainRoad, DemoCardEndsAsTwoChannelFiles) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  const QString card = QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath("../../demo/card/ECG1.DAT");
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
