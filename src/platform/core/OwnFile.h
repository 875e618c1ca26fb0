#pragma once
// The program's files of fixed name are its own. A name that is a symbolic link, or a file that has
// another name besides (a hard link, st_nlink > 1), is a file somebody else may use as well: a file
// the program writes in place (a table, the exit note) is refused under such a name, or replaced.
#include <QString>

namespace zeph::platform {

// True when `path` is a symbolic link, or a file with more than one name.
bool isLinkedFile(const QString& path);

// The first of a SQLite database's files (the table, and its "-journal", "-wal" and "-shm", which
// SQLite writes beside it) that is a link; empty when none is.
QString linkedDatabaseFile(const QString& database);

// "<path> is a link; ZEPH uses only its own files", in the interface language (0 Bulgarian,
// otherwise English): what a refused link is told with.
QString linkRefusal(const QString& path, int languageIndex);

}  // namespace zeph::platform
