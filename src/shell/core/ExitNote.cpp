#include "shell/core/ExitNote.h"

#include "platform/core/ExactText.h"
#include "platform/core/FileCopy.h"
#include "platform/core/OwnFile.h"
#include "platform/core/SystemErrorText.h"
#include "shell/core/Language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeph::shell {

namespace {

// Room kept at the end of a full note for the line that says how many lines were left out.
constexpr int kLeftOutLineRoom = 200;

QString notePath(const QString& baseFolder) { return QDir(baseFolder).filePath(kExitNoteFile); }

// The start of `line` that fits into `room` bytes, cut between two characters and marked as cut.
QByteArray cutLine(const QString& line, qsizetype room) {
  const QByteArray mark = QString::fromUtf8("…").toUtf8();
  QByteArray kept = line.toUtf8().left(std::max<qsizetype>(0, room - mark.size()));
  // A character of several bytes is dropped whole: its lead byte and its continuation bytes.
  while (!kept.isEmpty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80) kept.chop(1);
  if (!kept.isEmpty() && (static_cast<unsigned char>(kept.back()) & 0x80) != 0) kept.chop(1);
  return kept + mark;
}

QByteArray leftOutLine(qsizetype count) {
  return byLanguage("… и още %1 в журнала на програмата (стандартния изход за грешки)",
                    "… and %1 more in the program's log (standard error)")
      .arg(count)
      .toUtf8();
}

// A line of kept texts starts with the record mark, a character no line told ever starts with; the
// file's path (its very bytes, ExactText.h) and its content follow, split by a tab, with their line
// ends, tabs, zero bytes and backslashes written as backslash sequences.
constexpr char kRecordMark = '\x1e';

QByteArray escaped(const QByteArray& bytes) {
  QByteArray out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default: out += c;
    }
  }
  return out;
}

QByteArray unescaped(const QByteArray& bytes) {
  QByteArray out;
  out.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\\' || i + 1 == bytes.size()) {
      out += bytes[i];
      continue;
    }
    const char next = bytes[++i];
    out += next == 'n' ? '\n' : next == 't' ? '\t' : next == '0' ? '\0' : next;
  }
  return out;
}

QByteArray recordLine(const KeptTexts& texts) {
  return kRecordMark + escaped(zeph::platform::encodeKeepingBytes(texts.path)) + '\t' + escaped(texts.content) + '\n';
}

// The kept texts of a record line (without its mark); nothing when it holds no path.
std::optional<KeptTexts> readRecord(const QByteArray& line) {
  const qsizetype tab = line.indexOf('\t');
  if (tab <= 0) return std::nullopt;
  return KeptTexts{zeph::platform::decodeKeepingBytes(unescaped(line.left(tab))), unescaped(line.mid(tab + 1))};
}

// Whether `piece` still fits after `text`, leaving room for the left-out line when more follows.
bool fits(const QByteArray& text, const QByteArray& piece, bool moreFollows) {
  return text.size() + piece.size() <= kExitNoteSize - (moreFollows ? kLeftOutLineRoom : 0);
}

// The note's text: the kept texts that fit whole, the lines that fit whole, and a last line that
// counts those left out. The kept texts left out go into `keptLeftOut` when given.
QByteArray noteText(const QStringList& lines, const std::vector<KeptTexts>& kept,
                    std::vector<KeptTexts>* keptLeftOut = nullptr) {
  QByteArray text;
  qsizetype leftOut = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const QByteArray record = recordLine(kept[i]);
    if (fits(text, record, i + 1 < kept.size() || !lines.isEmpty())) {
      text += record;
    } else {
      ++leftOut;
      if (keptLeftOut) keptLeftOut->push_back(kept[i]);
    }
  }
  qsizetype shown = 0;
  for (; shown < lines.size(); ++shown) {
    const QByteArray line = QString(lines[shown]).remove(QChar(kRecordMark)).toUtf8() + '\n';
    if (!fits(text, line, shown + 1 < lines.size() || leftOut > 0)) break;
    text += line;
  }
  if (shown == 0 && !lines.isEmpty()) {
    text += cutLine(lines[0], kExitNoteSize - kLeftOutLineRoom - text.size()) + '\n';
    shown = 1;
  }
  leftOut += lines.size() - shown;
  if (leftOut > 0) text += leftOutLine(leftOut);
  return text;
}

// The note opened for writing in place, with its size, when it is a file of its own; -1 when it is
// missing or anything else under its name (a link of either kind, a pipe).
int openOwnNote(const QString& path, off_t& size) {
  int fd;
  do fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  struct stat info {};
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1)) {
    ::close(fd);
    return -1;
  }
  size = info.st_size;
  return fd;
}

// Writes `bytes` over the start of the open note, cuts it after them and closes it.
bool writeInPlace(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    done += count;
  }
  bool ok = done == bytes.size();
  while (ok && ::ftruncate(fd, bytes.size()) != 0) {
    if (errno != EINTR) ok = false;
  }
  while (ok && ::fsync(fd) != 0) {
    if (errno != EINTR) ok = false;
  }
  ::close(fd);
  return ok;
}

// The note's whole size: its text and zero bytes after it.
QByteArray padded(QByteArray text) { return text.append(QByteArray(kExitNoteSize - text.size(), '\0')); }

// Writes the note's whole size. A note of its own of that size is written in place, so that a full
// disk still takes it; anything else under its name (missing, a link of either kind, a note made
// shorter or longer by hand) is replaced whole through the atomic writer. A longer note of its own
// that cannot be replaced (a full disk) is written in place and cut to its size.
bool writeNote(const QString& baseFolder, const QByteArray& text) {
  const QByteArray note = padded(text);
  const QString path = notePath(baseFolder);
  off_t size = 0;
  const int fd = openOwnNote(path, size);
  if (fd >= 0 && size == kExitNoteSize) return writeInPlace(fd, note);
  if (zeph::platform::writeFileAtomically(path, note)) {
    if (fd >= 0) ::close(fd);
    return true;
  }
  if (fd >= 0 && size > kExitNoteSize) return writeInPlace(fd, note);
  if (fd >= 0) ::close(fd);
  return false;
}

// The note's lines, each without the zero bytes around it: the padding after the text, and any
// before a line added after the padding by hand. A zero byte inside a line stays.
QList<QByteArray> noteLines(const QByteArray& bytes) {
  QList<QByteArray> lines;
  for (const QByteArray& piece : bytes.split('\n')) {
    qsizetype first = 0, end = piece.size();
    while (first < end && piece[first] == '\0') ++first;
    while (end > first && piece[end - 1] == '\0') --end;
    if (end > first) lines << piece.mid(first, end - first);
  }
  return lines;
}

// The note's bytes to its end; nothing when the open or a read fails, or when the note ends before
// the size it had when it was opened, with the reason in `unread`.
std::optional<QByteArray> readNote(const QString& path, const ExitNoteReading& reading, ExitNoteUnread& unread) {
  const int fd = reading.open(QFile::encodeName(path).constData());
  if (fd < 0) {
    unread = {errno, -1, 0};
    return std::nullopt;
  }
  struct stat info {};
  const qint64 size = ::fstat(fd, &info) == 0 ? info.st_size : 0;
  QByteArray bytes;
  char buffer[1 << 14];
  for (;;) {
    const ssize_t got = reading.read(fd, buffer, sizeof buffer);
    if (got < 0) {
      unread = {errno, bytes.size(), size};  // before close() may change errno
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  ::close(fd);
  if (bytes.size() < size) {
    unread = {0, bytes.size(), size};
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

ExitNoteReading systemNoteReading() {
  return {[](const char* path) {
            int fd;
            do fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            while (fd < 0 && errno == EINTR);
            return fd;
          },
          [](int fd, void* into, std::size_t size) {
            ssize_t got;
            do got = ::read(fd, into, size);
            while (got < 0 && errno == EINTR);
            return got;
          }};
}

bool keepExitNote(const QString& baseFolder, const QStringList& lines, const std::vector<KeptTexts>& kept,
                  std::vector<KeptTexts>* keptLeftOut) {
  if (keptLeftOut) keptLeftOut->clear();
  return writeNote(baseFolder, noteText(lines, kept, keptLeftOut));
}

QStringList takeExitNote(const QString& baseFolder, std::vector<KeptTexts>* keptTexts,
                         std::vector<KeptTexts>* keptLeftOut, std::optional<ExitNoteUnread>* unread,
                         const ExitNoteReading& reading) {
  if (unread) unread->reset();
  if (keptTexts) keptTexts->clear();
  if (keptLeftOut) keptLeftOut->clear();
  const QString path = notePath(baseFolder);
  QByteArray bytes;
  // A note that is not the program's own file is somebody else's text: it is not shown, and replaced.
  // One of its own that cannot be read whole would lose what it keeps if it were cleared: it stays.
  // A folder under its name can be neither read nor replaced: it is told as such a note is.
  const bool own = !zeph::platform::isLinkedFile(path);
  if (own && QFileInfo(path).isDir()) {
    if (unread) *unread = ExitNoteUnread{EISDIR, -1, 0};
    return {};
  }
  if (own && QFileInfo(path).isFile()) {
    ExitNoteUnread failure;
    const std::optional<QByteArray> read = readNote(path, reading, failure);
    if (!read) {
      if (unread) *unread = failure;
      return {};
    }
    bytes = *read;
  }
  QStringList lines;
  std::vector<KeptTexts> texts;
  for (const QByteArray& line : noteLines(bytes)) {
    if (!line.startsWith(kRecordMark)) {
      lines << zeph::platform::visibleText(zeph::platform::decodeKeepingBytes(line));
    } else if (const std::optional<KeptTexts> record = readRecord(line.mid(1))) {
      texts.push_back(*record);
    }
  }
  // The note is rewritten unless it holds nothing but its kept texts already.
  std::vector<KeptTexts> leftOut;
  const QByteArray cleared = noteText({}, texts, &leftOut);
  if (bytes != padded(cleared)) writeNote(baseFolder, cleared);
  if (keptTexts) *keptTexts = std::move(texts);
  if (keptLeftOut) *keptLeftOut = std::move(leftOut);
  return lines;
}

QString exitNoteUnreadText(const QString& baseFolder, const ExitNoteUnread& unread) {
  QString reason = unread.error != 0 ? zeph::platform::systemErrorText(unread.error) : QString();
  if (unread.bytesRead >= 0) {
    const QString stopped =
        byLanguage("четенето спря след %1 от неговите %2 байта", "its read stopped after %1 of its %2 bytes")
            .arg(unread.bytesRead)
            .arg(unread.size);
    reason = reason.isEmpty() ? stopped : stopped + ": " + reason;
  }
  return byLanguage("Бележката от последното затваряне на програмата не може да бъде прочетена: %1: %2. Тя остава, "
                    "каквато е: програмата не пише в нея до следващото стартиране, а каквото затварянето не успее да "
                    "направи, отива само в журнала на програмата (стандартния изход за грешки).",
                    "The note of the program's last close cannot be read: %1: %2. It stays as it is: the program "
                    "writes nothing into it until the next start, and what the close cannot do goes only into the "
                    "program's log (standard error).")
      .arg(zeph::platform::visibleText(notePath(baseFolder)), reason);
}

}  // namespace zeph::shell
