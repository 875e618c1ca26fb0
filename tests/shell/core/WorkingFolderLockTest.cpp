/*
 * Tests WorkingFolderLock, which on construction tries to take a folder's lock and reports Held,
 * HeldByAnother, or Failed with a reason in error(). A second object is refused even within the
 * same process. The lock lasts as long as the holding object, and it is freed when the holding
 * process dies.
 */
#include "shell/core/WorkingFolderLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using zeph::shell::WorkingFolderLock;
using State = WorkingFolderLock::State;

TEST(WorkingFolderLock, OneHolderPerFolderUntilItLetsGo) {
  QTemporaryDir one, two;
  auto first = std::make_unique<WorkingFolderLock>(one.path());
  EXPECT_EQ(first->state(), State::Held);
  EXPECT_EQ(WorkingFolderLock(one.path()).state(), State::HeldByAnother);
  EXPECT_EQ(WorkingFolderLock(two.path()).state(), State::Held);
  first.reset();
  EXPECT_EQ(WorkingFolderLock(one.path()).state(), State::Held);
  // The lock file remains after release, so a free folder is not one without the file.
  EXPECT_TRUE(QDir(one.path()).exists(zeph::shell::kWorkingFolderLockName));
}

TEST(WorkingFolderLock, AProgramThatDiesWithoutCleaningUpLeavesTheFolderFree) {
  QTemporaryDir folder;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The child takes the lock, reports through the pipe and then sleeps until killed, so the parent
  // checks while a live process holds it.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    WorkingFolderLock lock(folder.path());
    const char state = lock.state() == State::Held ? 'H' : 'x';
    // _exit ends the child without running the test framework's exit handlers.
    if (::write(ready[1], &state, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char state = 0;
  ASSERT_EQ(::read(ready[0], &state, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(state, 'H');
  EXPECT_EQ(WorkingFolderLock(folder.path()).state(), State::HeldByAnother);
  ::kill(child, SIGKILL);
  int status = 0;
  // Reaped before the last check, so the killed child is surely gone.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(WorkingFolderLock(folder.path()).state(), State::Held);
}

TEST(WorkingFolderLock, AFolderThatCannotHoldTheLockFileIsReportedWithTheReason) {
  QTemporaryDir folder;
  const WorkingFolderLock lock(QDir(folder.path()).filePath("missing/folder"));
  EXPECT_EQ(lock.state(), State::Failed);
  EXPECT_FALSE(lock.error().isEmpty());
}

TEST(WorkingFolderLock, ALinkInThePlaceOfTheLockFileIsNotFollowed) {
  QTemporaryDir folder, elsewhere;
  const QString outside = QDir(elsewhere.path()).filePath("made-by-zeph");
  ASSERT_TRUE(QFile::link(outside, QDir(folder.path()).filePath("zeph.lock")));
  const WorkingFolderLock lock(folder.path());
  EXPECT_EQ(lock.state(), State::Failed);
  EXPECT_FALSE(lock.error().isEmpty());
  EXPECT_FALSE(QFile::exists(outside));
}
