// The files the program writes under its own names: a link planted under such a name never leads a
// save elsewhere, and what a killed program left half-written is cleared at the next start.
#include "shell/PVNMain.h"
#include "support/ProgramForms.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zeph::test::ProgramFolder;
using zeph::test::ProgramForms;

TEST(FixedFileNames, ALanguageSwitchReplacesALinkUnderTheSettingsName) {
  ProgramForms forms;
  QTemporaryDir elsewhere;
  const QString outside = elsewhere.filePath("shared.conf");
  QFile file(outside);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("somebody else's settings\n") > 0);
  file.close();
  const QString settings = forms.folder.file("Config.TXT");
  ASSERT_TRUE(QFile::link(outside, settings));

  forms.form().MenuItem("EnglishLg")->trigger();
  EXPECT_TRUE(forms.dialogs.errors.isEmpty()) << forms.dialogs.errors.join('\n').toStdString();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "somebody else's settings\n");
  EXPECT_FALSE(QFileInfo(settings).isSymLink());
  EXPECT_TRUE(forms.folder.read("Config.TXT").startsWith("Language=English"));
}

// The atomic writer's temporary files and the register's unfinished backup copy go, in every folder of
// the program; files that only look alike, and the live table's own journal, stay.
TEST(FixedFileNames, TheStartClearsWhatAKilledProgramLeftHalfWritten) {
  const QStringList leftOver = {"Config.TXT.zeph-tmp-HxAIPA",      "INI_PRG.ini.zeph-tmp-oJYtJk",
                                "data/Smith ID 7.dat.zeph-tmp-a1B2c3", "data/watch/ECG11.dat.zeph-tmp-000000",
                                "Archive/Smith ID 7.spl.zeph-tmp-Zz9Zz9", "Archive/DBArchive/Config.TXT.zeph-tmp-AAAAAA",
                                "Archive/DBArchive/VK17Pat.db.part",   "Archive/DBArchive/VK17Pat.db.part-journal",
                                "data/StressTest/Ivanov.sts.zeph-tmp-q1w2e3", "PatDB/VK17Pat.db.zeph-tmp-abcdef"};
  const QStringList kept = {"Config.TXT",          "Config.TXT.backup",        "Config.TXT.HxAIPA",
                            "data/Smith.dat.part", "data/notes.zeph-tmp-abc",  "Archive/DBArchive/Config.TXT",
                            "PatDB/VK17Pat.db-journal", "Archive/DBArchive/VK17Pat.db"};
  ProgramForms forms([&](ProgramFolder& folder) {
    for (const QString& name : leftOver + kept) folder.write(name, "x");
  });
  for (const QString& name : leftOver) EXPECT_FALSE(forms.folder.exists(name)) << name.toStdString();
  for (const QString& name : kept) EXPECT_TRUE(forms.folder.exists(name)) << name.toStdString();
}
