#include "shell/core/WorkingFolderLock.h"

#include "platform/core/SystemErrorText.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zeph::shell {

// flock() belongs to the open file, not to the process: a second open of the same file, even in
// this process, is refused, and the kernel drops the lock with the last descriptor, however the
// program ends. The file is never deleted: a program that opened it just before the delete could
// lock a file that no longer has a name while a third one creates and locks a new one. A link in its
// place is refused rather than followed: it would create a file wherever it leads.
WorkingFolderLock::WorkingFolderLock(const QString& folder) {
  const QByteArray path = QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(kWorkingFolderLockName)));
  do {
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    error_ = zeph::platform::systemErrorText(errno);
    return;
  }
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = State::Held;
    return;
  }
  state_ = errno == EWOULDBLOCK ? State::HeldByAnother : State::Failed;
  if (state_ == State::Failed) error_ = zeph::platform::systemErrorText(errno);
  ::close(fd_);
  fd_ = -1;
}

WorkingFolderLock::~WorkingFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace zeph::shell
