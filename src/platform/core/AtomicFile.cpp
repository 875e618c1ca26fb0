#include "platform/core/AtomicFile.h"

#include "platform/core/SystemErrorText.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeph::platform {

namespace {

constexpr char kTemporaryMark[] = ".zeph-tmp-";
constexpr int kRandomLetters = 6;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QString randomLetters() {
  QString letters;
  for (int i = 0; i < kRandomLetters; ++i)
    letters += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
  return letters;
}

// The longest name a file of `folder` may have on its filesystem.
qsizetype longestName(const QString& folder) {
  const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
  return longest > 0 ? longest : NAME_MAX;
}

// The name of a temporary file for a file named `name`, without its random letters: the name and the
// mark, its start dropped in whole characters where the folder takes no name that long, so that every
// name the folder takes can be written. Its end (".pdf") and the mark stay.
QString temporaryNameStart(QString name, qsizetype longest) {
  const qsizetype room = longest - qsizetype(sizeof kTemporaryMark - 1) - kRandomLetters;
  while (!name.isEmpty() && QFile::encodeName(name).size() > room) name.remove(0, name.front().isHighSurrogate() ? 2 : 1);
  return name + kTemporaryMark;
}

// The rename is only durable once the folder's entry is on the disk too; a folder that cannot be
// synced (some filesystems refuse) still holds the new file.
void syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  while (::fsync(fd) != 0 && errno == EINTR) {
  }
  ::close(fd);
}

}  // namespace

bool renameWithoutReplacing(const QByteArray& from, const QByteArray& to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat existing {};
  if (::lstat(to.constData(), &existing) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.constData(), to.constData()) == 0;
}

QString writtenPath(const QString& target, AtomicFile::Link link) {
  const QFileInfo info(target);
  if (link == AtomicFile::Link::Replace || !info.isSymLink()) return info.absoluteFilePath();
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

bool nameTooLong(const QString& target) {
  const QFileInfo info(writtenPath(target, AtomicFile::Link::Replace));
  const qsizetype longest = longestName(info.absolutePath());
  for (const QByteArray& part : QFile::encodeName(info.absoluteFilePath()).split('/'))
    if (part.size() > longest) return true;
  const QByteArray temporary =
      QFile::encodeName(info.absolutePath() + '/' + temporaryNameStart(info.fileName(), longest));
  return temporary.size() + kRandomLetters >= PATH_MAX;
}

bool isLeftOverTemporaryFile(const QString& fileName) {
  const qsizetype mark = fileName.size() - kRandomLetters - qsizetype(sizeof kTemporaryMark - 1);
  if (mark <= 0 || fileName.mid(mark, sizeof kTemporaryMark - 1) != QLatin1String(kTemporaryMark)) return false;
  for (const QChar c : fileName.right(kRandomLetters))
    if (c.unicode() > 127 || !std::strchr(kLetters, c.toLatin1())) return false;
  return true;
}

AtomicFile::AtomicFile(const QString& target, Link link) : target_(target), link_(link) {}

AtomicFile::~AtomicFile() { cancel(); }

bool AtomicFile::open(OpenMode mode) {
  if ((mode & ReadOnly) || !(mode & WriteOnly)) return fail(QStringLiteral("only writing is possible"));
  cancel();
  failed_ = false;
  final_ = writtenPath(target_, link_);
  if (!createTemporary()) return false;
  return QIODevice::open(WriteOnly | Unbuffered);
}

// A fresh file of a name nobody else uses, never through a link; it takes the permissions of the file
// it replaces, or the usual ones of a new file.
bool AtomicFile::createTemporary() {
  const QFileInfo info(final_);
  struct stat replaced {};
  const bool keepMode = ::lstat(QFile::encodeName(final_).constData(), &replaced) == 0 && S_ISREG(replaced.st_mode);
  const QString nameStart = temporaryNameStart(info.fileName(), longestName(info.absolutePath()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_ = info.absolutePath() + '/' + nameStart + randomLetters();
    do fd_ = ::open(QFile::encodeName(temporary_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ >= 0) {
      if (keepMode) ::fchmod(fd_, replaced.st_mode & 07777);
      return true;
    }
    if (errno != EEXIST) break;
  }
  temporary_.clear();
  return failWithSystemError();
}

bool AtomicFile::fail(const QString& reason) {
  failed_ = true;
  setErrorString(reason);
  return false;
}

bool AtomicFile::failWithSystemError() { return fail(systemErrorText(errno)); }

qint64 AtomicFile::writeData(const char* data, qint64 size) {
  if (failed_ || fd_ < 0) return -1;
  qint64 done = 0;
  while (done < size) {
    // A short write (a disk that filled up part way) is tried again for the rest, which either goes
    // on or fails with the reason.
    const ssize_t count = ::write(fd_, data + done, static_cast<size_t>(size - done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      if (count == 0) errno = ENOSPC;
      failWithSystemError();
      return -1;
    }
    done += count;
  }
  return done;
}

bool AtomicFile::commit() { return finish(true); }

bool AtomicFile::commitAsNewFile() { return finish(false); }

bool AtomicFile::finish(bool replace) {
  if (fd_ < 0) return false;
  bool written = !failed_;
  while (written && ::fsync(fd_) != 0) {
    if (errno == EINTR) continue;
    written = failWithSystemError();
  }
  // Some filesystems report a failed write only when the file is closed.
  if (::close(fd_) != 0 && written && errno != EINTR) written = failWithSystemError();
  fd_ = -1;
  // rename() replaces a link itself, never the file it names.
  const QByteArray from = QFile::encodeName(temporary_), to = QFile::encodeName(final_);
  if (written && !(replace ? ::rename(from.constData(), to.constData()) == 0 : renameWithoutReplacing(from, to)))
    written = failWithSystemError();
  if (!written) {
    cancel();
    return false;
  }
  temporary_.clear();
  syncFolder(QFileInfo(final_).absolutePath());
  QIODevice::close();
  return true;
}

void AtomicFile::cancel() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.isEmpty()) ::unlink(QFile::encodeName(temporary_).constData());
  temporary_.clear();
  if (isOpen()) QIODevice::close();
}

}  // namespace zeph::platform
