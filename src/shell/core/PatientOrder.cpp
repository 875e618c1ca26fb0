#include "shell/core/PatientOrder.h"

#include "shell/core/SqlErrorText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace zeph::shell::order {

namespace {

constexpr char kTable[] = "VK17Pat";
// Up to this many name matches are sorted by the sort column; more are found by walking the sort
// column's index until the first match, which is then near.
constexpr int kFewMatches = 2000;

bool run(QSqlQuery& query, const QVariantList& values, QString& error) {
  for (const QVariant& value : values) query.addBindValue(value);
  if (query.exec()) return true;
  error = sqlErrorText(query.lastError());
  return false;
}

// A one-value query; `value` is null when it gives no row or a NULL.
bool single(QSqlDatabase db, const QString& statement, const QVariantList& values, QVariant& value, QString& error) {
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.prepare(statement)) {
    error = sqlErrorText(query.lastError());
    return false;
  }
  if (!run(query, values, error)) return false;
  value = query.next() ? query.value(0) : QVariant();
  return true;
}

bool byRecordNumber(const QString& column) { return column == "DBRec"; }

QString orderKey(const QString& column) { return byRecordNumber(column) ? "rowid" : column + ", rowid"; }

}  // namespace

NameRange nameRange(const QString& prefix, bool useIndex) {
  // A unary plus keeps SQLite from using the name index for the condition.
  const QString name = useIndex ? "PatName" : "+PatName";
  if (prefix.isEmpty()) return {name + " >= ''", {}};
  // No UTF-8 text ends in the byte 0xFF, so raising the last byte never carries; the bound is bound
  // as bytes and compared as text, byte by byte, as the index orders names.
  QByteArray below = prefix.toUtf8();
  below.back() = static_cast<char>(static_cast<unsigned char>(below.back()) + 1);
  return {QString("%1 >= ? AND %1 < CAST(? AS TEXT)").arg(name), {prefix, below}};
}

bool rowIdsInTableOrder(QSqlDatabase db, bool& inOrder, QString& error) {
  QVariant backwards;
  if (!single(db,
              QString("SELECT count(*) FROM (SELECT rowid - lag(rowid) OVER (ORDER BY DBRec) AS step FROM %1) "
                      "WHERE step < 0")
                  .arg(kTable),
              {}, backwards, error)) {
    return false;
  }
  inOrder = backwards.toInt() == 0;
  return true;
}

bool putRowIdsInTableOrder(QSqlDatabase db, QString& error) {
  QSqlQuery query(db);
  for (const QString& statement :
       {QString("UPDATE %1 SET rowid = -rowid").arg(kTable),
        QString("UPDATE %1 SET rowid = m.n FROM (SELECT rowid AS id, ROW_NUMBER() OVER (ORDER BY DBRec) AS n "
                "FROM %1) AS m WHERE %1.rowid = m.id")
            .arg(kTable)}) {
    if (!query.exec(statement)) {
      error = sqlErrorText(query.lastError());
      return false;
    }
  }
  return true;
}

bool rowIdOfRecord(QSqlDatabase db, int dbRec, std::optional<qint64>& rowId, QString& error) {
  QVariant value;
  if (!single(db, QString("SELECT rowid FROM %1 WHERE DBRec = ?").arg(kTable), {dbRec}, value, error)) return false;
  rowId = value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
  return true;
}

bool firstRowWithName(QSqlDatabase db, const QString& column, const QString& prefix, std::optional<qint64>& rowId,
                      QString& error) {
  NameRange range = nameRange(prefix);
  QString statement;
  if (byRecordNumber(column)) {
    statement = QString("SELECT min(rowid) FROM %1 WHERE %2").arg(kTable, range.condition);
  } else {
    if (column != "PatName") {
      QVariant matches;
      if (!single(db, QString("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 LIMIT %3)")
                          .arg(kTable, range.condition)
                          .arg(kFewMatches),
                  range.values, matches, error)) {
        return false;
      }
      if (matches.toInt() >= kFewMatches) range = nameRange(prefix, false);
    }
    statement = QString("SELECT rowid FROM %1 WHERE %2 ORDER BY %3 LIMIT 1").arg(kTable, range.condition, orderKey(column));
  }
  QVariant value;
  if (!single(db, statement, range.values, value, error)) return false;
  rowId = value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
  return true;
}

bool positionOfRowId(QSqlDatabase db, const QString& column, qint64 rowId, int& position, QString& error) {
  QString statement;
  if (byRecordNumber(column)) {
    statement = QString("SELECT count(*) FROM %1 WHERE rowid < ?").arg(kTable);
  } else {
    // Rows before (c, r): NULLs first (ORDER BY puts them there), then smaller values, then equal
    // values with a smaller row id.
    statement = QString("SELECT (SELECT count(*) FROM %1 WHERE %2 IS NULL AND (k.c IS NOT NULL OR rowid < k.r)) "
                        "+ (SELECT count(*) FROM %1 WHERE %2 < k.c) "
                        "+ (SELECT count(*) FROM %1 WHERE %2 = k.c AND rowid < k.r) "
                        "FROM (SELECT %2 AS c, rowid AS r FROM %1 WHERE rowid = ?) AS k")
                    .arg(kTable, column);
  }
  QVariant value;
  if (!single(db, statement, {rowId}, value, error)) return false;
  position = value.toInt();
  return true;
}

bool rowsAt(QSqlDatabase db, const QString& column, const QStringList& columns, int first, int count,
            std::vector<QVariantList>& rows, QString& error) {
  rows.clear();
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.prepare(QString("SELECT %1 FROM %2 ORDER BY %3 LIMIT ? OFFSET ?")
                         .arg(columns.join(", "), kTable, orderKey(column)))) {
    error = sqlErrorText(query.lastError());
    return false;
  }
  if (!run(query, {count, first}, error)) return false;
  while (query.next()) {
    QVariantList row;
    for (int i = 0; i < columns.size(); ++i) row << query.value(i);
    rows.push_back(std::move(row));
  }
  return true;
}

}  // namespace zeph::shell::order
