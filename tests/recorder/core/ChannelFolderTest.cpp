// A study kept as a folder of channel files brought into data/watch: what is copied, under which
// names, what leaves data/watch, and what a refused or failed copy leaves behind.
#include "recorder/core/ChannelFolder.h"
#include "platform/core/SystemErrorText.h"
#include "support/core/ProgramFolder.h"
#include "support/core/WithoutFileRights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <gtest/gtest.h>

using namespace zeph::recorder;
using zeph::test::ProgramFolder;
using zeph::test::WithoutFileRights;

namespace {

// A multi-channel header (letter, rate code 3, 7 May, 22:30 in BCD) and `samples` samples.
QByteArray channel(char letter, int samples = 4) {
  QByteArray bytes("\x00\x03\x07\x05\x22\x30", 6);
  bytes[0] = letter;
  return bytes + QByteArray(samples, '\x64');
}

class ChannelFolder : public ::testing::Test {
 protected:
  ChannelFolder() {
    folder.write("data/watch/ECG11.dat", channel('E'));
    folder.write("data/watch/ECG21.dat", channel('C'));
  }
  QString watch() const { return folder.file("data/watch"); }
  QStringList watchFiles() const { return QDir(watch()).entryList(QDir::Files, QDir::Name); }

  ProgramFolder folder;
};

TEST_F(ChannelFolder, TheStudysFilesReplaceThePreviousStudysUnderTheProgramsNames) {
  folder.write("tr6/AFL1.dat", channel('A'));
  folder.write("tr6/brt1.DAT", channel('B'));
  folder.write("tr6/BPR1.dat", channel('N', 16));
  folder.write("tr6/truth.txt", "not a channel");
  const ChannelFolderCopy copy = copyChannelFolder(folder.file("tr6"), watch());
  ASSERT_EQ(copy.status, ChannelFolderStatus::Done) << copy.problem.toStdString();
  EXPECT_EQ(copy.files, (QStringList{"BRT1.dat", "AFL1.dat", "BPR1.dat"}));
  // The ECG study's channels are gone: the menus follow the files of this study alone.
  EXPECT_EQ(watchFiles(), (QStringList{"AFL1.dat", "BPR1.dat", "BRT1.dat"}));
  EXPECT_EQ(folder.read("data/watch/BRT1.dat"), channel('B'));
  EXPECT_EQ(folder.read("data/watch/BPR1.dat"), channel('N', 16));
  EXPECT_EQ(copy.writtenYear, QFileInfo(folder.file("tr6/AFL1.dat")).lastModified().date().year());
  EXPECT_TRUE(folder.exists("tr6/AFL1.dat"));  // the folder itself stays as it was
}

TEST_F(ChannelFolder, RefusedFoldersChangeNothing) {
  folder.write("empty/notes.txt", "x");
  folder.write("short/AFL1.dat", channel('A', 4));
  folder.write("short/SAT1.dat", channel('S', 0));
  const struct {
    const char* folder;
    ChannelFolderStatus status;
    const char* problem;
  } cases[] = {
      {"missing", ChannelFolderStatus::NotAFolder, "missing"},
      {"empty", ChannelFolderStatus::NoChannelFiles, "empty"},
      {"short", ChannelFolderStatus::TooShort, "short/SAT1.dat"},
  };
  for (const auto& c : cases) {
    const ChannelFolderCopy copy = copyChannelFolder(folder.file(c.folder), watch());
    EXPECT_EQ(copy.status, c.status) << c.folder;
    EXPECT_TRUE(copy.problem.endsWith(c.problem)) << copy.problem.toStdString();
    EXPECT_EQ(watchFiles(), (QStringList{"ECG11.dat", "ECG21.dat"})) << c.folder;
  }
  EXPECT_EQ(copyChannelFolder(QString(), watch()).status, ChannelFolderStatus::NotAFolder);
}

TEST_F(ChannelFolder, AFolderThatIsDataWatchIsTakenAsItStands) {
  const ChannelFolderCopy copy = copyChannelFolder(watch(), watch());
  ASSERT_EQ(copy.status, ChannelFolderStatus::Done);
  EXPECT_EQ(copy.files, (QStringList{"ECG11.dat", "ECG21.dat"}));
  EXPECT_EQ(folder.read("data/watch/ECG21.dat"), channel('C'));
}

TEST_F(ChannelFolder, AFailedWriteLeavesNoHalfStudyInDataWatch) {
  folder.write("tr6/AFL1.dat", channel('A'));
  folder.write("tr6/SAT1.dat", channel('S'));
  // A folder in the place of one file: that file cannot be written.
  ASSERT_TRUE(QDir(watch()).mkdir("SAT1.dat"));
  const ChannelFolderCopy copy = copyChannelFolder(folder.file("tr6"), watch());
  EXPECT_EQ(copy.status, ChannelFolderStatus::CannotWrite);
  EXPECT_TRUE(copy.problem.contains("SAT1.dat")) << copy.problem.toStdString();
  EXPECT_TRUE(watchFiles().isEmpty()) << watchFiles().join(' ').toStdString();
}

// An unreadable folder or channel file is told as such, with the system's reason, not as a folder
// without channel files.
TEST_F(ChannelFolder, AFolderOrChannelFileThatCannotBeReadSaysSoAndWhy) {
  folder.write("locked/AFL1.dat", channel('A'));
  folder.write("lockedfile/AFL1.dat", channel('A'));
  folder.write("lockedfile/BRT1.dat", channel('B'));
  const struct {
    const char* path;  // made unreadable
    const char* folder;
  } cases[] = {{"locked", "locked"}, {"lockedfile/BRT1.dat", "lockedfile"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(QFile::setPermissions(folder.file(c.path), QFileDevice::Permissions()));
    ChannelFolderCopy copy;
    {
      WithoutFileRights restricted;
      if (!restricted.active()) GTEST_SKIP() << restricted.skipReason().toStdString();
      copy = copyChannelFolder(folder.file(c.folder), watch());
    }
    QFile::setPermissions(folder.file(c.path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(copy.status, ChannelFolderStatus::CannotRead);
    EXPECT_EQ(copy.problem, folder.file(c.path) + ": " + zeph::platform::systemErrorText(EACCES));
    EXPECT_EQ(watchFiles(), (QStringList{"ECG11.dat", "ECG21.dat"}));
  }
}

// A channel file longer than 48 hours at its rate is refused by its size before any file is read
// (the files are sparse: the test writes almost nothing); one of 48 hours is taken.
TEST_F(ChannelFolder, AChannelFileLongerThanTheLongestStudyIsRefusedByItsSize) {
  const qint64 largest = 6 + qint64{48} * 3600 * 32;  // rate code 3: 32 samples a second
  folder.write("long/AFL1.dat", channel('A'));
  folder.write("long/BRT1.dat", channel('B'));
  ASSERT_TRUE(QFile::resize(folder.file("long/AFL1.dat"), largest));
  ASSERT_TRUE(QFile::resize(folder.file("long/BRT1.dat"), qint64{2} << 30));
  const ChannelFolderCopy copy = copyChannelFolder(folder.file("long"), watch());
  EXPECT_EQ(copy.status, ChannelFolderStatus::TooLong);
  EXPECT_EQ(copy.problem, folder.file("long/BRT1.dat"));
  EXPECT_EQ(copy.size, qint64{2} << 30);
  EXPECT_EQ(copy.largestSize, largest);
  EXPECT_EQ(copy.sampleRate, 32.0);
  EXPECT_EQ(watchFiles(), (QStringList{"ECG11.dat", "ECG21.dat"}));

  ASSERT_TRUE(QFile::resize(folder.file("long/BRT1.dat"), largest));
  EXPECT_EQ(copyChannelFolder(folder.file("long"), watch()).status, ChannelFolderStatus::Done);
  EXPECT_EQ(QFileInfo(folder.file("data/watch/BRT1.dat")).size(), largest);
}

}  // namespace
