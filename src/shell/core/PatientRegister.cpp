#include "shell/core/PatientRegister.h"

#include "platform/core/FolderPath.h"
#include "platform/core/OwnFile.h"
#include "platform/core/SystemErrorText.h"
#include "shell/core/Language.h"
#include "shell/core/PatientOrder.h"
#include "shell/core/SqlErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace zeph::shell {

namespace {

constexpr char kTable[] = "VK17Pat";
constexpr char kBackupConnection[] = "VK17PatDB.backup";

// Weight and height are numbers as typed: integer affinity sorts them by value. DBRec is declared
// INT, not INTEGER, so that it is a key of its own rather than SQLite's row id: renumbering after a
// deletion then rewrites only the key's index, not every row and every secondary index.
constexpr char kCreateTable[] =
    "CREATE TABLE IF NOT EXISTS VK17Pat ("
    "DBRec INT PRIMARY KEY NOT NULL, PatName TEXT, PatID TEXT, PatSex TEXT, PatWeight INTEGER, "
    "PatHeight INTEGER, PatDateBirth TEXT, PatDateRec TEXT, PatPM TEXT, PatFile TEXT, "
    "PatMed TEXT, PatReason TEXT, PatDia TEXT)";

constexpr const char* kAllColumns[] = {"DBRec",   "PatName", "PatID",  "PatSex",    "PatWeight",
                                       "PatHeight", "PatDateBirth", "PatDateRec", "PatPM", "PatFile",
                                       "PatMed",  "PatReason", "PatDia"};
constexpr int kGridColumnCount = 10;

// A text field of the study header, blanks around it removed.
QString headerText(const zeph::recorder::StudyHeaderBytes& header, int offset, int width) {
  return zeph::recorder::headerText(header, offset, width).trimmed();
}

QString sexText(std::uint8_t code) {
  if (code == '1') return "M";
  if (code == '0') return "F";
  return {};
}

QString allColumns() { return QStringList(std::begin(kAllColumns), std::end(kAllColumns)).join(", "); }

// PRAGMA user_version of a table whose row ids are known to follow DBRec order (PatientOrder.h).
constexpr int kRowIdsInTableOrder = 1;

QString notOpenText() { return byLanguage("таблицата на пациентите не е отворена", "the patient table is not open"); }

bool isBareFileName(const QString& name) {
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
         !name.contains(QChar(0));
}

}  // namespace

PatientRecord PatientRecordFromStudyHeader(const zeph::recorder::StudyHeaderBytes& header, const QString& studyFileName,
                                           const QString& recordDate) {
  PatientRecord record;
  namespace h = zeph::recorder::study_header;
  record.PatName = headerText(header, h::kName, h::kNameWidth);
  const char pacemaker = static_cast<char>(header[h::kPacemaker]);
  record.PatPM = pacemaker == 'Y' || pacemaker == 'N' ? QString(QChar(pacemaker)) : QString();
  record.PatSex = sexText(header[h::kSex]);
  record.PatWeight = headerText(header, h::kWeight, h::kWeightWidth);
  record.PatHeight = headerText(header, h::kHeight, h::kHeightWidth);
  record.PatID = headerText(header, h::kIdNumber, h::kIdNumberWidth);
  record.PatDateBirth = headerText(header, h::kBirthDate, h::kBirthDateWidth);
  record.PatDateRec = recordDate;
  record.PatFile = studyFileName;
  return record;
}

QStringList PatientGridColumns() {
  QStringList columns;
  for (int i = 0; i < kGridColumnCount; ++i) columns << kAllColumns[i];
  return columns;
}

QString ResolveInsideFolder(const QString& folder, const QString& fileName) {
  if (!isBareFileName(fileName)) return {};
  const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
  if (canonicalFolder.isEmpty()) return {};
  const QString path = zeph::platform::fileInFolder(canonicalFolder, fileName);
  const QFileInfo info(path);
  if (info.exists() || info.isSymLink()) {
    const QString target = info.canonicalFilePath();
    if (target.isEmpty() || QFileInfo(target).absolutePath() != canonicalFolder) return {};
  }
  return path;
}

PatientRegister::PatientRegister(QString baseFolder) : baseFolder_(std::move(baseFolder)) {}

PatientRegister::~PatientRegister() { close(); }

void PatientRegister::close() {
  if (!open_) return;
  open_ = false;
  {
    QSqlDatabase db = database();
    db.close();
  }
  QSqlDatabase::removeDatabase(kPatientConnection);
}

QString PatientRegister::databasePath() const {
  return QDir(baseFolder_).filePath(QString("%1/%2").arg(kPatientFolder, kPatientTableFile));
}

QSqlDatabase PatientRegister::database() const { return QSqlDatabase::database(kPatientConnection, false); }

bool PatientRegister::isOpen() const { return open_; }

bool PatientRegister::fail(const QString& what) {
  lastError_ = what;
  return false;
}

bool PatientRegister::exec(const QString& statement) {
  QSqlQuery query(database());
  if (!query.exec(statement)) return fail(sqlErrorText(query.lastError()));
  return true;
}

PatientRegister::OpenResult PatientRegister::open() {
  if (open_) return OpenResult::Opened;
  if (!QDir(baseFolder_).mkpath(kPatientFolder)) {
    fail(folderNotCreatedText(QDir(baseFolder_).filePath(kPatientFolder)));
    return OpenResult::FolderFailed;
  }
  if (QSqlDatabase::contains(kPatientConnection)) {
    fail(byLanguage("таблицата на пациентите вече е отворена", "the patient table is already open"));
    return OpenResult::LoadFailed;
  }
  // The table is written where it stands: a link in its place, or a table with another name
  // elsewhere, would lead the writes into a file that is not the program's.
  if (const QString linked = zeph::platform::linkedDatabaseFile(databasePath()); !linked.isEmpty()) {
    fail(zeph::platform::linkRefusal(linked, LanguageIndex));
    return OpenResult::Refused;
  }
  bool opened = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kPatientConnection);
    db.setDatabaseName(databasePath());
    opened = db.open();
    if (!opened) fail(sqlErrorText(db.lastError()));
  }
  if (!opened) {
    QSqlDatabase::removeDatabase(kPatientConnection);
    return OpenResult::LoadFailed;
  }
  open_ = true;
  // A file that is not a database fails its first read.
  if (!exec("SELECT count(*) FROM sqlite_master")) {
    close();
    return OpenResult::LoadFailed;
  }
  bool created = exec(kCreateTable);
  for (const PatientIndex& index : kPatientIndexes) {
    created = created && exec(QString("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)").arg(index.name, kTable, index.column));
  }
  if (!created) {
    close();
    return OpenResult::CreateFailed;
  }
  // A table of the same name from elsewhere must carry every field the register uses.
  if (!exec(QString("SELECT %1 FROM %2 LIMIT 0").arg(allColumns(), kTable)) || !keepRowIdsInTableOrder()) {
    close();
    return OpenResult::LoadFailed;
  }
  return OpenResult::Opened;
}

// Every table this register writes keeps its row ids in DBRec order and says so in user_version;
// any other table is checked once, and its row ids are put in order when they are not.
bool PatientRegister::keepRowIdsInTableOrder() {
  QSqlQuery version(database());
  if (!version.exec("PRAGMA user_version") || !version.next()) return fail(sqlErrorText(version.lastError()));
  if (version.value(0).toInt() == kRowIdsInTableOrder) return true;
  QSqlDatabase db = database();
  bool inOrder = false;
  QString error;
  if (!order::rowIdsInTableOrder(db, inOrder, error)) return fail(error);
  const QString mark = QString("PRAGMA user_version = %1").arg(kRowIdsInTableOrder);
  if (inOrder) {
    exec(mark);  // a table that cannot be written is read as it is
    return true;
  }
  if (!db.transaction()) return fail(sqlErrorText(db.lastError()));
  const bool ok = order::putRowIdsInTableOrder(db, error) && exec(mark);
  if (ok && db.commit()) return true;
  if (!error.isEmpty()) fail(error);
  db.rollback();
  return false;
}

std::optional<int> PatientRegister::addStudy(const PatientRecord& record) {
  QSqlDatabase db = database();
  if (!open_ || !db.transaction()) {
    fail(open_ ? sqlErrorText(db.lastError()) : notOpenText());
    return std::nullopt;
  }
  QSqlQuery query(db);
  query.prepare(QString("SELECT DBRec FROM %1 WHERE PatFile = ? ORDER BY DBRec LIMIT 1").arg(kTable));
  query.addBindValue(record.PatFile);
  bool ok = query.exec();
  std::optional<int> dbRec;
  if (ok && query.next()) dbRec = query.value(0).toInt();
  const QVariantList values{record.PatName,      record.PatID,      record.PatSex, record.PatWeight, record.PatHeight,
                            record.PatDateBirth, record.PatDateRec, record.PatPM,  record.PatFile};
  if (ok && dbRec) {
    query.prepare(QString("UPDATE %1 SET PatName = ?, PatID = ?, PatSex = ?, PatWeight = ?, PatHeight = ?, "
                          "PatDateBirth = ?, PatDateRec = ?, PatPM = ?, PatFile = ? WHERE DBRec = ?")
                      .arg(kTable));
    for (const QVariant& value : values) query.addBindValue(value);
    query.addBindValue(*dbRec);
    ok = query.exec();
  } else if (ok) {
    ok = query.exec(QString("SELECT COALESCE(MAX(DBRec), -1) + 1 FROM %1").arg(kTable)) && query.next();
    if (ok) dbRec = query.value(0).toInt();
    query.prepare(QString("INSERT INTO %1 (DBRec, PatName, PatID, PatSex, PatWeight, PatHeight, PatDateBirth, "
                          "PatDateRec, PatPM, PatFile, PatMed, PatReason, PatDia) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '')")
                      .arg(kTable));
    query.addBindValue(dbRec.value_or(0));
    for (const QVariant& value : values) query.addBindValue(value);
    ok = ok && query.exec();
  }
  if (!ok || !db.commit()) {
    fail(sqlErrorText(query.lastError().isValid() ? query.lastError() : db.lastError()));
    db.rollback();
    return std::nullopt;
  }
  return dbRec;
}

bool PatientRegister::sortBy(const QString& column) {
  if (column == "DBRec") {
    sortColumn_ = column;
    return true;
  }
  for (const PatientIndex& index : kPatientIndexes) {
    if (column == index.column) {
      sortColumn_ = index.column;
      return true;
    }
  }
  return false;
}

int PatientRegister::rowCount() {
  QSqlQuery query(database());
  if (!open_ || !query.exec(QString("SELECT count(*) FROM %1").arg(kTable)) || !query.next()) return 0;
  return query.value(0).toInt();
}

bool PatientRegister::rowsAt(int first, int count, std::vector<QVariantList>& rows) {
  QString error;
  if (!open_) return fail(notOpenText());
  if (!order::rowsAt(database(), sortColumn_, PatientGridColumns(), first, count, rows, error)) return fail(error);
  return true;
}

bool PatientRegister::positionOfRowId(std::optional<qint64> rowId, std::optional<int>& position) {
  position.reset();
  if (!rowId) return true;
  int at = 0;
  QString error;
  if (!order::positionOfRowId(database(), sortColumn_, *rowId, at, error)) return fail(error);
  position = at;
  return true;
}

bool PatientRegister::findByName(const QString& prefix, std::optional<int>& position) {
  std::optional<qint64> rowId;
  QString error;
  if (!open_) return fail(notOpenText());
  if (!order::firstRowWithName(database(), sortColumn_, prefix, rowId, error)) return fail(error);
  return positionOfRowId(rowId, position);
}

bool PatientRegister::positionOf(int dbRec, std::optional<int>& position) {
  std::optional<qint64> rowId;
  QString error;
  if (!open_) return fail(notOpenText());
  if (!order::rowIdOfRecord(database(), dbRec, rowId, error)) return fail(error);
  return positionOfRowId(rowId, position);
}

std::optional<PatientRecord> PatientRegister::record(int dbRec) {
  QSqlQuery query(database());
  query.prepare(QString("SELECT %1 FROM %2 WHERE DBRec = ?").arg(allColumns(), kTable));
  query.addBindValue(dbRec);
  if (!open_ || !query.exec() || !query.next()) {
    fail(query.lastError().isValid() ? sqlErrorText(query.lastError()) : noRowText(dbRec));
    return std::nullopt;
  }
  PatientRecord row;
  row.DBRec = query.value(0).toInt();
  QString* texts[] = {&row.PatName,    &row.PatID,      &row.PatSex, &row.PatWeight, &row.PatHeight, &row.PatDateBirth,
                      &row.PatDateRec, &row.PatPM,      &row.PatFile, &row.PatMed,   &row.PatReason, &row.PatDia};
  for (int i = 0; i < static_cast<int>(std::size(texts)); ++i) *texts[i] = query.value(i + 1).toString();
  return row;
}

bool PatientRegister::saveNotes(int dbRec, const QString& med, const QString& reason, const QString& diagnosis) {
  QSqlQuery query(database());
  query.prepare(QString("UPDATE %1 SET PatMed = ?, PatReason = ?, PatDia = ? WHERE DBRec = ?").arg(kTable));
  query.addBindValue(med);
  query.addBindValue(reason);
  query.addBindValue(diagnosis);
  query.addBindValue(dbRec);
  if (!open_ || !query.exec()) return fail(sqlErrorText(query.lastError()));
  return true;
}

QString PatientRegister::studyFilePath(const QString& patFile) const {
  return ResolveInsideFolder(QDir(baseFolder_).filePath("data"), patFile);
}

// Table order is DBRec order. Rows already holding their number stay; the others are first moved
// to distinct negative numbers (-1 - DBRec keeps them apart from every target) and then given their
// rank, so no two rows ever share a key on the way.
bool PatientRegister::renumber() {
  return exec(QString("UPDATE %1 SET DBRec = -1 - DBRec WHERE DBRec IN (SELECT DBRec FROM "
                      "(SELECT DBRec, ROW_NUMBER() OVER (ORDER BY DBRec) - 1 AS n FROM %1) WHERE DBRec <> n)")
                  .arg(kTable)) &&
         exec(QString("UPDATE %1 SET DBRec = m.n FROM (SELECT DBRec AS cur, ROW_NUMBER() OVER (ORDER BY "
                      "CASE WHEN DBRec < 0 THEN -1 - DBRec ELSE DBRec END) - 1 AS n FROM %1) AS m "
                      "WHERE %1.DBRec = m.cur AND %1.DBRec < 0")
                  .arg(kTable));
}

// Numbers that ran 0, 1, 2 ... before the deletion only close the gap: the rows after it move down by
// one, in ascending order (the row ids follow DBRec), so each takes the number its predecessor left.
// Should SQLite ever meet a taken number on the way, the statement undoes itself and the general
// renumbering runs instead.
bool PatientRegister::renumberAfterDeleting(int dbRec, bool wasRunning) {
  if (!wasRunning) return renumber();
  QSqlQuery shift(database());
  shift.prepare(QString("UPDATE %1 SET DBRec = DBRec - 1 WHERE DBRec > ?").arg(kTable));
  shift.addBindValue(dbRec);
  return shift.exec() || renumber();
}

// Only a study file that the register can open has files in Archive; of those, a file that a
// remaining row's study also names stays (study files "A.dat" and "A.bin" share the analysis file
// "A.spl"). When the remaining rows cannot be read, every file stays.
void PatientRegister::removeStudyArchiveFiles(const QString& patFile, const StudyArchiveFiles& archiveFilesOf) {
  if (!archiveFilesOf || studyFilePath(patFile).isEmpty()) return;
  QStringList files = archiveFilesOf(patFile);
  QSqlQuery remaining(database());
  if (!remaining.exec(QString("SELECT PatFile FROM %1").arg(kTable))) return;
  while (remaining.next()) {
    for (const QString& shared : archiveFilesOf(remaining.value(0).toString())) files.removeAll(shared);
  }
  if (remaining.lastError().isValid()) return;
  const QString archive = QDir(baseFolder_).filePath("Archive");
  for (const QString& name : files) {
    const QString path = ResolveInsideFolder(archive, name);
    if (!path.isEmpty()) QFile::remove(path);
  }
}

bool PatientRegister::deleteRow(int dbRec, const StudyArchiveFiles& archiveFilesOf) {
  const std::optional<PatientRecord> row = removeRow(dbRec);
  if (!row) return false;
  removeStudyFiles(*row, archiveFilesOf);
  return true;
}

std::optional<PatientRecord> PatientRegister::removeRow(int dbRec) {
  std::optional<PatientRecord> row = record(dbRec);
  if (!row) return std::nullopt;
  QSqlDatabase db = database();
  if (!db.transaction()) {
    fail(sqlErrorText(db.lastError()));
    return std::nullopt;
  }
  QSqlQuery query(db);
  // Running numbers: the smallest is 0 and the largest one less than the row count.
  bool ok = query.exec(QString("SELECT (SELECT min(DBRec) FROM %1) = 0 AND "
                               "(SELECT max(DBRec) FROM %1) = (SELECT count(*) FROM %1) - 1")
                           .arg(kTable)) &&
            query.next();
  const bool wasRunning = ok && query.value(0).toBool();
  query.prepare(QString("DELETE FROM %1 WHERE DBRec = ?").arg(kTable));
  query.addBindValue(dbRec);
  ok = ok && query.exec() && query.numRowsAffected() == 1;
  if (!ok) fail(query.lastError().isValid() ? sqlErrorText(query.lastError()) : noRowText(dbRec));
  ok = ok && renumberAfterDeleting(dbRec, wasRunning);
  if (ok && !db.commit()) ok = fail(sqlErrorText(db.lastError()));
  if (!ok) {
    db.rollback();
    return std::nullopt;
  }
  current_.reset();
  return row;
}

bool PatientRegister::namesStudyFile(const QString& patFile) { return stillNamed("PatFile", patFile); }

bool PatientRegister::stillNamed(const char* column, const QString& value) {
  QSqlQuery check(database());
  check.prepare(QString("SELECT count(*) FROM %1 WHERE %2 = ?").arg(kTable, column));
  check.addBindValue(value);
  return !check.exec() || !check.next() || check.value(0).toInt() > 0;
}

void PatientRegister::removeStudyFiles(const PatientRecord& row, const StudyArchiveFiles& archiveFilesOf) {
  const QString study = studyFilePath(row.PatFile);
  if (!study.isEmpty() && !namesStudyFile(row.PatFile)) QFile::remove(study);
  removeStudyArchiveFiles(row.PatFile, archiveFilesOf);
  if (!row.PatID.isEmpty() && !stillNamed("PatID", row.PatID)) {
    const QString archive = QDir(baseFolder_).filePath("Archive");
    for (const char* stem : {"ShowMaxE", "GenFile"}) {
      const QString side = ResolveInsideFolder(archive, stem + row.PatID + ".dat");
      if (!side.isEmpty()) QFile::remove(side);
    }
  }
}

bool BackupPatientDatabase(const QString& baseFolder, QString* error) {
  auto failed = [error](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  const QDir base(baseFolder);
  const QString source = base.filePath(QString("%1/%2").arg(kPatientFolder, kPatientTableFile));
  if (!QFileInfo(source).isFile()) return failed(byLanguage("няма таблица на пациентите", "there is no patient table"));
  // A table the register refuses is not the program's either: nothing of it goes into the archive.
  if (const QString linked = zeph::platform::linkedDatabaseFile(source); !linked.isEmpty())
    return failed(zeph::platform::linkRefusal(linked, LanguageIndex));
  if (!base.mkpath(kPatientBackupFolder)) return failed(folderNotCreatedText(base.filePath(kPatientBackupFolder)));
  const QString target = base.filePath(QString("%1/%2").arg(kPatientBackupFolder, kPatientTableFile));
  const QString temporary = patientBackupPart(target);
  QFile::remove(temporary);

  // SQLite writes the copy and reports every failed write (a full disk included).
  QString reason;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kBackupConnection);
    db.setDatabaseName(source);
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    if (db.open()) {
      QSqlQuery query(db);
      query.prepare("VACUUM INTO ?");
      query.addBindValue(temporary);
      if (!query.exec()) reason = sqlErrorText(query.lastError());
    } else {
      reason = sqlErrorText(db.lastError());
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(kBackupConnection);

  QFile written(temporary);
  if (reason.isEmpty() && (!written.open(QIODevice::ReadWrite) || ::fsync(written.handle()) != 0))
    reason = zeph::platform::systemErrorText(errno);
  written.close();
  if (reason.isEmpty() &&
      std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
    reason = zeph::platform::systemErrorText(errno);
  if (reason.isEmpty()) return true;
  QFile::remove(temporary);
  return failed(reason);
}

}  // namespace zeph::shell
