/*
 * Resolves where the closed analysis library lives, binds its two entry points once, and derives
 * an archive's file name and whether an old archive is stale. The library object is kept in
 * library_ so the bound function pointers stay usable; InitPatient and ShowForm call through
 * pointers that stay null until ensureLoaded returns true, so it must be called first.
 */
#include "ecganalysis/engine/ClosedLibrary.h"

#include "platform/core/PlatformLanguage.h"

#include <QDir>

#include <algorithm>

namespace zeph::ecganalysis {

QString analysisLibraryPath(const QString& installationFolder) {
  const QByteArray configured = qgetenv(kAnalysisLibraryVariable);
  if (!configured.isEmpty()) return QString::fromLocal8Bit(configured);
  return QDir(installationFolder).filePath("libvitdll.so");
}

bool AnalysisLibrary::ensureLoaded(const QString& absolutePath, QString* error) {
  // Both pointers set means an earlier call succeeded, so later calls return true without loading
  // again.
  if (initPatient_ && showForm_) return true;
  auto library = std::make_unique<zeph::platform::ClosedLibrary>(absolutePath);
  if (!library->isAvailable()) {
    *error = library->error();
    return false;
  }
  auto init = library->function<void(AnalysisParams*)>("_InitPatient");
  auto show = library->function<void(void*)>("_ShowForm");
  if (!init || !show) {
    *error = zeph::platform::platformText("Библиотеката за анализ %1 не предлага _InitPatient и _ShowForm.",
                                          "The analysis library %1 does not export _InitPatient and _ShowForm.")
                 .arg(absolutePath);
    return false;
  }
  // Members change only after both symbols resolve, so a failed attempt leaves nothing half-bound
  // and a later call tries again.
  library_ = std::move(library);
  initPatient_ = init;
  showForm_ = show;
  return true;
}

QString archiveFileName(const QString& studyFileName) {
  // lastIndexOf gives -1 for an absent separator, so cut + 1 is 0 when there is none; for
  // "C:rec\217", cut is 5 and the archive is "217.tvx".
  const qsizetype cut = std::max({studyFileName.lastIndexOf('/'), studyFileName.lastIndexOf('\\'),
                                  studyFileName.lastIndexOf(':')});
  return studyFileName.mid(cut + 1) + ".tvx";
}

bool archiveIsStale(const QDate& d) {
  return d.isValid() && d.year() == 2003 && (d.month() <= 8 || (d.month() == 9 && d.day() <= 29));
}

}  // namespace zeph::ecganalysis
