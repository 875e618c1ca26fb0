/*
 * Tries to lock the working folder when the program starts and returns the lock only when it is
 * held. Otherwise it shows one warning, in both Bulgarian and English, naming the folder's
 * absolute native path, and returns nullptr.
 */
#include "shell/WorkingFolderClaim.h"

#include "platform/Dialogs.h"

#include <QDir>

namespace zeph::shell {

std::unique_ptr<WorkingFolderLock> claimWorkingFolder(const QString& folder) {
  auto lock = std::make_unique<WorkingFolderLock>(folder);
  const QString shown = QDir::toNativeSeparators(QDir(folder).absolutePath());
  QString text;
  switch (lock->state()) {
    case WorkingFolderLock::State::Held:
      return lock;
    case WorkingFolderLock::State::HeldByAnother:
      text = QString::fromUtf8("Програмата ZEPH вече работи с папката\n%1\nЗатворете я, преди да я стартирате отново.\n\n"
                               "ZEPH is already running in the working folder\n%1\nClose it before starting it again.")
                 .arg(shown);
      break;
    case WorkingFolderLock::State::Failed:
      text = QString::fromUtf8("Папката\n%1\nне може да се използва от ZEPH: %2\n\n"
                               "ZEPH cannot use the working folder\n%1\n%2")
                 .arg(shown, lock->error());
      break;
  }
  platform::MessageBoxA(text, QStringLiteral("ZEPH"), platform::MB_OK | platform::MB_ICONWARNING | platform::MB_TOPMOST);
  // The lock object is destroyed on refusal, so a failed claim holds nothing.
  return nullptr;
}

}  // namespace zeph::shell
