#include "shell/core/ExitNote.h"

#include "platform/core/FileCopy.h"
#include "platform/core/OwnFile.h"
#include "shell/core/Language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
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

// The note's text: the lines that fit whole, and a last line that counts those left out.
QByteArray noteText(const QStringList& lines) {
  QByteArray text;
  qsizetype kept = 0;
  for (; kept < lines.size(); ++kept) {
    const QByteArray line = lines[kept].toUtf8() + '\n';
    const qsizetype room = kExitNoteSize - (kept + 1 < lines.size() ? kLeftOutLineRoom : 0);
    if (text.size() + line.size() > room) break;
    text += line;
  }
  if (kept == 0 && !lines.isEmpty()) {
    text = cutLine(lines[0], kExitNoteSize - kLeftOutLineRoom) + '\n';
    kept = 1;
  }
  if (kept < lines.size()) text += leftOutLine(lines.size() - kept);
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

bool keepExitNote(const QString& baseFolder, const QStringList& lines) { return writeNote(baseFolder, noteText(lines)); }

QStringList takeExitNote(const QString& baseFolder) {
  QFile note(notePath(baseFolder));
  QByteArray text;
  // A note that is not the program's own file is somebody else's text: it is not shown.
  const bool kept = !zeph::platform::isLinkedFile(note.fileName()) && QFileInfo(note.fileName()).isFile() &&
                    note.open(QIODevice::ReadOnly);
  if (kept) text = note.read(kExitNoteSize);
  const bool ready = kept && note.size() == kExitNoteSize && text.count('\0') == kExitNoteSize;
  note.close();
  const qsizetype end = text.indexOf('\0');
  if (end >= 0) text.truncate(end);
  if (!ready) writeNote(baseFolder, {});
  return QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts);
}

}  // namespace zeph::shell
