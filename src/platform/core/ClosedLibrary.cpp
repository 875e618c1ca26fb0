/*
 * Loads a shared library with dlopen and keeps a localized reason whenever loading is refused or
 * fails. A failed library stays inert: symbol returns nullptr, and the destructor closes only a
 * real handle.
 */
#include "platform/core/ClosedLibrary.h"

#include "platform/core/PlatformLanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace zeph::platform {

ClosedLibrary::ClosedLibrary(const QString& absolutePath) {
  if (absolutePath.isEmpty() || !QDir::isAbsolutePath(absolutePath)) {
    // An empty or relative path is refused before dlopen, so the loader never searches its own
    // folders.
    error_ = platformText("Библиотеката за анализ не е достъпна: не е зададен абсолютен път до нея.",
                          "The analysis library is not available: no absolute path is configured.");
    return;
  }
  if (!QFileInfo(absolutePath).isFile()) {
    error_ = platformText("Библиотеката за анализ не е достъпна: %1 не съществува.",
                          "The analysis library is not available: %1 does not exist.")
                 .arg(absolutePath);
    return;
  }
  // RTLD_NOW resolves every symbol at load, so unresolved ones fail here rather than at a later
  // call. RTLD_LOCAL keeps the library's symbols out of other libraries' lookups.
  handle_ = dlopen(QFile::encodeName(absolutePath).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    // The loader's reason is the system's own text.
    error_ = platformText("Библиотеката за анализ не е достъпна: %1", "The analysis library is not available: %1")
                 .arg(QString::fromLocal8Bit(dlerror()));
  }
}

ClosedLibrary::~ClosedLibrary() {
  if (handle_) dlclose(handle_);
}

void* ClosedLibrary::symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace zeph::platform
