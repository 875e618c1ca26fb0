#include "shell/core/ExitNote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zeph::shell {

namespace {

QByteArray notePath(const QString& baseFolder) { return QFile::encodeName(QDir(baseFolder).filePath(kExitNoteFile)); }

// The note's whole size, the text first and zero bytes after it. Never through a link.
bool writeNote(const QString& baseFolder, QByteArray text) {
  text.truncate(kExitNoteSize);
  text.append(QByteArray(kExitNoteSize - text.size(), '\0'));
  const QByteArray path = notePath(baseFolder);
  int fd;
  do fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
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

bool keepExitNote(const QString& baseFolder, const QStringList& lines) {
  return writeNote(baseFolder, lines.join('\n').toUtf8());
}

QStringList takeExitNote(const QString& baseFolder) {
  QFile note(QFile::decodeName(notePath(baseFolder)));
  QByteArray text;
  const bool kept = !QFileInfo(note.fileName()).isSymLink() && note.open(QIODevice::ReadOnly);
  if (kept) text = note.read(kExitNoteSize);
  const bool ready = kept && note.size() == kExitNoteSize && text.count('\0') == kExitNoteSize;
  note.close();
  const qsizetype end = text.indexOf('\0');
  if (end >= 0) text.truncate(end);
  if (!ready) writeNote(baseFolder, {});
  return QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts);
}

}  // namespace zeph::shell
