#include "platform/core/KeepAside.h"

#include "platform/core/SystemErrorText.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace zeph::platform {

namespace {

constexpr int kMostNames = 1000;

// rename() that never replaces an existing `to`. A filesystem without RENAME_NOREPLACE gets a look
// first: only one program works in a folder at a time.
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

}  // namespace

QString keepAside(const QString& path, const QString& suffix, QString* error) {
  const QByteArray from = QFile::encodeName(path);
  for (int number = 1; number <= kMostNames; ++number) {
    const QString aside = path + suffix + (number == 1 ? QString() : '.' + QString::number(number));
    if (renameWithoutReplacing(from, QFile::encodeName(aside))) return aside;
    if (errno != EEXIST) break;
  }
  if (error) *error = systemErrorText(errno);
  return {};
}

}  // namespace zeph::platform
