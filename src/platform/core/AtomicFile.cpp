#include "platform/core/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace zeph::platform {

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

AtomicFile::AtomicFile(const QString& target) : file_(target) {}

AtomicFile::~AtomicFile() { cancel(); }

bool AtomicFile::open(OpenMode mode) {
  if ((mode & ReadOnly) || !(mode & WriteOnly)) return fail(QStringLiteral("only writing is possible"));
  failed_ = false;
  // Unbuffered: QSaveFile keeps small writes in a buffer whose failure at the final flush it does
  // not report, and would then rename a short or empty file over the target.
  if (!file_.open(WriteOnly | Unbuffered)) return fail(file_.errorString());
  return QIODevice::open(WriteOnly | Unbuffered);
}

bool AtomicFile::fail(const QString& reason) {
  failed_ = true;
  setErrorString(reason);
  return false;
}

qint64 AtomicFile::writeData(const char* data, qint64 size) {
  if (failed_ || !file_.isOpen()) return -1;
  qint64 done = 0;
  while (done < size) {
    // A short write (a disk that filled up part way) is tried again for the rest, which either goes
    // on or fails with the reason.
    const qint64 count = file_.write(data + done, size - done);
    if (count <= 0) {
      fail(file_.errorString().isEmpty() ? QStringLiteral("write failed") : file_.errorString());
      return -1;
    }
    done += count;
  }
  return done;
}

bool AtomicFile::commit() {
  if (!file_.isOpen()) return false;
  if (failed_) {
    cancel();
    return false;
  }
  if (!file_.flush()) {
    fail(file_.errorString());
    cancel();
    return false;
  }
  // QSaveFile syncs too but does not look at the result.
  while (::fsync(file_.handle()) != 0) {
    if (errno == EINTR) continue;
    fail(systemError(errno));
    cancel();
    return false;
  }
  QIODevice::close();
  if (!file_.commit()) return fail(file_.errorString());
  return true;
}

void AtomicFile::cancel() {
  if (file_.isOpen()) file_.cancelWriting();
  // cancelWriting() only marks the file; committing it then removes the temporary file at once.
  if (file_.isOpen()) file_.commit();
  if (isOpen()) QIODevice::close();
}

}  // namespace zeph::platform
