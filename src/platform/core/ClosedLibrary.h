#pragma once
// A shared library of another maker, loaded at run time from an absolute, configured path. When it
// cannot be loaded the library is "not available" and says why; nothing else happens.
#include <QString>

namespace zeph::platform {

class ClosedLibrary {
 public:
  // Only an absolute path is tried: a bare name would let the loader search other folders.
  explicit ClosedLibrary(const QString& absolutePath);
  ~ClosedLibrary();
  ClosedLibrary(const ClosedLibrary&) = delete;
  ClosedLibrary& operator=(const ClosedLibrary&) = delete;

  bool isAvailable() const { return handle_ != nullptr; }
  // Why the library is not available, in the interface language; empty when it is.
  QString error() const { return error_; }
  // The address of an exported symbol; nullptr when the library or the symbol is not there.
  void* symbol(const char* name) const;
  template <class Function>
  Function* function(const char* name) const {
    return reinterpret_cast<Function*>(symbol(name));
  }

 private:
  void* handle_ = nullptr;
  QString error_;
};

}  // namespace zeph::platform
