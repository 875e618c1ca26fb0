#pragma once
// One program per working folder: a lock on the file "zeph.lock" in the folder, held while the
// program runs. The system releases it when the program ends, also after a crash, so a lock is
// never left behind; the empty file itself stays.
#include <QString>

namespace zeph::shell {

inline constexpr char kWorkingFolderLockName[] = "zeph.lock";

class WorkingFolderLock {
 public:
  enum class State { Held, HeldByAnother, Failed };

  // Tries once to take the lock of `folder`, without waiting.
  explicit WorkingFolderLock(const QString& folder);
  ~WorkingFolderLock();
  WorkingFolderLock(const WorkingFolderLock&) = delete;
  WorkingFolderLock& operator=(const WorkingFolderLock&) = delete;

  State state() const { return state_; }
  // The system's reason when the lock file could not be opened or locked (state Failed).
  QString error() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::Failed;
  QString error_;
};

}  // namespace zeph::shell
