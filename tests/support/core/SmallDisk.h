#pragma once
// A real, tiny filesystem for full-disk tests: a tmpfs of a few KiB mounted on a temporary folder for
// the test's lifetime (mounting needs root, which CI has). When it cannot be mounted, skipReason()
// says why and the test skips itself.
#include <QString>
#include <QTemporaryDir>

namespace zeph::test {

class SmallDisk {
 public:
  // Mounted on a temporary folder of its own, or on `mountPoint` (an existing folder) when given.
  explicit SmallDisk(int kib = 64, const QString& mountPoint = {});
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  QString skipReason() const { return skipReason_; }
  QString path() const { return where_; }
  QString file(const QString& relative) const { return where_ + '/' + relative; }

  // Fills the disk with a filler file until nothing is left, then gives back `leaveBytes` (rounded
  // to whole pages by the filesystem). False when the disk did not fill up.
  bool fillLeaving(qint64 leaveBytes = 0);
  // Removes the filler.
  void makeRoom();
  // Mounts the disk again read-only (its files stay); false when that failed.
  bool makeReadOnly();
  // File names in the folder (a leftover temporary file shows here).
  QStringList entries(const QString& relative = {}) const;
  // The bytes of a file on the disk; empty when it cannot be read.
  QByteArray read(const QString& relative) const;

 private:
  QTemporaryDir dir_;
  QString where_;
  bool mounted_ = false;
  QString skipReason_;
};

}  // namespace zeph::test
