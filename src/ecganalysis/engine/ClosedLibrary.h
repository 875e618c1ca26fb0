#pragma once
// The maker's closed analysis library: a shared library at an absolute, configured path that
// exports _InitPatient(AnalysisParams*) and _ShowForm(main window*), and keeps its results in an
// archive "<study file name>.tvx" in the Archive folder.
#include "ecganalysis/engine/AnalysisParams.h"
#include "platform/core/ClosedLibrary.h"

#include <QDate>
#include <QString>

#include <memory>

namespace zeph::ecganalysis {

// The environment variable that names the library's absolute path; without it the library is
// looked for as "libvitdll.so" in the folder the program is installed in, never in the working
// (data) folder, where anyone who can leave a file would get code run.
inline constexpr const char* kAnalysisLibraryVariable = "ZEPH_ANALYSIS_LIBRARY";
QString analysisLibraryPath(const QString& installationFolder);

class AnalysisLibrary {
 public:
  // Loads the library at its first use; false (with the reason in `error`) when it is not there or
  // lacks one of the two entry points.
  bool ensureLoaded(const QString& absolutePath, QString* error);

  void InitPatient(AnalysisParams* params) const { initPatient_(params); }
  void ShowForm(void* mainForm) const { showForm_(mainForm); }

 private:
  std::unique_ptr<zeph::platform::ClosedLibrary> library_;
  void (*initPatient_)(AnalysisParams*) = nullptr;
  void (*showForm_)(void*) = nullptr;
};

// The archive's name: the study file's name without its folder (after the last '/', '\' or ':')
// followed by ".tvx".
QString archiveFileName(const QString& studyFileName);

// An archive dated in 2003 before 30 September is stale and is discarded.
bool archiveIsStale(const QDate& fileDate);

}  // namespace zeph::ecganalysis
