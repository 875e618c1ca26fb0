#pragma once
// The one way the program writes a file: the bytes go to a temporary file beside the target, written
// unbuffered so that every write is checked as it happens, and the temporary file is synced and
// renamed over the target only when all of it was written. A full disk, a short write or a failed
// sync leaves the previous target as it was and is reported by commit().
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace zeph::platform {

class AtomicFile : public QIODevice {
 public:
  explicit AtomicFile(const QString& target);
  // A file that was not committed is discarded.
  ~AtomicFile() override;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Opens the temporary file; only writing is possible. False (with errorString()) when the target's
  // folder cannot take it or the target cannot be replaced.
  bool open(OpenMode mode = WriteOnly) override;
  bool isSequential() const override { return true; }
  // Puts the complete file in place of the target. False, with the target untouched and the
  // temporary file removed, when any write fell short or failed, or the sync or the rename failed.
  bool commit();
  // Discards what was written; the target stays as it was.
  void cancel();
  QString fileName() const { return file_.fileName(); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  bool fail(const QString& reason);

  QSaveFile file_;
  bool failed_ = false;
};

}  // namespace zeph::platform
