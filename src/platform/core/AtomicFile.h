#pragma once
// The one way the program writes a file: the bytes go to a temporary file beside the target, written
// unbuffered so that every write is checked as it happens, and the temporary file is synced and
// renamed over the target only when all of it was written. A full disk, a short write or a failed
// sync leaves the previous target as it was and is reported by commit().
#include <QIODevice>
#include <QString>

namespace zeph::platform {

// The temporary file of a write to "<name>" is "<name>.zeph-tmp-XXXXXX" (six letters and digits; the
// start of a name too long for that is left out). A program killed in the middle of a write leaves it
// behind; nothing else makes such names.
bool isLeftOverTemporaryFile(const QString& fileName);

// Whether the system refuses the name of `target` or of its temporary file whatever the disk holds
// (ENAMETOOLONG): a part of the path longer than its filesystem allows (255 bytes on the usual ones),
// or a path of PATH_MAX bytes or more.
bool nameTooLong(const QString& target);

class AtomicFile : public QIODevice {
 public:
  // A target that is a symbolic link: the program's own file names replace the link itself, so a
  // link planted under such a name never leads a save into a file elsewhere; a file the user chose
  // in a dialog may follow its link to the file it names.
  enum class Link { Replace, Follow };

  explicit AtomicFile(const QString& target, Link link = Link::Replace);
  // A file that was not committed is discarded.
  ~AtomicFile() override;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Opens the temporary file; only writing is possible. False (with errorString()) when the target's
  // folder cannot take it.
  bool open(OpenMode mode = WriteOnly) override;
  bool isSequential() const override { return true; }
  // Puts the complete file in place of the target. False, with the target untouched and the
  // temporary file removed, when any write fell short or failed, or the sync or the rename failed.
  bool commit();
  // Puts the complete file in place as commit() does, but never over another: where a file (or a link)
  // has the target's name already, that one stays and the commit fails (errorString() says the file
  // exists).
  bool commitAsNewFile();
  // Discards what was written; the target stays as it was.
  void cancel();
  QString fileName() const { return target_; }
  // A write, the sync or the rename failed (errorString() says why).
  bool failed() const { return failed_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  bool finish(bool replace);
  bool fail(const QString& reason);
  bool failWithSystemError();
  bool createTemporary();

  QString target_;
  Link link_;
  QString final_;      // what the rename replaces
  QString temporary_;
  int fd_ = -1;
  bool failed_ = false;
};

// rename() that never replaces an existing `to` (errno EEXIST). A filesystem without RENAME_NOREPLACE
// gets a look first: only one program works in a folder at a time.
bool renameWithoutReplacing(const QByteArray& from, const QByteArray& to);

// Where a write to `target` lands: the target itself, or for a followed link the file it names. The
// temporary file of the write stands beside it.
QString writtenPath(const QString& target, AtomicFile::Link link);

}  // namespace zeph::platform
