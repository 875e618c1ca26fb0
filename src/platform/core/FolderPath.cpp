/*
 * Joins a folder and a file name by plain string concatenation, and compares two paths by
 * canonical form when both files exist.
 */
#include "platform/core/FolderPath.h"

#include <QDir>
#include <QFileInfo>

namespace zeph::platform {

QString fileInFolder(const QString& folder, const QString& fileName) {
  // An empty folder means the current one, and "./" keeps a name beginning with ':' a relative
  // file path.
  if (folder.isEmpty()) return QStringLiteral("./") + fileName;
  return folder.endsWith('/') ? folder + fileName : folder + '/' + fileName;
}

bool sameFile(const QString& first, const QString& second) {
  if (first.isEmpty() || second.isEmpty()) return false;
  const QFileInfo a(first);
  const QFileInfo b(second);
  // Canonical paths resolve links, which exist only for existing files; otherwise the cleaned
  // absolute paths are compared.
  if (a.exists() && b.exists()) return a.canonicalFilePath() == b.canonicalFilePath();
  return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

}  // namespace zeph::platform
