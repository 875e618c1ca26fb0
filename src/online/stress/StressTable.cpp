/*
 * Keeps the stress-test rows in an SQLite table reached through a named connection. open() creates
 * the STDB folder and passes the table's name, create statement, indexes and columns to
 * openNumberedTable. Only a successful open sets open_, which the other methods check before they
 * touch the table. append, saveNotes and deleteRow write through that connection, row reads one
 * row back column by column, and every failure leaves its text in lastError_ through fail().
 * append numbers new rows by DBRec from 0 upward, and deleteRow may remove the record file that a
 * deleted row names.
 */
#include "online/stress/StressTable.h"

#include "online/stress/NumberedTable.h"
#include "shell/core/Language.h"
#include "shell/core/PatientRegister.h"
#include "shell/core/SqlErrorText.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zeph::online {

namespace {

// The table name is used both for the SQL statements and for the table definition given to
// openNumberedTable.
constexpr char kTable[] = "STestDB";

// DBRec is declared INT, not INTEGER, so that it is a key of its own rather than SQLite's row id.
constexpr char kCreateTable[] =
    "CREATE TABLE IF NOT EXISTS STestDB ("
    "DBRec INT PRIMARY KEY NOT NULL, PatName TEXT, PatID INTEGER, PatSex TEXT, PatWeight INTEGER, "
    "PatHeight INTEGER, PatDateBirth TEXT, PatDateRec TEXT, PatFile TEXT, "
    "PatMed TEXT, PatReason TEXT, PatDia TEXT)";

// The order here is the column order of the INSERT in append and of the SELECT in row, which reads
// value(0) as DBRec through value(11) as PatDia, so a column added or moved must change all three
// together.
constexpr const char* kColumns[] = {"DBRec",     "PatName",      "PatID",      "PatSex",  "PatWeight", "PatHeight",
                                    "PatDateBirth", "PatDateRec", "PatFile", "PatMed",  "PatReason", "PatDia"};

// Seven pairs of index name and indexed column, passed with the table definition in open().
const std::vector<std::pair<QString, QString>> kIndexes{
    {"InxName", "PatName"},     {"InxDateRec", "PatDateRec"}, {"InxPSex", "PatSex"},
    {"InxWeght", "PatWeight"},  {"InxPHeight", "PatHeight"},  {"InxPID", "PatID"},
    {"InxPDateBirth", "PatDateBirth"},
};

// An invalid date is stored as empty text, which QDate::fromString in row() reads back as an
// invalid date.
QString dateText(const QDate& date) { return date.isValid() ? date.toString(Qt::ISODate) : QString(); }

QString notOpenText() {
  return byLanguage("таблицата на пробите с натоварване не е отворена", "the stress-test table is not open");
}

}  // namespace

StressTable::StressTable(QString baseFolder) : baseFolder_(std::move(baseFolder)) {}

StressTable::~StressTable() { close(); }

// The guard lets the destructor call close() after an explicit close() without closing the
// connection a second time.
void StressTable::close() {
  if (!open_) return;
  open_ = false;
  closeNumberedTable(kStressConnection);
}

// For a base folder "/prog" this gives "/prog/STDB/STestDB.db".
QString StressTable::databasePath() const {
  return QDir(baseFolder_).filePath(QString("%1/%2").arg(kStressFolder, kStressTableFile));
}

// The connection is looked up by name without being opened, so a caller gets a usable handle only
// after open() has succeeded.
QSqlDatabase StressTable::database() const { return QSqlDatabase::database(kStressConnection, false); }

// Returns false so that a caller can store the message and fail in one statement, as in "return
// fail(...)".
bool StressTable::fail(const QString& what) {
  lastError_ = what;
  return false;
}

// Calling open() again while the table is open returns Opened without doing anything. The folder
// is created before the database file, and open_ is set only on NumberedTableOpen::Opened, so any
// other result leaves the table closed with the reason in lastError_.
StressTable::OpenResult StressTable::open() {
  if (open_) return OpenResult::Opened;
  if (!QDir(baseFolder_).mkpath(kStressFolder)) {
    fail(zeph::shell::folderNotCreatedText(QDir(baseFolder_).filePath(kStressFolder)));
    return OpenResult::FolderFailed;
  }
  const NumberedTableDefinition definition{
      kStressConnection, databasePath(), kTable, kCreateTable, kIndexes, QStringList(std::begin(kColumns), std::end(kColumns))};
  switch (openNumberedTable(definition, lastError_)) {
    case NumberedTableOpen::Opened: break;
    case NumberedTableOpen::CreateFailed: return OpenResult::CreateFailed;
    case NumberedTableOpen::LoadFailed: return OpenResult::LoadFailed;
    case NumberedTableOpen::Refused: return OpenResult::Refused;
  }
  open_ = true;
  return OpenResult::Opened;
}

// All the steps run in one transaction. When rowNamingFile returns a DBRec, that row is deleted
// and the new one is inserted under the same number. Otherwise the next free number is used. Any
// failed step or a failed commit rolls everything back.
std::optional<int> StressTable::append(const StressRow& row) {
  QSqlDatabase db = database();
  if (!open_ || !db.transaction()) {
    fail(open_ ? zeph::shell::sqlErrorText(db.lastError()) : notOpenText());
    return std::nullopt;
  }
  bool ok = false;
  std::optional<int> dbRec = rowNamingFile(db, kTable, row.PatFile, ok);
  const bool replacing = dbRec.has_value();
  QSqlQuery query(db);
  // The next number: the row count while the rows are numbered 0, 1, 2 ...
  if (ok && !replacing) {
    // COALESCE makes an empty table give -1 + 1 = 0. Rows numbered 0..4 give 5.
    ok = query.exec(QString("SELECT COALESCE(MAX(DBRec), -1) + 1 FROM %1").arg(kTable)) && query.next();
    if (ok) dbRec = query.value(0).toInt();
  }
  if (ok && replacing) {
    query.prepare(QString("DELETE FROM %1 WHERE DBRec = ?").arg(kTable));
    query.addBindValue(*dbRec);
    ok = query.exec();
  }
  if (ok) {
    query.prepare(QString("INSERT INTO %1 (DBRec, PatName, PatID, PatSex, PatWeight, PatHeight, PatDateBirth, "
                          "PatDateRec, PatFile, PatMed, PatReason, PatDia) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(kTable));
    // The bind order follows the column list of the INSERT. The dates are bound as ISO text
    // through dateText.
    for (const QVariant& value : QVariantList{*dbRec, row.PatName, row.PatID, row.PatSex, row.PatWeight, row.PatHeight,
                                              dateText(row.PatDateBirth), dateText(row.PatDateRec), row.PatFile,
                                              row.PatMed, row.PatReason, row.PatDia}) {
      query.addBindValue(value);
    }
    ok = query.exec();
  }
  if (!ok || !db.commit()) {
    // The query's own error is preferred because it names the failing statement. The database
    // error covers a failed commit or a failed rowNamingFile.
    fail(zeph::shell::sqlErrorText(query.lastError().isValid() ? query.lastError() : db.lastError()));
    db.rollback();
    return std::nullopt;
  }
  return dbRec;
}

// Sorting by DBRec makes the grid's row order the numbering order.
QString StressTable::browseStatement() {
  return QString("select DBRec, PatName, PatID  from %1 order by DBRec").arg(kTable);
}

// Returns 0 for an empty table, a closed table or a failed query alike.
int StressTable::rowCount() {
  QSqlQuery query(database());
  if (!open_ || !query.exec(QString("SELECT count(*) FROM %1").arg(kTable)) || !query.next()) return 0;
  return query.value(0).toInt();
}

// The name condition takes the prefix twice, so it is bound twice. The position comes back through
// `position`.
bool StressTable::findByName(const QString& prefix, std::optional<int>& position) {
  if (!open_) return fail(notOpenText());
  return firstRowPosition(database(), kTable, "DBRec", kNamePrefixCondition, {prefix, prefix},
                                       position, lastError_);
}

std::optional<StressRow> StressTable::row(int dbRec) {
  QSqlQuery query(database());
  query.prepare(QString("SELECT %1 FROM %2 WHERE DBRec = ?").arg(QStringList(std::begin(kColumns), std::end(kColumns)).join(", "), kTable));
  query.addBindValue(dbRec);
  if (!open_ || !query.exec() || !query.next()) {
    // When the query ran but found no row, the text names the missing DBRec instead of an SQL
    // error.
    fail(query.lastError().isValid() ? zeph::shell::sqlErrorText(query.lastError()) : zeph::shell::noRowText(dbRec));
    return std::nullopt;
  }
  StressRow row;
  row.DBRec = query.value(0).toInt();
  row.PatName = query.value(1).toString();
  row.PatID = query.value(2).toInt();
  row.PatSex = query.value(3).toString();
  row.PatWeight = query.value(4).toInt();
  row.PatHeight = query.value(5).toInt();
  row.PatDateBirth = QDate::fromString(query.value(6).toString(), Qt::ISODate);
  row.PatDateRec = QDate::fromString(query.value(7).toString(), Qt::ISODate);
  row.PatFile = query.value(8).toString();
  row.PatMed = query.value(9).toString();
  row.PatReason = query.value(10).toString();
  row.PatDia = query.value(11).toString();
  return row;
}

bool StressTable::saveNotes(int dbRec, const QString& med, const QString& reason, const QString& diagnosis) {
  if (!open_) return fail(notOpenText());
  return saveRowNotes(database(), kTable, dbRec, {med, reason, diagnosis}, lastError_);
}

QString StressTable::recordFilePath(const QString& patFile) const {
  return zeph::shell::ResolveInsideFolder(QDir(baseFolder_).filePath(kStressRecordFolder), patFile);
}

// The row is read first so that its PatFile is still known after the delete. The file is removed
// only when the path resolves inside data/StressTest and no remaining row names it. The return
// value of QFile::remove is not checked, so true reports the table change only.
bool StressTable::deleteRow(int dbRec) {
  const std::optional<StressRow> gone = row(dbRec);
  if (!gone) return false;
  if (!deleteNumberedRow(database(), kTable, dbRec, lastError_)) return false;
  const bool stillNamed = rowsHolding(database(), kTable, "PatFile", gone->PatFile) > 0;
  const QString file = recordFilePath(gone->PatFile);
  if (!file.isEmpty() && !stillNamed) QFile::remove(file);
  return true;
}

}  // namespace zeph::online
