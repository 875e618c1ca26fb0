#include "platform/core/ClosedLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace zeph::platform {

ClosedLibrary::ClosedLibrary(const QString& absolutePath) {
  if (absolutePath.isEmpty() || !QDir::isAbsolutePath(absolutePath)) {
    error_ = QStringLiteral("The analysis library is not available: no absolute path is configured.");
    return;
  }
  if (!QFileInfo(absolutePath).isFile()) {
    error_ = QStringLiteral("The analysis library is not available: %1 does not exist.").arg(absolutePath);
    return;
  }
  handle_ = dlopen(QFile::encodeName(absolutePath).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    error_ = QStringLiteral("The analysis library is not available: %1").arg(QString::fromLocal8Bit(dlerror()));
  }
}

ClosedLibrary::~ClosedLibrary() {
  if (handle_) dlclose(handle_);
}

void* ClosedLibrary::symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace zeph::platform
