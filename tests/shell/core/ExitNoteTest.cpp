// The exit note is the program's own file: a link of either kind under its name is replaced, never
// written through or read as a note; a note longer than its room keeps whole lines and counts those
// left out; and a note edited by hand is read whole, to its last record, with its paths' very bytes.
#include "platform/core/ExactText.h"
#include "shell/core/ExitNote.h"
#include "support/core/LanguageGuard.h"
#include "support/core/ProgramFolder.h"
#include "support/core/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using zeph::shell::kExitNoteFile;
using zeph::shell::kExitNoteSize;
using zeph::test::ProgramFolder;

namespace {

nlink_t linksOf(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_nlink : 0;
}

bool isOwnNote(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && !info.isSymLink() && linksOf(path) == 1 && info.size() == kExitNoteSize;
}

}  // namespace

TEST(ExitNote, ALinkUnderItsNameIsReplacedAndTheFileItLeadsToStays) {
  const QByteArray outsideText = "Somebody else's text\nthat is no note of the program\n";
  enum class Kind { Hard, Symbolic };
  for (const Kind kind : {Kind::Hard, Kind::Symbolic}) {
    ProgramFolder folder, elsewhere;
    elsewhere.write("notes.txt", outsideText);
    const QString note = folder.file(kExitNoteFile);
    const QByteArray outside = QFile::encodeName(elsewhere.file("notes.txt"));
    ASSERT_EQ(kind == Kind::Hard ? ::link(outside.constData(), QFile::encodeName(note).constData())
                                 : ::symlink(outside.constData(), QFile::encodeName(note).constData()),
              0);
    const char* name = kind == Kind::Hard ? "hard link" : "symbolic link";

    EXPECT_EQ(zeph::shell::takeExitNote(folder.path()), QStringList{}) << name << ": its text is no note";
    EXPECT_EQ(elsewhere.read("notes.txt"), outsideText) << name;
    EXPECT_TRUE(isOwnNote(note)) << name;

    // A link planted while the program runs is replaced by the close's note too.
    QFile::remove(note);
    ASSERT_EQ(kind == Kind::Hard ? ::link(outside.constData(), QFile::encodeName(note).constData())
                                 : ::symlink(outside.constData(), QFile::encodeName(note).constData()),
              0);
    ASSERT_TRUE(zeph::shell::keepExitNote(folder.path(), {"The backup copy cannot be written"})) << name;
    EXPECT_EQ(elsewhere.read("notes.txt"), outsideText) << name;
    EXPECT_TRUE(isOwnNote(note)) << name;
    EXPECT_EQ(zeph::shell::takeExitNote(folder.path()), QStringList{"The backup copy cannot be written"}) << name;
  }
}

TEST(ExitNote, APipeUnderItsNameNeitherHangsTheStartNorTheClose) {
  ProgramFolder folder;
  const QString note = folder.file(kExitNoteFile);
  ASSERT_EQ(::mkfifo(QFile::encodeName(note).constData(), 0644), 0);
  EXPECT_EQ(zeph::shell::takeExitNote(folder.path()), QStringList{});
  EXPECT_TRUE(isOwnNote(note));
  QFile::remove(note);
  ASSERT_EQ(::mkfifo(QFile::encodeName(note).constData(), 0644), 0);
  EXPECT_TRUE(zeph::shell::keepExitNote(folder.path(), {"x"}));
  EXPECT_TRUE(isOwnNote(note));
}

TEST(ExitNote, ANoteLongerThanItsRoomKeepsWholeLinesAndCountsTheRest) {
  const zeph::test::LanguageGuard english(1);
  ProgramFolder folder;
  QStringList lines;
  for (int i = 0; i < 400; ++i)
    lines << QString::fromUtf8("Резервното копие не може да бъде записано: /home/clinic/zeph/Archive/DBArchive/file%1.db: "
                               "No space left on device")
                 .arg(i);
  ASSERT_TRUE(zeph::shell::keepExitNote(folder.path(), lines));
  const QStringList kept = zeph::shell::takeExitNote(folder.path());
  ASSERT_GT(kept.size(), 10);
  ASSERT_LT(kept.size(), lines.size());
  for (qsizetype i = 0; i + 1 < kept.size(); ++i) EXPECT_EQ(kept[i], lines[i]);
  EXPECT_EQ(kept.back(), QString("… and %1 more in the program's log (standard error)").arg(lines.size() - kept.size() + 1));

  // One line longer than the whole note is cut between two characters and marked as cut.
  const QString longLine = QString::fromUtf8("ж").repeated(kExitNoteSize);
  ASSERT_TRUE(zeph::shell::keepExitNote(folder.path(), {longLine, "second"}));
  const QStringList cut = zeph::shell::takeExitNote(folder.path());
  ASSERT_EQ(cut.size(), 2);
  EXPECT_TRUE(cut[0].endsWith(QString::fromUtf8("ж…")));
  EXPECT_TRUE(longLine.startsWith(cut[0].chopped(1)));
  EXPECT_EQ(cut[1], "… and 1 more in the program's log (standard error)");
  EXPECT_EQ(QFileInfo(folder.file(kExitNoteFile)).size(), kExitNoteSize);
}

// Report texts kept for their study stay in the note, byte for byte, through every start until the
// program says they are written; they come before the lines when the room runs short.
TEST(ExitNote, KeptTextsStayUntilTheyAreWrittenAndComeBeforeTheLines) {
  const zeph::test::LanguageGuard english(1);
  ProgramFolder folder;
  using zeph::shell::KeptTexts;
  const std::vector<KeptTexts> kept = {
      {folder.file("Archive/Petrov ID 7.rpt"),
       QString::fromUtf8("{\n    \"conclusion\": \"Синусов ритъм.\\nБез паузи\\t\\\\ край\",\n}\n").toUtf8() +
           QByteArray("zero\0byte", 9)},
      {folder.file("Archive/tab\there\\ID 2.rpt"), "{}\n"}};
  std::vector<KeptTexts> read;

  ASSERT_TRUE(zeph::shell::keepExitNote(folder.path(), {"The report texts cannot be written"}, kept));
  EXPECT_EQ(zeph::shell::takeExitNote(folder.path(), &read), QStringList{"The report texts cannot be written"});
  EXPECT_EQ(read, kept);
  EXPECT_EQ(zeph::shell::takeExitNote(folder.path(), &read), QStringList{}) << "the lines are told once";
  EXPECT_EQ(read, kept) << "the texts stay until written";
  EXPECT_EQ(QFileInfo(folder.file(kExitNoteFile)).size(), kExitNoteSize);

  ASSERT_TRUE(zeph::shell::keepExitNote(folder.path(), {}, {kept[1]}));
  zeph::shell::takeExitNote(folder.path(), &read);
  EXPECT_EQ(read, std::vector<KeptTexts>{kept[1]}) << "only the written texts leave";

  // A note too small for everything keeps the texts whole and counts the lines left out.
  QStringList lines;
  for (int i = 0; i < 400; ++i) lines << QString("The backup copy cannot be written: file%1.db: No space left on device").arg(i);
  const std::vector<KeptTexts> large = {{folder.file("Archive/A.rpt"), QByteArray(9000, 'a')}};
  ASSERT_TRUE(zeph::shell::keepExitNote(folder.path(), lines, large));
  const QStringList shown = zeph::shell::takeExitNote(folder.path(), &read);
  EXPECT_EQ(read, large);
  ASSERT_GT(shown.size(), 1);
  EXPECT_EQ(shown.back(), QString("… and %1 more in the program's log (standard error)").arg(lines.size() - shown.size() + 1));

  ASSERT_TRUE(zeph::shell::keepExitNote(folder.path(), {}, {}));
  zeph::shell::takeExitNote(folder.path(), &read);
  EXPECT_TRUE(read.empty());
}

// Kept texts the note has no room for are given back, for the log, and counted in the note; those
// that fit stay in it whole.
TEST(ExitNote, KeptTextsOverItsRoomAreGivenBackAndCounted) {
  const zeph::test::LanguageGuard english(1);
  ProgramFolder folder;
  using zeph::shell::KeptTexts;
  const std::vector<KeptTexts> kept = {{folder.file("Archive/A.rpt"), QByteArray(9000, 'a')},
                                       {folder.file("Archive/B.rpt"), QByteArray(9000, 'b')},
                                       {folder.file("Archive/C.rpt"), QByteArray(100, 'c')}};
  std::vector<KeptTexts> leftOut = {{"earlier", "x"}};
  ASSERT_TRUE(zeph::shell::keepExitNote(folder.path(), {}, kept, &leftOut));
  EXPECT_EQ(leftOut, std::vector<KeptTexts>{kept[1]});
  std::vector<KeptTexts> read;
  EXPECT_EQ(zeph::shell::takeExitNote(folder.path(), &read),
            QStringList{"… and 1 more in the program's log (standard error)"});
  EXPECT_EQ(read, (std::vector<KeptTexts>{kept[0], kept[2]}));

  ASSERT_TRUE(zeph::shell::keepExitNote(folder.path(), {}, {kept[0], kept[2]}, &leftOut));
  EXPECT_TRUE(leftOut.empty());
}

namespace {

// A record of kept texts as a hand-edited note holds it: the mark, the path's bytes, a tab, the
// content and the line end.
QByteArray handRecord(const QByteArray& path, const QByteArray& content) { return '\x1e' + path + '\t' + content + '\n'; }

QByteArray zeros(qsizetype count) { return QByteArray(count, '\0'); }

}  // namespace

// The note is read to its last record: a zero byte inside a record (a raw one in a path) or the
// padding before a record added by hand ends nothing; the zero bytes around the lines are padding.
// The record with the zero byte comes back as it is, for the start to show and keep out of Archive.
TEST(ExitNote, AZeroByteInsideTheNoteLosesNoRecordAfterIt) {
  const zeph::test::LanguageGuard english(1);
  ProgramFolder folder;
  using zeph::shell::KeptTexts;
  const QByteArray withZero("Archive/B\0.spl.rpt", 18);
  QByteArray note = handRecord("Archive/A.rpt", "{\"conclusion\": \"A\"}") + handRecord(withZero, "{\"conclusion\": \"B\"}") +
                    handRecord("Archive/C.rpt", "{\"conclusion\": \"C\"}") + QByteArray("Told\0line\n", 10);
  note += zeros(kExitNoteSize - note.size());
  note += "Added after the padding\n" + handRecord("Archive/D.rpt", "{}") + zeros(100);
  folder.write(kExitNoteFile, note);

  std::vector<KeptTexts> read;
  EXPECT_EQ(zeph::shell::takeExitNote(folder.path(), &read), (QStringList{"Told\\x00line", "Added after the padding"}));
  const std::vector<KeptTexts> expected = {{"Archive/A.rpt", "{\"conclusion\": \"A\"}"},
                                           {QString::fromUtf8(withZero), "{\"conclusion\": \"B\"}"},
                                           {"Archive/C.rpt", "{\"conclusion\": \"C\"}"},
                                           {"Archive/D.rpt", "{}"}};
  EXPECT_EQ(read, expected);
  EXPECT_TRUE(isOwnNote(folder.file(kExitNoteFile)));
  EXPECT_EQ(zeph::shell::takeExitNote(folder.path(), &read), QStringList{}) << "the lines are told once";
  EXPECT_EQ(read, expected) << "every record stays kept";
}

// A note made longer than its size by hand is read whole, its last record uncut; the note is then
// rewritten whole at its size, also on a full disk, and the texts it has no room for are given back
// for the log.
TEST(ExitNote, ANoteLongerThanItsSizeIsReadWholeAndRewrittenAtItsSize) {
  const zeph::test::LanguageGuard english(1);
  using zeph::shell::KeptTexts;
  const std::vector<KeptTexts> records = {{"Archive/A.rpt", QByteArray(9000, 'a')},
                                          {"Archive/C.rpt", QByteArray(9000, 'c') + "end"}};
  const QByteArray note = handRecord("Archive/A.rpt", records[0].content) + handRecord("Archive/C.rpt", records[1].content);
  ASSERT_GT(note.size(), kExitNoteSize);
  const auto check = [&](const QString& base, const char* where) {
    std::vector<KeptTexts> read, leftOut;
    EXPECT_EQ(zeph::shell::takeExitNote(base, &read, &leftOut), QStringList{}) << where;
    EXPECT_EQ(read, records) << where << ": the last record is whole";
    EXPECT_EQ(leftOut, std::vector<KeptTexts>{records[1]}) << where;
    EXPECT_TRUE(isOwnNote(QDir(base).filePath(kExitNoteFile))) << where;
    EXPECT_TRUE(QDir(base).entryList({"*.zeph-tmp-*"}, QDir::Files | QDir::Hidden).isEmpty()) << where;
    EXPECT_EQ(zeph::shell::takeExitNote(base, &read), QStringList{"… and 1 more in the program's log (standard error)"})
        << where;
    EXPECT_EQ(read, std::vector<KeptTexts>{records[0]}) << where;
  };
  ProgramFolder folder;
  folder.write(kExitNoteFile, note);
  check(folder.path(), "room on the disk");

  zeph::test::SmallDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  QFile onDisk(disk.file(kExitNoteFile));
  ASSERT_TRUE(onDisk.open(QIODevice::WriteOnly) && onDisk.write(note) == note.size());
  onDisk.close();
  ASSERT_TRUE(disk.fillLeaving(0));
  check(disk.path(), "full disk");
}

// A path with bytes that are no UTF-8 stays those bytes through every start: the note never changes
// it into another name (one with U+FFFD), and the start knows it for what it is. A told line shows
// what would hide or turn its text as backslash sequences.
TEST(ExitNote, APathThatIsNoUtf8KeepsItsBytesAndToldLinesShowWhatTheyHide) {
  ProgramFolder folder;
  using zeph::shell::KeptTexts;
  const QByteArray invalid = "Archive/inv\xff\xc0\xaf.rpt";
  folder.write(kExitNoteFile, handRecord(invalid, "{}") + QString::fromUtf8("Cannot be written: Archive/\u202Etxt.rpt\n").toUtf8());
  for (int start = 0; start < 2; ++start) {
    std::vector<KeptTexts> read;
    const QStringList lines = zeph::shell::takeExitNote(folder.path(), &read);
    if (start == 0) {
      EXPECT_EQ(lines, QStringList{"Cannot be written: Archive/\\u202etxt.rpt"});
    }
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(zeph::platform::holdsForeignBytes(read[0].path)) << start;
    EXPECT_EQ(zeph::platform::visibleText(read[0].path), "Archive/inv\\xff\\xc0\\xaf.rpt") << start;
    EXPECT_TRUE(folder.read(kExitNoteFile).startsWith(handRecord(invalid, "{}"))) << start << ": rewritten byte for byte";
  }
}

namespace {

// The note's reading with its open failing, or its read stopping short after the first `first` bytes:
// with an error, or with the end of the file.
enum class Failure { Open, ReadError, EarlyEnd };
zeph::shell::ExitNoteReading failingReading(Failure failure, int error, qsizetype first) {
  const zeph::shell::ExitNoteReading system = zeph::shell::systemNoteReading();
  auto done = std::make_shared<qsizetype>(0);
  return {[=](const char* path) {
            if (failure != Failure::Open) return system.open(path);
            errno = error;
            return -1;
          },
          [=](int fd, void* into, std::size_t size) -> ssize_t {
            if (*done < first) {
              const ssize_t got = system.read(fd, into, std::min<std::size_t>(size, std::size_t(first - *done)));
              if (got > 0) *done += got;
              return got;
            }
            if (failure == Failure::EarlyEnd) return 0;
            errno = error;
            return -1;
          }};
}

}  // namespace

// A note of its own that cannot be read whole keeps every byte, its lines and its kept texts alike, for
// a start that can read it; the caller learns why. Only a note the program cannot call its own (a link)
// is replaced without being read.
TEST(ExitNote, ANoteThatCannotBeReadWholeStaysAsItIsAndTellsWhy) {
  const zeph::test::LanguageGuard english(1);
  using zeph::shell::ExitNoteUnread;
  using zeph::shell::KeptTexts;
  const std::vector<KeptTexts> texts = {{"Archive/Petrov ID 7.rpt", "{\"conclusion\": \"Sinus rhythm.\"}"}};
  const struct {
    Failure failure;
    int error;
    qsizetype first;
    ExitNoteUnread unread;
    const char* reason;
  } cases[] = {
      {Failure::Open, EACCES, 0, {EACCES, -1, 0}, "permission denied (the rights of the file or folder)"},
      {Failure::Open, EIO, 0, {EIO, -1, 0}, "input/output error (the disk may be damaged)"},
      {Failure::ReadError, EIO, 0, {EIO, 0, kExitNoteSize}, "its read stopped after 0 of its 16384 bytes: input/output error"},
      {Failure::ReadError, EIO, 1000, {EIO, 1000, kExitNoteSize}, "its read stopped after 1000 of its 16384 bytes: input/output"},
      {Failure::EarlyEnd, 0, 1000, {0, 1000, kExitNoteSize}, "its read stopped after 1000 of its 16384 bytes. It stays"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    ProgramFolder folder;
    ASSERT_TRUE(zeph::shell::keepExitNote(folder.path(), {"The backup copy cannot be written"}, texts));
    const QByteArray before = folder.read(kExitNoteFile);

    std::vector<KeptTexts> read = {{"stale", "x"}};
    std::optional<ExitNoteUnread> unread;
    EXPECT_EQ(zeph::shell::takeExitNote(folder.path(), &read, nullptr, &unread, failingReading(c.failure, c.error, c.first)),
              QStringList{});
    EXPECT_TRUE(read.empty());
    ASSERT_TRUE(unread.has_value());
    EXPECT_EQ(*unread, c.unread);
    EXPECT_EQ(folder.read(kExitNoteFile), before) << "byte for byte";
    const QString told = zeph::shell::exitNoteUnreadText(folder.path(), *unread);
    EXPECT_TRUE(told.startsWith("The note of the program's last close cannot be read: " + folder.file(kExitNoteFile) + ": "))
        << told.toStdString();
    EXPECT_TRUE(told.contains(c.reason)) << told.toStdString();

    EXPECT_EQ(zeph::shell::takeExitNote(folder.path(), &read, nullptr, &unread), QStringList{"The backup copy cannot be written"})
        << "a start that can read it";
    EXPECT_EQ(read, texts);
    EXPECT_FALSE(unread.has_value());
  }

  // Under a link the note is no note of the program's own: it is replaced, its reading never tried.
  ProgramFolder folder, elsewhere;
  elsewhere.write("notes.txt", "Somebody else's text\n");
  const QString note = folder.file(kExitNoteFile);
  ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.file("notes.txt")).constData(), QFile::encodeName(note).constData()), 0);
  std::optional<ExitNoteUnread> unread = ExitNoteUnread{};
  EXPECT_EQ(zeph::shell::takeExitNote(folder.path(), nullptr, nullptr, &unread, failingReading(Failure::Open, EACCES, 0)),
            QStringList{});
  EXPECT_FALSE(unread.has_value());
  EXPECT_TRUE(isOwnNote(note));
  EXPECT_EQ(elsewhere.read("notes.txt"), "Somebody else's text\n");
}
