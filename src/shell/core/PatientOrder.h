#pragma once
// The patient table's order, read through its indexes. The table order is DBRec order, and the
// register keeps every row's SQLite row id in that same order (rows are appended, and renumbering
// never reorders them). Each secondary index carries the row id, so (column, row id) is the order
// "by column, then DBRec" straight from the index: a name search, a row's position and a page of
// the grid are index range queries that never sort or walk the whole table.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace zeph::shell::order {

// Rows whose PatName begins with `prefix` (case-sensitive, every character literal): the range
// [prefix, prefix with its last byte raised by one) of the name index.
struct NameRange {
  QString condition;    // over PatName, with placeholders
  QVariantList values;  // to bind, in order
};
NameRange nameRange(const QString& prefix, bool useIndex = true);

// Whether the row ids follow DBRec order; a table written by another program may not.
bool rowIdsInTableOrder(QSqlDatabase db, bool& inOrder, QString& error);
// Gives every row a new row id in DBRec order (the rows and their numbers stay as they are).
bool putRowIdsInTableOrder(QSqlDatabase db, QString& error);

// Each function is false on a table error (with the reason in `error`). `column` is the sort column,
// "DBRec" or an indexed column; the order is that column, then DBRec.
bool rowIdOfRecord(QSqlDatabase db, int dbRec, std::optional<qint64>& rowId, QString& error);
bool firstRowWithName(QSqlDatabase db, const QString& column, const QString& prefix, std::optional<qint64>& rowId,
                      QString& error);
bool positionOfRowId(QSqlDatabase db, const QString& column, qint64 rowId, int& position, QString& error);
// The given columns of the rows at positions first .. first + count - 1.
bool rowsAt(QSqlDatabase db, const QString& column, const QStringList& columns, int first, int count,
            std::vector<QVariantList>& rows, QString& error);

}  // namespace zeph::shell::order
