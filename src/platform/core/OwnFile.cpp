/*
 * Tells whether a name of the program's files is shared with another name, either for one path or
 * for the four files of a SQLite database, and words the refusal shown for such a name.
 */
#include "platform/core/OwnFile.h"

#include <QFile>

#include <sys/stat.h>

namespace zeph::platform {

bool isLinkedFile(const QString& path) {
  struct stat info {};
  // lstat looks at the name itself, so a link is seen as a link; a name that cannot be read, such
  // as a missing file, counts as not linked.
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
  // Folders are left out of the count because each subfolder's ".." raises its parent's st_nlink.
  return S_ISLNK(info.st_mode) || (!S_ISDIR(info.st_mode) && info.st_nlink > 1);
}

QString linkedDatabaseFile(const QString& database) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    if (isLinkedFile(database + QLatin1String(suffix))) return database + QLatin1String(suffix);
  }
  return {};
}

QString linkRefusal(const QString& path, int languageIndex) {
  return languageIndex == 0 ? QString::fromUtf8("%1 е връзка; ZEPH използва само собствените си файлове").arg(path)
                            : QString("%1 is a link; ZEPH uses only its own files").arg(path);
}

}  // namespace zeph::platform
