#include "platform/core/FolderPath.h"

namespace zeph::platform {

QString fileInFolder(const QString& folder, const QString& fileName) {
  if (folder.isEmpty()) return QStringLiteral("./") + fileName;
  return folder.endsWith('/') ? folder + fileName : folder + '/' + fileName;
}

}  // namespace zeph::platform
