#include "shell/core/ExitNote.h"

#include "platform/core/FileCopy.h"
#include "platform/core/OwnFile.h"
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
// file's path and its content follow, split by a tab, with their line ends, tabs, zero bytes and
// backslashes written as backslash sequences.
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
  return kRecordMark + escaped(texts.path.toUtf8()) + '\t' + escaped(texts.content) + '\n';
}

// The kept texts of a record line (without its mark); nothing when it holds no path.
std::optional<KeptTexts> readRecord(const QByteArray& line) {
  const qsizetype tab = line.indexOf('\t');
  if (tab <= 0) return std::nullopt;
  return KeptTexts{QString::fromUtf8(unescaped(line.left(tab))), unescaped(line.mid(tab + 1))};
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

// Writes the note's whole size in place, the text first and zero bytes after it. Only a file of its
// own is written in place; anything else under its name (missing, a link of either kind) is replaced
// through the atomic writer.
bool writeNote(const QString& baseFolder, QByteArray text) {
  text.append(QByteArray(kExitNoteSize - text.size(), '\0'));
  const QString path = notePath(baseFolder);
  int fd;
  do fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  struct stat info {};
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1)) {
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) return zeph::platform::writeFileAtomically(path, text);
  qsizetype done = 0;
  while (done < text.size()) {
    const ssize_t count = ::pwrite(fd, text.constData() + done, static_cast<size_t>(text.size() - done), done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    done += count;
  }
  bool ok = done == text.size();
  while (ok && ::fsync(fd) != 0) {
    if (errno != EINTR) ok = false;
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool keepExitNote(const QString& baseFolder, const QStringList& lines, const std::vector<KeptTexts>& kept,
                  std::vector<KeptTexts>* keptLeftOut) {
  if (keptLeftOut) keptLeftOut->clear();
  return writeNote(baseFolder, noteText(lines, kept, keptLeftOut));
}

QStringList takeExitNote(const QString& baseFolder, std::vector<KeptTexts>* keptTexts) {
  QFile note(notePath(baseFolder));
  QByteArray text;
  // A note that is not the program's own file is somebody else's text: it is not shown.
  const bool kept = !zeph::platform::isLinkedFile(note.fileName()) && QFileInfo(note.fileName()).isFile() &&
                    note.open(QIODevice::ReadOnly);
  if (kept) text = note.read(kExitNoteSize);
  const bool rightSize = kept && note.size() == kExitNoteSize;
  note.close();
  const qsizetype end = text.indexOf('\0');
  if (end >= 0) text.truncate(end);
  QStringList lines;
  std::vector<KeptTexts> texts;
  for (const QByteArray& line : text.split('\n')) {
    if (!line.startsWith(kRecordMark)) {
      if (!line.isEmpty()) lines << QString::fromUtf8(line);
    } else if (const std::optional<KeptTexts> record = readRecord(line.mid(1))) {
      texts.push_back(*record);
    }
  }
  // The note is rewritten unless it holds nothing but its kept texts already.
  const QByteArray cleared = noteText({}, texts);
  if (!rightSize || text != cleared) writeNote(baseFolder, cleared);
  if (keptTexts) *keptTexts = std::move(texts);
  return lines;
}

}  // namespace zeph::shell
