#pragma once
// Keeping a file out of the way instead of deleting it: a damaged file of the program is renamed
// beside itself, where the user can still find it; a file about to be rewritten is copied there as it
// was.
#include <QString>

namespace zeph::platform {

// Renames `path` (a file, a folder, or a link itself, never what it leads to) to "<path><suffix>",
// or when that name is taken to "<path><suffix>.2", ".3", …: a file kept aside earlier is never
// replaced. The new path; empty, with the reason in `error`, when it could not be renamed.
QString keepAside(const QString& path, const QString& suffix, QString* error = nullptr);

// Copies `path` to the first of those names that no file has, written whole through AtomicFile and put
// in place only while no file has the name: a copy kept earlier is never replaced. The copy's path;
// empty, with the name and the reason in `error`, when it could not be written.
QString copyAside(const QString& path, const QString& suffix, QString* error = nullptr);

}  // namespace zeph::platform
