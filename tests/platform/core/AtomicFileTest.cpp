// Every way of writing a file on a disk that fills up: the previous file stays whole, the failure is
// reported, and no temporary file is left behind.
#include "platform/core/AtomicFile.h"
#include "platform/core/FileCopy.h"
#include "platform/core/OwnFile.h"
#include "platform/core/PlatformLanguage.h"
#include "support/core/ProgramFolder.h"
#include "support/core/SmallDisk.h"
#include "support/core/WithoutFileRights.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <climits>
#include <functional>

#include <unistd.h>

using zeph::platform::AtomicFile;
using zeph::platform::copyFileAtomically;
using zeph::platform::writeFileAtomically;
using zeph::test::SmallDisk;

namespace {

const QByteArray kOld = QByteArray("Language=English\nPatient counter=41\n").repeated(20);

QByteArray pattern(int size) {
  QByteArray bytes(size, 0);
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + i / 251);
  return bytes;
}

// Writes `bytes` to `target` in blocks of 16 KiB, as the card copy and the extraction do.
bool writeStreamed(const QString& target, const QByteArray& bytes, QString* error) {
  AtomicFile out(target);
  bool ok = out.open();
  for (qsizetype at = 0; ok && at < bytes.size(); at += 16384) {
    const QByteArray block = bytes.mid(at, 16384);
    ok = out.write(block) == block.size();
  }
  ok = ok && out.commit();
  if (!ok) *error = out.errorString();
  return ok;
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct WriteKind {
  const char* name;
  int newSize;        // bytes of the new file
  qint64 leaveFree;   // room left on the disk before the write
  std::function<bool(const QString& target, const QByteArray& bytes, QString* error)> write;
};

std::vector<WriteKind> writeKinds(const zeph::test::ProgramFolder& outside) {
  auto copy = [&outside](const QString& target, const QByteArray& bytes, QString* error) {
    outside.write("source.dat", bytes);
    return copyFileAtomically(outside.file("source.dat"), target, error);
  };
  auto write = [](const QString& target, const QByteArray& bytes, QString* error) {
    return writeFileAtomically(target, bytes, error);
  };
  return {
      {"small write, disk full", 900, 0, write},
      {"small write, one page free", 9000, 4096, write},
      {"large write, disk full", 40 * 1024, 0, write},
      {"copy, part of it fits", 48 * 1024, 8192, copy},
      {"streamed blocks, part of it fits", 48 * 1024, 8192, writeStreamed},
  };
}

// The language of the platform's texts for the lifetime of a test.
struct PlatformLanguage {
  std::int16_t index = 1;
  PlatformLanguage() { zeph::platform::setPlatformLanguage(&index); }
  ~PlatformLanguage() { zeph::platform::setPlatformLanguage(nullptr); }
};

}  // namespace

TEST(AtomicFile, AFullDiskKeepsThePreviousFileAndReportsTheFailure) {
  zeph::test::ProgramFolder outside;
  for (const WriteKind& kind : writeKinds(outside)) {
    SCOPED_TRACE(kind.name);
    SmallDisk disk(64);
    if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
    const QString target = disk.file("Config.TXT");
    ASSERT_TRUE(writeFileAtomically(target, kOld));
    ASSERT_TRUE(disk.fillLeaving(kind.leaveFree));

    QString error;
    EXPECT_FALSE(kind.write(target, pattern(kind.newSize), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(target), kOld) << "the previous file stays whole";
    EXPECT_EQ(disk.entries(), QStringList{"Config.TXT"}) << "no temporary file is left";

    // With room again the same write goes through: the failure above was the disk's.
    disk.makeRoom();
    EXPECT_TRUE(kind.write(target, pattern(kind.newSize), &error)) << error.toStdString();
    EXPECT_EQ(readFile(target), pattern(kind.newSize));
  }
}

// A failed write names its reason in the interface language: what is wrong with the disk or folder.
TEST(AtomicFile, AFailedWriteNamesItsReasonInTheInterfaceLanguage) {
  PlatformLanguage language;
  SmallDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  zeph::test::ProgramFolder folder;
  QDir().mkpath(folder.file("locked"));
  ASSERT_TRUE(QFile::setPermissions(folder.file("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  ASSERT_TRUE(writeFileAtomically(disk.file("Config.TXT"), kOld));
  ASSERT_TRUE(disk.fillLeaving(0));
  const struct {
    const char* name;
    std::function<QString()> target;  // prepares the case and names the file written
    const char* english;
    const char* bulgarian;
  } cases[] = {
      {"full disk", [&] { return disk.file("Config.TXT"); }, "no space left on the disk", "няма свободно място на диска"},
      {"folder without the right to write", [&] { return folder.file("locked/Config.TXT"); },
       "permission denied (the rights of the file or folder)", "няма разрешение за достъп (правата на файла или папката)"},
      {"missing folder", [&] { return folder.file("missing/Config.TXT"); }, "no such file or folder",
       "няма такъв файл или папка"},
      {"read-only disk", [&] { return disk.makeReadOnly() ? disk.file("Config.TXT") : QString(); },
       "the disk is read-only", "дискът е само за четене"},
  };
  zeph::test::WithoutFileRights restricted;
  if (!restricted.active()) GTEST_SKIP() << restricted.skipReason().toStdString();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString target = c.target();
    ASSERT_FALSE(target.isEmpty());
    for (const std::int16_t l : {1, 0}) {
      language.index = l;
      QString error;
      EXPECT_FALSE(writeFileAtomically(target, "Language=English\n", &error));
      EXPECT_EQ(error, QString::fromUtf8(l == 1 ? c.english : c.bulgarian));
    }
  }
}

TEST(AtomicFile, AnUncommittedOrFailedFileNeverReplacesTheTarget) {
  zeph::test::ProgramFolder folder;
  folder.write("table.db", kOld);
  {
    AtomicFile out(folder.file("table.db"));
    ASSERT_TRUE(out.open());
    ASSERT_EQ(out.write("half"), 4);
  }
  EXPECT_EQ(folder.read("table.db"), kOld);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"table.db"});

  QString error;
  EXPECT_FALSE(writeFileAtomically(folder.file("no-such-folder/table.db"), "x", &error));
  EXPECT_FALSE(error.isEmpty());
  AtomicFile reading(folder.file("table.db"));
  EXPECT_FALSE(reading.open(QIODevice::ReadWrite));
  EXPECT_FALSE(reading.commit());
  EXPECT_EQ(folder.read("table.db"), kOld);
}

// A file committed as a new file never takes the place of one that got the name meanwhile: that one
// stays, the commit fails and leaves no temporary file.
TEST(AtomicFile, ANewFileNeverReplacesOneThatHasItsName) {
  zeph::test::ProgramFolder folder;
  AtomicFile out(folder.file("kept.card"));
  ASSERT_TRUE(out.open());
  ASSERT_EQ(out.write("new"), 3);
  folder.write("kept.card", kOld);
  EXPECT_FALSE(out.commitAsNewFile());
  EXPECT_FALSE(out.errorString().isEmpty());
  EXPECT_EQ(folder.read("kept.card"), kOld);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"kept.card"});

  AtomicFile fresh(folder.file("fresh.card"));
  ASSERT_TRUE(fresh.open());
  ASSERT_EQ(fresh.write("new"), 3);
  EXPECT_TRUE(fresh.commitAsNewFile());
  EXPECT_EQ(folder.read("fresh.card"), "new");
}

// A link planted under a name the program writes: the save replaces the link itself and the file it
// named stays as it was (or is never made). A file the user chose may follow its link.
TEST(AtomicFile, ALinkUnderTheTargetsNameIsReplacedNotWrittenThrough) {
  zeph::test::ProgramFolder folder, elsewhere;
  elsewhere.write("passwd", kOld);
  struct Case {
    const char* name;
    QString linkTo;
  };
  const Case cases[] = {{"link to a file elsewhere", elsewhere.file("passwd")},
                        {"link to a file not yet made", elsewhere.file("new.txt")},
                        {"link to a sibling", folder.file("sibling.txt")}};
  folder.write("sibling.txt", kOld);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString target = folder.file("Config.TXT");
    QFile::remove(target);
    ASSERT_TRUE(QFile::link(c.linkTo, target));
    QString error;
    ASSERT_TRUE(writeFileAtomically(target, "Language=English\n", &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(readFile(target), "Language=English\n");
    EXPECT_EQ(readFile(elsewhere.file("passwd")), kOld);
    EXPECT_FALSE(QFile::exists(elsewhere.file("new.txt")));
    EXPECT_EQ(readFile(folder.file("sibling.txt")), kOld);
  }

  const QString chosen = folder.file("report.pdf");
  ASSERT_TRUE(QFile::link(elsewhere.file("reports.pdf"), chosen));
  ASSERT_TRUE(writeFileAtomically(chosen, "%PDF", nullptr, AtomicFile::Link::Follow));
  EXPECT_TRUE(QFileInfo(chosen).isSymLink());
  EXPECT_EQ(readFile(elsewhere.file("reports.pdf")), "%PDF");
  EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList({"passwd", "reports.pdf"}))
      << "the temporary file stood beside the file written";
}

// A hard link under a name the program writes (the file has another name elsewhere): the save gives
// the name a file of its own, and the other name keeps its text.
TEST(AtomicFile, AHardLinkUnderTheTargetsNameIsReplacedNotWrittenThrough) {
  zeph::test::ProgramFolder folder, elsewhere;
  elsewhere.write("diary.txt", kOld);
  const QString target = folder.file("Config.TXT");
  ASSERT_EQ(::link(QFile::encodeName(elsewhere.file("diary.txt")).constData(), QFile::encodeName(target).constData()), 0);
  ASSERT_TRUE(writeFileAtomically(target, "Language=English\n"));
  EXPECT_EQ(readFile(target), "Language=English\n");
  EXPECT_EQ(readFile(elsewhere.file("diary.txt")), kOld);
  EXPECT_FALSE(zeph::platform::isLinkedFile(target));
}

// The start-up clears what a killed program left: exactly the writer's own temporary names.
TEST(AtomicFile, ItsTemporaryFilesCarryANameNothingElseMakes) {
  zeph::test::ProgramFolder folder;
  AtomicFile out(folder.file("Smith.spl"));
  ASSERT_TRUE(out.open());
  const QStringList during = QDir(folder.path()).entryList(QDir::Files);
  ASSERT_EQ(during.size(), 1);
  EXPECT_TRUE(zeph::platform::isLeftOverTemporaryFile(during[0])) << during[0].toStdString();
  EXPECT_TRUE(during[0].startsWith("Smith.spl."));
  out.cancel();
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

  for (const char* ours : {"Config.TXT.zeph-tmp-Ab12Cd", "INI_PRG.ini.zeph-tmp-000000", "a.zeph-tmp-zzzzzz"})
    EXPECT_TRUE(zeph::platform::isLeftOverTemporaryFile(ours)) << ours;
  for (const char* theirs : {"Config.TXT", "Config.TXT.HxAIPA", "Config.TXT.backup", ".zeph-tmp-Ab12Cd",
                             "Smith.dat.zeph-tmp-Ab12C", "Smith.dat.zeph-tmp-Ab12C!", "Smith.dat.zeph-tmp-Ab12Cde",
                             "Smith.zeph-tmp-Ab12Cd.dat"})
    EXPECT_FALSE(zeph::platform::isLeftOverTemporaryFile(theirs)) << theirs;
}

namespace {

// A path of `bytes` bytes under `base`: folders of 200 letters and a last name of what is left.
QString pathOfLength(const QString& base, qsizetype bytes) {
  QString path = base;
  while (bytes - path.size() - 1 > 250) path += '/' + QString(200, 'd');
  return path + '/' + QString(bytes - path.size() - 1, 'f');
}

}  // namespace

// Every name the system takes can be written, whatever the temporary file adds to it; the names it
// refuses are known before a write and told as such.
TEST(AtomicFile, EveryNameTheSystemTakesIsWrittenAndTheOthersAreToldTooLong) {
  PlatformLanguage language;
  zeph::test::ProgramFolder folder;
  const struct {
    const char* name;
    QString target;
    bool tooLong;
  } cases[] = {
      {"a name of 255 bytes", folder.file(QString(255, 'a')), false},
      {"a name of 254 bytes in two-byte letters", folder.file(QString::fromUtf8("ж").repeated(125) + ".pdf"), false},
      {"a name of 256 bytes", folder.file(QString(256, 'a')), true},
      {"a folder of 256 bytes", folder.file(QString(256, 'a') + "/x.rpt"), true},
      {"a path whose temporary file is one byte short of PATH_MAX", pathOfLength(folder.path(), PATH_MAX - 17), false},
      {"a path whose temporary file reaches PATH_MAX", pathOfLength(folder.path(), PATH_MAX - 16), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDir().mkpath(QFileInfo(c.target).absolutePath());
    EXPECT_EQ(zeph::platform::nameTooLong(c.target), c.tooLong);
    QString error;
    EXPECT_EQ(writeFileAtomically(c.target, "x", &error), !c.tooLong) << error.toStdString();
    if (c.tooLong) EXPECT_EQ(error, "the name is too long for the system");
    EXPECT_EQ(QFileInfo::exists(c.target), !c.tooLong);
  }

  // The temporary file of a long name leaves out the name's start, never its end.
  const QString pdf = folder.file(QString::fromUtf8("ж").repeated(125) + ".pdf");
  AtomicFile out(pdf);
  ASSERT_TRUE(out.open());
  const QStringList temporary = QDir(folder.path()).entryList({"*.zeph-tmp-*"}, QDir::Files);
  ASSERT_EQ(temporary.size(), 1);
  EXPECT_LE(QFile::encodeName(temporary[0]).size(), 255);
  EXPECT_TRUE(temporary[0].contains(".pdf.zeph-tmp-")) << temporary[0].toStdString();
  EXPECT_TRUE(zeph::platform::isLeftOverTemporaryFile(temporary[0]));
  out.cancel();
}
