// Saving the settings and the exit backup on a disk that fills up: the user is told which file
// could not be written (the exit's failures at the next start), and the previous file stays whole.
#include "platform/core/FileCopy.h"
#include "shell/PVNMain.h"
#include "shell/core/ExitNote.h"
#include "shell/core/Language.h"
#include "support/ScriptedDialogs.h"
#include "support/core/ProgramFolder.h"
#include "support/core/SmallDisk.h"

#include <QAction>

#include <gtest/gtest.h>

#include <memory>

using zeph::test::SmallDisk;

namespace {

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ShellOnAFullDisk : public ::testing::Test {
 protected:
  void TearDown() override { LanguageIndex = 0; }
  zeph::test::ProgramFolder folder;
  zeph::test::ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
};

}  // namespace

TEST_F(ShellOnAFullDisk, ALanguageSwitchThatCannotSaveTheSettingsSaysSo) {
  SmallDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  form->BaseFolder = disk.path();  // the program started in a folder on that disk
  form->PatientCounter = 41;
  ASSERT_TRUE(form->SaveLoadConfig(0));
  const QByteArray previous = readFile(disk.file("Config.TXT"));
  ASSERT_TRUE(disk.fillLeaving(0));

  form->MenuItem("EnglishLg")->trigger();
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors[0], "Cannot write file \"" + disk.file("Config.TXT") + "\": no space left on the disk");
  EXPECT_EQ(readFile(disk.file("Config.TXT")), previous);
}

// The close puts up no box (nobody may be there to answer): the failure is kept for the next start.
TEST_F(ShellOnAFullDisk, AnExitBackupThatDoesNotFitKeepsThePreviousCopyAndNotesIt) {
  ASSERT_TRUE(form->SaveLoadConfig(0));
  SmallDisk archive(64, folder.file("Archive/DBArchive"));
  if (!archive.mounted()) GTEST_SKIP() << archive.skipReason().toStdString();
  const QByteArray goodCopy = QByteArray("Language=Bulgarian\n").repeated(30);
  ASSERT_TRUE(zeph::platform::writeFileAtomically(archive.file("Config.TXT"), goodCopy));
  ASSERT_TRUE(archive.fillLeaving(0));

  form->close();
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  EXPECT_TRUE(dialogs.messages.empty());
  const QStringList note = zeph::shell::takeExitNote(folder.path());
  ASSERT_EQ(note.size(), 1);
  EXPECT_TRUE(note[0].contains(archive.file("Config.TXT") + ": ")) << note[0].toStdString();
  EXPECT_EQ(readFile(archive.file("Config.TXT")), goodCopy);
  EXPECT_EQ(archive.entries(), QStringList{"Config.TXT"});
}
