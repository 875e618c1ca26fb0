/*
 * Mounts a tmpfs of the requested KiB on the given folder or a temporary one, recording a skip
 * reason instead of throwing when that fails. The filler file takes up the space so a test meets a
 * full disk, makeRoom removes it, and the destructor unmounts only what was mounted.
 */
#include "support/core/SmallDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace zeph::test {

namespace {

constexpr char kFiller[] = ".filler";

}  // namespace

// dir_ is declared before where_, so the temporary folder exists and has its path when where_ is
// set.
SmallDisk::SmallDisk(int kib, const QString& mountPoint) : where_(mountPoint.isEmpty() ? dir_.path() : mountPoint) {
  if (mountPoint.isEmpty() && !dir_.isValid()) {
    skipReason_ = "cannot create a temporary folder for the small disk";
    return;
  }
  const QByteArray where = QFile::encodeName(where_);
  // For kib = 64 the options read "size=64k,mode=0755".
  const QByteArray options = QByteArray("size=") + QByteArray::number(kib) + "k,mode=0755";
  if (::mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) != 0) {
    skipReason_ = QString("cannot mount a %1 KiB tmpfs for the full-disk test (needs root): %2")
                      .arg(kib)
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return;
  }
  mounted_ = true;
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH detaches the filesystem even when it is still busy.
  if (mounted_) ::umount2(QFile::encodeName(where_).constData(), MNT_DETACH);
}

bool SmallDisk::fillLeaving(qint64 leaveBytes) {
  if (!mounted_) return false;
  const QByteArray path = QFile::encodeName(file(kFiller));
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::vector<char> block(4096, 'f');
  qint64 size = 0;
  bool full = false;
  for (;;) {
    // Writes 4096-byte blocks until a write stops making progress; an interrupted write is
    // retried, and only running out of space counts as full.
    const ssize_t n = ::write(fd, block.data(), block.size());
    if (n > 0) {
      size += n;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    full = n < 0 && errno == ENOSPC;
    break;
  }
  // Shrinking the filler gives the space back: 61440 bytes written with leaveBytes 8192 leaves
  // 53248; a leaveBytes larger than what was written cuts the filler to nothing.
  const bool trimmed = ::ftruncate(fd, size > leaveBytes ? size - leaveBytes : 0) == 0;
  ::close(fd);
  return full && trimmed;
}

void SmallDisk::makeRoom() { QFile::remove(file(kFiller)); }

bool SmallDisk::makeReadOnly() {
  // The remount keeps the files in place; a disk that was never mounted answers false without a
  // system call.
  return mounted_ && ::mount(nullptr, QFile::encodeName(where_).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

QStringList SmallDisk::entries(const QString& relative) const {
  QStringList names = QDir(file(relative)).entryList(QDir::Files | QDir::Hidden | QDir::System);
  // The filler is taken out of the listing, so a test sees only the files the program left.
  names.removeAll(kFiller);
  return names;
}

QByteArray SmallDisk::read(const QString& relative) const {
  QFile in(file(relative));
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

}  // namespace zeph::test
