#pragma once
// The reason of a failed SQLite operation on a table of the program (the patient register, the
// stress-test tables) as the user reads it: the causes a user can mend named in the interface
// language, as platform/core/SystemErrorText names a file's, and any other by SQLite's code and text;
// and the reasons the program finds itself.
#include <QString>

class QSqlError;

namespace zeph::shell {

QString sqlErrorText(const QSqlError& error);
// The table holds no row numbered `dbRec`.
QString noRowText(int dbRec);
// The folder a table stands in cannot be created.
QString folderNotCreatedText(const QString& folder);

}  // namespace zeph::shell
