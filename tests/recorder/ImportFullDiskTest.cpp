// The card copy and the study save on a disk that fills up: the user is told, nothing short is left
// in place, and what was there before stays.
#include "online/ShowProgress.h"
#include "recorder/core/CardFixtures.h"
#include "shell/MessageBox.h"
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
  // Each record block is filled first; the patient header is then put at offset 0.
  CardFile card(path);
  for (int b = 0; b < blocks; ++b) card.fillBlock(b, 3);
  zeph::recorder::CardPatient patient;
  patient.startTimeSet = true;
  patient.name = "Smith";
  QByteArray header = CardFile::patientHeader(patient);
  // Byte 120 of the header carries the block count, so writeCard(path, 4) declares 4 × 16 KiB = 64
  // KiB. The cast keeps only the low 8 bits, so counts above 255 do not survive.
  header[120] = static_cast<char>(blocks);
  card.put(0, header);
}

}  // namespace

TEST(ImportOnAFullDisk, ACardCopyThatDoesNotFitIsReportedAndNotKept) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  // The data folder sits on a small disk that cannot hold the 64 KiB card copy written below.
  SmallDisk data(48, window.folder.file("data"));
  // Mounting can fail on the test machine; the test is then skipped with the disk's own reason.
  if (!data.mounted()) GTEST_SKIP() << data.skipReason().toStdString();
  QDir().mkpath(window.folder.file("card"));
  writeCard(window.folder.file("card/ECG1.DAT"), 4);  // 64 KiB
  // Set to 41 so the last check shows that the failed download did not use up a patient number.
  f.PatientCounter = 41;
  window.dialogs.openAnswers.push_back(window.folder.file("card/ECG1.DAT"));
  f.MenuItem("DowloadfromSmartMediaCard1")->trigger();

  ASSERT_EQ(window.dialogs.errors.size(), 1);
  // The card copy goes to data/VK17.dat, so the error names that path on the small disk.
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
  // The first download runs on the ordinary folder so the card copy exists; its bytes are kept to
  // prove the failed save leaves them alone.
  ASSERT_TRUE(ProgressForm->isVisible());
  const QByteArray cardCopy = window.folder.read("data/VK17.dat");

  SmallDisk studies(64);
  if (!studies.mounted()) GTEST_SKIP() << studies.skipReason().toStdString();
  // 5000 bytes stand for an earlier study that must survive the failed overwrite.
  const QByteArray previous(5000, '\x5A');
  window.folder.write("previous.dat", previous);
  ASSERT_TRUE(QFile::copy(window.folder.file("previous.dat"), studies.file("Smith.dat")));
  // 4096 free bytes are fewer than the new study needs: a 150-byte header plus a card copy of two
  // 16 KiB blocks.
  ASSERT_TRUE(studies.fillLeaving(4096));
  ProgressForm->Edit2->setText("01/01/60");
  ProgressForm->Edit3->setText("80");
  ProgressForm->Edit4->setText("175");
  // The save dialog answers with the existing file, so the save is an overwrite of Smith.dat.
  window.dialogs.saveAnswers.push_back(studies.file("Smith.dat"));
  ProgressForm->BitBtn1->click();

  EXPECT_EQ(window.messageTexts(),
            QStringList{"The study file cannot be written: " + studies.file("Smith.dat") + ": no space left on the disk"});
  QFile kept(studies.file("Smith.dat"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), previous);
  // Only Smith.dat remains: no partly written or temporary file is left beside it.
  EXPECT_EQ(studies.entries(), QStringList{"Smith.dat"});
  EXPECT_EQ(window.folder.read("data/VK17.dat"), cardCopy) << "the only copy of the download stays";
}

// The register's row cannot be written (PatDB on a full disk): the study file, written whole, stays
// and the message says where; the ID number is given again, so the next download of the study is
// saved over that file and gets its row there, leaving no second file.
TEST(ImportOnAFullDisk, AStudyWhoseRegisterRowFailsIsKeptAndSavedOverOnTheNextAttempt) {
  // Language 1 gives the English texts and 0 the Bulgarian ones; %1 in `kept` is filled with the
  // study path.
  struct Case {
    int language;
    QString registerFailure, kept;
  } cases[] = {
      {1, "Error Operating Patient Table: no space left on the disk",
       "The study file was kept: %1. It has no row in the patient table. Free some disk space and download the study "
       "again with ID number 42: it is saved over this file."},
      {0, QString::fromUtf8("Грешка при работа с таблицата на пациентите: няма свободно място на диска"),
       QString::fromUtf8("Файлът на изследването е запазен: %1. В таблицата на пациентите няма ред за него. "
                         "Освободете място на диска и свалете изследването отново с номер 42: то ще бъде записано "
                         "върху този файл.")},
  };
  for (const Case& c : cases) {
    zeph::test::ImportWindow window;
    TForm1& f = window.form();
    window.language.set(c.language);
    QDir().mkpath(window.folder.file("PatDB"));
    // Only PatDB is on the small disk, so the register fills up while the data folder keeps its
    // room.
    SmallDisk patDb(128, window.folder.file("PatDB"));
    if (!patDb.mounted()) GTEST_SKIP() << patDb.skipReason().toStdString();
    // The table is opened before the disk is filled; an empty string means it opened.
    ASSERT_EQ(f.OpenPatientTable(), QString());
    QDir().mkpath(window.folder.file("card"));
    writeCard(window.folder.file("card/ECG1.DAT"), 2);
    // With the counter at 41 the download proposes ID 42, the number both messages give.
    f.PatientCounter = 41;
    const QString study = window.folder.file("data/SmithID 42.dat");
    // The whole download and save is one lambda so the second attempt repeats it exactly once room
    // is made.
    const auto downloadAndSave = [&] {
      window.dialogs.openAnswers.push_back(window.folder.file("card/ECG1.DAT"));
      f.MenuItem("DowloadfromSmartMediaCard1")->trigger();
      ProgressForm->Edit2->setText("01/01/60");
      ProgressForm->Edit3->setText("80");
      ProgressForm->Edit4->setText("175");
      window.dialogs.saveAnswers.push_back(study);
      ProgressForm->BitBtn1->click();
    };
    ASSERT_TRUE(patDb.fillLeaving(0));
    downloadAndSave();

    ASSERT_EQ(window.messageTexts().size(), 1);
    const QString text = window.messageTexts()[0];
    EXPECT_TRUE(text.startsWith(c.registerFailure)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(c.kept.arg(study))) << text.toStdString();
    // The study file is written whole and is the only file in data; the card copy is gone.
    EXPECT_EQ(QDir(window.folder.file("data")).entryList(QDir::Files), QStringList{"SmithID 42.dat"});
    EXPECT_EQ(f.PatientCounter, 41);
    // Config.TXT still stores 41, so a restart proposes 42 again.
    EXPECT_TRUE(window.folder.read("Config.TXT").contains("ID Patient Number=41")) << "a restart gives 42 again";

    patDb.makeRoom();
    // Cleared so that the second attempt's messages are checked alone.
    window.dialogs.messages.clear();
    downloadAndSave();
    EXPECT_EQ(window.messageTexts(), QStringList{});
    ASSERT_EQ(window.dialogs.saveRequests.size(), 2u);
    // The second save proposes the same name, so it lands over the kept file instead of making a
    // second one.
    EXPECT_EQ(window.dialogs.saveRequests[1].fileName, "SmithID 42.dat");
    EXPECT_EQ(QDir(window.folder.file("data")).entryList(QDir::Files), QStringList{"SmithID 42.dat"});
    ASSERT_EQ(f.PatientTable->rowCount(), 1);
    EXPECT_EQ(f.PatientTable->record(0)->PatFile, "SmithID 42.dat");
    // Only once the row is written does the counter move to 42.
    EXPECT_EQ(f.PatientCounter, 42);
  }
}

// "Extract Data File" on a study whose disk cannot hold it converted beside the file as it was: the
// notice says how much room it needs and has, in either language, and nothing is written (no channel
// file, no kept image); with the room, it extracts.
TEST(ImportOnAFullDisk, AStudyItsDiskCannotConvertIsRefusedBeforeAnythingIsWritten) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  SmallDisk data(256, window.folder.file("data"));
  if (!data.mounted()) GTEST_SKIP() << data.skipReason().toStdString();
  // The watch folder is on the same small disk, so the channel files count against the same room.
  QDir().mkpath(data.file("watch"));
  zeph::recorder::CardPatient patient;
  patient.startTimeSet = true;
  patient.name = "Smith";
  // The 128-byte patient header padded with zeros to 512 bytes, byte 120 declaring one block, then
  // 12000 sample bytes.
  QByteArray image = CardFile::patientHeader(patient) + QByteArray(512 - 128, '\0');
  image[120] = 1;
  image += QByteArray(12000, '\x81');
  // 150 zero bytes take the place of the study header in front of the card image.
  const QByteArray study = QByteArray(150, '\0') + image;
  window.folder.write("Smith.dat", study);
  ASSERT_TRUE(QFile::copy(window.folder.file("Smith.dat"), data.file("Smith.dat")));
  // The study as it was, the converted study and two channel files of 6,008 bytes, in pages of 4 KiB.
  constexpr qint64 kNeeded = (4 + 3 + 2 + 2) * 4096;
  // One page short: 45056 − 4096 = 40960 bytes free, as the notices say.
  ASSERT_TRUE(data.fillLeaving(kNeeded - 4096));
  const char* told[] = {"На диска няма място да се запази %1, какъвто е, и да се преобразува: нужни са 45056 байта, "
                        "свободни са 40960. Нищо не е разпакетирано, файлът е оставен непроменен. Освободете място и "
                        "опитайте отново.",
                        "The disk has no room to keep %1 as it is and convert it: 45056 bytes are needed, 40960 are "
                        "free. Nothing was extracted, the file was left as it was. Free some space and try again."};
  // Each language index picks its notice from `told`; both refusals must leave the disk exactly as
  // it was.
  for (int language : {0, 1}) {
    window.language.set(language);
    window.dialogs.openAnswers.push_back(data.file("Smith.dat"));
    f.BitBtn5->click();
    EXPECT_EQ(MessageForm->Text(), QString::fromUtf8(told[language]).arg(data.file("Smith.dat")));
    EXPECT_EQ(data.read("Smith.dat"), study);
    EXPECT_EQ(data.entries(), QStringList{"Smith.dat"});
    EXPECT_EQ(data.entries("watch"), QStringList{});
    EXPECT_EQ(f.StudyExtracted, 0);
  }
  // With all 45056 bytes free, the same extraction goes through.
  ASSERT_TRUE(data.fillLeaving(kNeeded));
  window.dialogs.openAnswers.push_back(data.file("Smith.dat"));
  f.BitBtn5->click();
  // The study as it was is kept byte for byte as Smith.dat.card.
  EXPECT_EQ(data.read("Smith.dat.card"), study);
  EXPECT_EQ(data.entries("watch"), QStringList({"ECG11.dat", "ECG21.dat"}));
  EXPECT_EQ(f.StudyExtracted, 1);
}
