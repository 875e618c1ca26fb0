// The settings file, the exit backup and the note of the exit's failures on a disk that fills up:
// the previous files stay whole and the failure is reported.
#include "shell/core/ExitNote.h"
#include "shell/core/PatientRegister.h"
#include "shell/core/ProgramFolders.h"
#include "shell/core/SettingsFile.h"
#include "support/core/LanguageGuard.h"
#include "support/core/ProgramFolder.h"
#include "support/core/SmallDisk.h"

#include <gtest/gtest.h>

using zeph::test::SmallDisk;

TEST(SettingsOnAFullDisk, TheSaveFailsAndThePreviousFileStays) {
  SmallDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  zeph::shell::Settings settings;
  settings.LanguageName = "English";
  settings.PatientCounter = 41;
  ASSERT_TRUE(zeph::shell::saveSettingsFile(disk.file("Config.TXT"), settings));
  QFile file(disk.file("Config.TXT"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray previous = file.readAll();
  file.close();
  ASSERT_TRUE(disk.fillLeaving(0));

  settings.PatientCounter = 42;
  QString error;
  EXPECT_FALSE(zeph::shell::saveSettingsFile(disk.file("Config.TXT"), settings, &error));
  EXPECT_FALSE(error.isEmpty());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), previous) << "the patient counter and every setting are still there";
  EXPECT_EQ(disk.entries(), QStringList{"Config.TXT"});
}

TEST(ExitBackupOnAFullDisk, ThePreviousCopiesStayAndEachFailureIsNamed) {
  zeph::test::ProgramFolder folder;
  {
    zeph::shell::PatientRegister patients(folder.path());
    ASSERT_EQ(patients.open(), zeph::shell::PatientRegister::OpenResult::Opened);
    zeph::shell::PatientRecord row;
    row.PatName = "Smith";
    row.PatFile = "Smith.dat";
    ASSERT_TRUE(patients.addStudy(row));
  }
  folder.write("Config.TXT", QByteArray("Language=English\n").repeated(40));
  QDir().mkpath(folder.file("Archive/DBArchive"));
  SmallDisk archive(128, folder.file("Archive/DBArchive"));
  if (!archive.mounted()) GTEST_SKIP() << archive.skipReason().toStdString();
  ASSERT_EQ(zeph::shell::backUpPatientTableAndSettings(folder.path()), QStringList{}) << "a first backup fits";
  const QByteArray settingsCopy = folder.read("Archive/DBArchive/Config.TXT");
  const QByteArray tableCopy = folder.read("Archive/DBArchive/VK17Pat.db");
  ASSERT_FALSE(settingsCopy.isEmpty());
  ASSERT_FALSE(tableCopy.isEmpty());

  folder.write("Config.TXT", QByteArray("Language=Bulgarian\n").repeated(40));
  ASSERT_TRUE(archive.fillLeaving(0));
  // The reason in the interface language, SQLite's for the table as the system's for the settings.
  const struct {
    int language;
    const char* reason;
  } languages[] = {{1, "no space left on the disk"}, {0, "няма свободно място на диска"}};
  for (const auto& c : languages) {
    const zeph::test::LanguageGuard language(c.language);
    const QString reason = QString::fromUtf8(c.reason);
    EXPECT_EQ(zeph::shell::backUpPatientTableAndSettings(folder.path()),
              QStringList({folder.file("Archive/DBArchive/VK17Pat.db") + ": " + reason,
                           folder.file("Archive/DBArchive/Config.TXT") + ": " + reason}));
    EXPECT_EQ(folder.read("Archive/DBArchive/Config.TXT"), settingsCopy);
    EXPECT_EQ(folder.read("Archive/DBArchive/VK17Pat.db"), tableCopy);
    EXPECT_EQ(archive.entries(), QStringList({"Config.TXT", "VK17Pat.db"}));
  }
}

TEST(ExitBackup, NothingToCopyIsNoFailure) {
  zeph::test::ProgramFolder folder;
  EXPECT_EQ(zeph::shell::backUpPatientTableAndSettings(folder.path()), QStringList{});
  EXPECT_FALSE(folder.exists("Archive/DBArchive/Config.TXT"));
}

// The note of what the close could not do keeps its place on the disk: once a start has made it, a
// close on a disk that filled up meanwhile still writes it, and the next start reads it once.
TEST(ExitNoteOnAFullDisk, AStartMakesRoomForItAndAFullDiskStillTakesIt) {
  SmallDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  EXPECT_EQ(zeph::shell::takeExitNote(disk.path()), QStringList{}) << "a first start: nothing to tell";
  ASSERT_TRUE(disk.fillLeaving(0));

  const QStringList lines = {"The backup copy cannot be written: " + disk.file("Archive/DBArchive/Config.TXT") +
                                 ": No space left on device",
                             QString::fromUtf8("Резервното копие не може да бъде записано")};
  ASSERT_TRUE(zeph::shell::keepExitNote(disk.path(), lines));
  EXPECT_EQ(zeph::shell::takeExitNote(disk.path()), lines);
  EXPECT_EQ(zeph::shell::takeExitNote(disk.path()), QStringList{}) << "told once";

  // A note longer than its room is cut, never written past its size.
  ASSERT_TRUE(zeph::shell::keepExitNote(disk.path(), {QString(zeph::shell::kExitNoteSize * 2, 'x')}));
  const QStringList cut = zeph::shell::takeExitNote(disk.path());
  ASSERT_EQ(cut.size(), 1);
  EXPECT_TRUE(cut[0].startsWith(QString(1000, 'x')) && cut[0].endsWith(QString::fromUtf8("x…")));
  EXPECT_EQ(QFileInfo(disk.file(zeph::shell::kExitNoteFile)).size(), zeph::shell::kExitNoteSize);
}
