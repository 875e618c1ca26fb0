// The card copy and the study save on a disk that fills up: the user is told, nothing short is left
// in place, and what was there before stays.
#include "online/ShowProgress.h"
#include "recorder/core/CardFixtures.h"
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"
#include "support/core/SmallDisk.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using zeph::test::CardFile;
using zeph::test::SmallDisk;

namespace {

// A layout-B card whose record is `blocks` blocks of 16 KiB.
void writeCard(const QString& path, int blocks) {
  CardFile card(path);
  for (int b = 0; b < blocks; ++b) card.fillBlock(b, 3);
  zeph::recorder::CardPatient patient;
  patient.startTimeSet = true;
  patient.name = "Smith";
  QByteArray header = CardFile::patientHeader(patient);
  header[120] = static_cast<char>(blocks);
  card.put(0, header);
}

}  // namespace

TEST(ImportOnAFullDisk, ACardCopyThatDoesNotFitIsReportedAndNotKept) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  SmallDisk data(48, window.folder.file("data"));
  if (!data.mounted()) GTEST_SKIP() << data.skipReason().toStdString();
  QDir().mkpath(window.folder.file("card"));
  writeCard(window.folder.file("card/ECG1.DAT"), 4);  // 64 KiB
  f.PatientCounter = 41;
  window.dialogs.openAnswers.push_back(window.folder.file("card/ECG1.DAT"));
  f.MenuItem("DowloadfromSmartMediaCard1")->trigger();

  ASSERT_EQ(window.dialogs.errors.size(), 1);
  EXPECT_EQ(window.dialogs.errors[0], "Cannot write file \"" + data.file("VK17.dat") + "\": no space left on the disk");
  EXPECT_EQ(data.entries(), QStringList{}) << "no short card copy is left";
  EXPECT_FALSE(ProgressForm->isVisible()) << "the patient page does not open";
  EXPECT_EQ(f.PatientCounter, 41);
}

TEST(ImportOnAFullDisk, AStudyThatCannotBeSavedKeepsThePreviousFileAndTheCardCopy) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  QDir().mkpath(window.folder.file("card"));
  writeCard(window.folder.file("card/ECG1.DAT"), 2);
  window.dialogs.openAnswers.push_back(window.folder.file("card/ECG1.DAT"));
  f.MenuItem("DowloadfromSmartMediaCard1")->trigger();
  ASSERT_TRUE(ProgressForm->isVisible());
  const QByteArray cardCopy = window.folder.read("data/VK17.dat");

  SmallDisk studies(64);
  if (!studies.mounted()) GTEST_SKIP() << studies.skipReason().toStdString();
  const QByteArray previous(5000, '\x5A');
  window.folder.write("previous.dat", previous);
  ASSERT_TRUE(QFile::copy(window.folder.file("previous.dat"), studies.file("Smith.dat")));
  ASSERT_TRUE(studies.fillLeaving(4096));
  ProgressForm->Edit2->setText("01/01/60");
  ProgressForm->Edit3->setText("80");
  ProgressForm->Edit4->setText("175");
  window.dialogs.saveAnswers.push_back(studies.file("Smith.dat"));
  ProgressForm->BitBtn1->click();

  EXPECT_EQ(window.messageTexts(),
            QStringList{"The study file cannot be written: " + studies.file("Smith.dat") + ": no space left on the disk"});
  QFile kept(studies.file("Smith.dat"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), previous);
  EXPECT_EQ(studies.entries(), QStringList{"Smith.dat"});
  EXPECT_EQ(window.folder.read("data/VK17.dat"), cardCopy) << "the only copy of the download stays";
}
