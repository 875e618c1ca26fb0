/*
 * Renames a damaged file aside through keepAside and shows one warning box: what is wrong, then
 * either the new name or the rename error followed by the caller's note.
 */
#include "ecganalysis/DamagedFileAside.h"

#include "platform/Dialogs.h"
#include "platform/core/KeepAside.h"
#include "shell/core/Language.h"

#include <QApplication>

bool KeepDamagedFileAside(const QString& path, const QString& damage, const QString& notSavedInItsPlace,
                          const QString& title) {
  QString error;
  const QString kept = zeph::platform::keepAside(path, QStringLiteral(".damaged"), &error);
  QString text = damage + '\n';
  if (!kept.isEmpty())
    text += byLanguage("Повреденият файл е запазен като %1.", "The damaged file is kept as %1.").arg(kept);
  else
    text += byLanguage("Той не може да бъде преименуван (%1), затова %2", "It cannot be renamed (%1), so %2")
                .arg(error, notSavedInItsPlace);
  // The box waits for the reader, not for the work behind it.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  zeph::platform::MessageBoxA(text, title, zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING);
  // Takes off the arrow cursor after the box closes, bringing back the cursor set before.
  QApplication::restoreOverrideCursor();
  // True only when keepAside returned a name; an empty name means the file is still at `path`.
  return !kept.isEmpty();
}
