/*
 * Wraps Qt's SQLite driver for a table whose rows are numbered by DBRec. openNumberedTable
 * registers a named connection and checks it step by step, and on any failure removes the
 * connection again through closeNumberedTable. The other functions take the open QSqlDatabase and
 * run one statement each. deleteNumberedRow joins a delete and renumberRows in one transaction.
 * Failures come back as text from sqlErrorText in the caller's QString.
 */
#include "online/stress/NumberedTable.h"

#include "platform/core/OwnFile.h"
#include "shell/core/Language.h"
#include "shell/core/SqlErrorText.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zeph::online {

namespace {

// Runs one unprepared statement and, on failure, leaves the driver's error text in error and
// returns false, so calls can be chained with &&.
bool run(QSqlDatabase db, const QString& statement, QString& error) {
  QSqlQuery query(db);
  if (query.exec(statement)) return true;
  error = zeph::shell::sqlErrorText(query.lastError());
  return false;
}

}  // namespace

NumberedTableOpen openNumberedTable(const NumberedTableDefinition& d, QString& error) {
  // An existing connection of that name is left untouched and reported as a load failure.
  if (QSqlDatabase::contains(d.connection)) {
    error = byLanguage("таблицата %1 вече е отворена", "the table %1 is already open").arg(d.table);
    return NumberedTableOpen::LoadFailed;
  }
  // The table is written where it stands: a link in its place, or a table with another name
  // elsewhere, would lead the writes into a file that is not the program's.
  if (const QString linked = zeph::platform::linkedDatabaseFile(d.path); !linked.isEmpty()) {
    error = zeph::platform::linkRefusal(linked, LanguageIndex);
    return NumberedTableOpen::Refused;
  }
  bool opened = false;
  {
    // The block ends this handle before failed() can call closeNumberedTable, so no live handle
    // holds the connection when it is removed.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", d.connection);
    db.setDatabaseName(d.path);
    opened = db.open();
    if (!opened) error = zeph::shell::sqlErrorText(db.lastError());
  }
  // Every later failure removes the connection, so a retry under the same name is not refused as
  // already open.
  auto failed = [&](NumberedTableOpen result) {
    closeNumberedTable(d.connection);
    return result;
  };
  if (!opened) return failed(NumberedTableOpen::LoadFailed);
  // false: fetches the connection already opened above without opening it again.
  QSqlDatabase db = QSqlDatabase::database(d.connection, false);
  // A file that is not a database fails its first read.
  if (!run(db, "SELECT count(*) FROM sqlite_master", error)) return failed(NumberedTableOpen::LoadFailed);
  // After the first failing statement created stays false and && skips the remaining indexes, so
  // error keeps that statement's reason.
  bool created = run(db, d.createStatement, error);
  for (const auto& [name, column] : d.indexes) {
    // For the pair (ix_name, PatName) on table T this runs CREATE INDEX IF NOT EXISTS ix_name ON
    // T(PatName).
    created = created && run(db, QString("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)").arg(name, d.table, column), error);
  }
  if (!created) return failed(NumberedTableOpen::CreateFailed);
  // A table of the same name from elsewhere must carry every field the program uses.
  if (!run(db, QString("SELECT %1 FROM %2 LIMIT 0").arg(d.columns.join(", "), d.table), error)) {
    return failed(NumberedTableOpen::LoadFailed);
  }
  return NumberedTableOpen::Opened;
}

void closeNumberedTable(const QString& connection) {
  {
    // The handle is released at the end of the block, before removeDatabase is called.
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
}

bool firstRowPosition(QSqlDatabase db, const QString& table, const QString& order, const QString& condition,
                      const QVariantList& values, std::optional<int>& position, QString& error) {
  // Cleared first, so it stays empty when no row matches or the query fails.
  position.reset();
  QSqlQuery query(db);
  // The inner query ranks every row from 0 before the condition filters, so n is the row's place
  // in the whole table and not among the matches; the condition can refer only to DBRec, PatName
  // and n.
  query.prepare(QString("SELECT n FROM (SELECT DBRec, PatName, ROW_NUMBER() OVER (ORDER BY %1) - 1 AS n FROM %2) "
                        "WHERE %3 ORDER BY n LIMIT 1")
                    .arg(order, table, condition));
  // Values bind positionally in order, which is why kNamePrefixCondition needs its text bound
  // twice.
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) {
    error = zeph::shell::sqlErrorText(query.lastError());
    return false;
  }
  // No match leaves position empty but still returns true.
  if (query.next()) position = query.value(0).toInt();
  return true;
}

// Rows already holding their number stay; the others are first moved to distinct negative numbers
// (-1 - DBRec keeps them apart from every target) and then given their rank, so no two rows ever
// share a key on the way.
bool renumberRows(QSqlDatabase db, const QString& table, QString& error) {
  // With rows 0, 1, 3, 4 left after deleting 2, the first update moves 3 and 4 (ranked 2 and 3) to
  // -4 and -5; the second ranks them by -1 - DBRec, that is by 3 and 4 again, and sets them to 2
  // and 3.
  return run(db,
             QString("UPDATE %1 SET DBRec = -1 - DBRec WHERE DBRec IN (SELECT DBRec FROM "
                     "(SELECT DBRec, ROW_NUMBER() OVER (ORDER BY DBRec) - 1 AS n FROM %1) WHERE DBRec <> n)")
                 .arg(table),
             error) &&
         run(db,
             QString("UPDATE %1 SET DBRec = m.n FROM (SELECT DBRec AS cur, ROW_NUMBER() OVER (ORDER BY "
                     "CASE WHEN DBRec < 0 THEN -1 - DBRec ELSE DBRec END) - 1 AS n FROM %1) AS m "
                     "WHERE %1.DBRec = m.cur AND %1.DBRec < 0")
                 .arg(table),
             error);
}

bool deleteNumberedRow(QSqlDatabase db, const QString& table, int dbRec, QString& error) {
  // The delete and the renumbering share one transaction, so a failed renumbering also undoes the
  // deletion.
  if (!db.transaction()) {
    error = zeph::shell::sqlErrorText(db.lastError());
    return false;
  }
  QSqlQuery query(db);
  query.prepare(QString("DELETE FROM %1 WHERE DBRec = ?").arg(table));
  query.addBindValue(dbRec);
  // Zero affected rows counts as a failure, so a missing dbRec leaves the table unchanged.
  bool ok = query.exec() && query.numRowsAffected() == 1;
  // With no driver error, the failure can only be a missing row, which is reported with noRowText.
  if (!ok)
    error = query.lastError().isValid() ? zeph::shell::sqlErrorText(query.lastError()) : zeph::shell::noRowText(dbRec);
  // Renumbering runs only after a successful delete.
  ok = ok && renumberRows(db, table, error);
  if (ok && !db.commit()) {
    error = zeph::shell::sqlErrorText(db.lastError());
    ok = false;
  }
  // Any failure, including a failed commit, is rolled back.
  if (!ok) db.rollback();
  return ok;
}

// With ok true, nullopt means no row names the file; when several rows do, the lowest DBRec is
// returned.
std::optional<int> rowNamingFile(QSqlDatabase db, const QString& table, const QString& file, bool& ok) {
  QSqlQuery query(db);
  query.prepare(QString("SELECT DBRec FROM %1 WHERE PatFile = ? ORDER BY DBRec LIMIT 1").arg(table));
  query.addBindValue(file);
  ok = query.exec();
  if (ok && query.next()) return query.value(0).toInt();
  return std::nullopt;
}

int rowsHolding(QSqlDatabase db, const QString& table, const char* column, const QVariant& value) {
  QSqlQuery query(db);
  // column is put into the SQL text rather than bound, so it must be a column name.
  query.prepare(QString("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, column));
  query.addBindValue(value);
  if (!query.exec() || !query.next()) return 1;
  return query.value(0).toInt();
}

bool saveRowNotes(QSqlDatabase db, const QString& table, int dbRec, const QStringList& notes, QString& error) {
  QSqlQuery query(db);
  query.prepare(QString("UPDATE %1 SET PatMed = ?, PatReason = ?, PatDia = ? WHERE DBRec = ?").arg(table));
  // notes must hold exactly three strings, in the order PatMed, PatReason, PatDia, so that dbRec
  // lands on the fourth placeholder.
  for (const QString& note : notes) query.addBindValue(note);
  query.addBindValue(dbRec);
  if (query.exec()) return true;
  error = zeph::shell::sqlErrorText(query.lastError());
  return false;
}

}  // namespace zeph::online
