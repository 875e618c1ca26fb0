#pragma once
// A study's file that cannot be read (its analysis file, its report texts) is never written over: it
// is renamed beside itself, where the user can still find it, and the user is told why and where.
#include <QString>

// Renames `path` to "<path>.damaged" (".damaged.2", … when one is kept there already) and tells it in a
// box titled `title`: `damage` (what is wrong with the file, and what the program does instead),
// then where the file was kept, or else why it could not be renamed followed by `notSavedInItsPlace`.
// False when the file stayed where it was: nothing may then be saved in its place.
bool KeepDamagedFileAside(const QString& path, const QString& damage, const QString& notSavedInItsPlace,
                          const QString& title);
