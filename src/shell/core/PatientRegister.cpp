#include "shell/core/PatientRegister.h"

#include "shell/core/NumberedTable.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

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

QString orderColumns(const QString& column) { return QString("%1, DBRec").arg(column); }

QString orderClause(const QString& column) { return " ORDER BY " + orderColumns(column); }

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
  const QString path = QDir(canonicalFolder).filePath(fileName);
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
  closeNumberedTable(kPatientConnection);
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

PatientRegister::OpenResult PatientRegister::open() {
  if (open_) return OpenResult::Opened;
  if (!QDir(baseFolder_).mkpath(kPatientFolder)) {
    fail("cannot create " + QDir(baseFolder_).filePath(kPatientFolder));
    return OpenResult::FolderFailed;
  }
  NumberedTableDefinition definition{kPatientConnection, databasePath(), kTable, kCreateTable, {}, {}};
  for (const PatientIndex& index : kPatientIndexes) definition.indexes.emplace_back(index.name, index.column);
  definition.columns = QStringList(std::begin(kAllColumns), std::end(kAllColumns));
  switch (openNumberedTable(definition, lastError_)) {
    case NumberedTableOpen::Opened: break;
    case NumberedTableOpen::CreateFailed: return OpenResult::CreateFailed;
    case NumberedTableOpen::LoadFailed: return OpenResult::LoadFailed;
  }
  open_ = true;
  return OpenResult::Opened;
}

std::optional<int> PatientRegister::addStudy(const PatientRecord& record) {
  QSqlDatabase db = database();
  if (!open_ || !db.transaction()) {
    fail(open_ ? db.lastError().text() : QString("the patient table is not open"));
    return std::nullopt;
  }
  bool ok = false;
  std::optional<int> dbRec = rowNamingFile(db, kTable, record.PatFile, ok);
  QSqlQuery query(db);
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
    fail(query.lastError().isValid() ? query.lastError().text() : db.lastError().text());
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

QString PatientRegister::browseStatement() const {
  return QString("SELECT %1 FROM %2").arg(PatientGridColumns().join(", "), kTable) + orderClause(sortColumn_);
}

int PatientRegister::rowCount() {
  QSqlQuery query(database());
  if (!open_ || !query.exec(QString("SELECT count(*) FROM %1").arg(kTable)) || !query.next()) return 0;
  return query.value(0).toInt();
}

bool PatientRegister::firstPosition(const QString& condition, const QVariantList& values,
                                    std::optional<int>& position) {
  if (!open_) return fail("the patient table is not open");
  return firstRowPosition(database(), kTable, orderColumns(sortColumn_), condition, values, position, lastError_);
}

bool PatientRegister::findByName(const QString& prefix, std::optional<int>& position) {
  return firstPosition(kNamePrefixCondition, {prefix, prefix}, position);
}

bool PatientRegister::positionOf(int dbRec, std::optional<int>& position) {
  return firstPosition("DBRec = ?", {dbRec}, position);
}

std::optional<PatientRecord> PatientRegister::record(int dbRec) {
  QSqlQuery query(database());
  query.prepare(QString("SELECT %1 FROM %2 WHERE DBRec = ?").arg(allColumns(), kTable));
  query.addBindValue(dbRec);
  if (!open_ || !query.exec() || !query.next()) {
    fail(query.lastError().isValid() ? query.lastError().text() : QString("no row %1").arg(dbRec));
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
  if (!open_) return fail("the patient table is not open");
  return saveRowNotes(database(), kTable, dbRec, {med, reason, diagnosis}, lastError_);
}

QString PatientRegister::studyFilePath(const QString& patFile) const {
  return ResolveInsideFolder(QDir(baseFolder_).filePath("data"), patFile);
}

bool PatientRegister::deleteRow(int dbRec) {
  const std::optional<PatientRecord> row = record(dbRec);
  if (!row) return false;
  if (!deleteNumberedRow(database(), kTable, dbRec, lastError_)) return false;
  current_.reset();

  auto stillNamed = [this](const char* column, const QString& value) { return rowsHolding(database(), kTable, column, value) > 0; };
  const QString study = studyFilePath(row->PatFile);
  if (!study.isEmpty() && !stillNamed("PatFile", row->PatFile)) QFile::remove(study);
  if (!row->PatID.isEmpty() && !stillNamed("PatID", row->PatID)) {
    const QString archive = QDir(baseFolder_).filePath("Archive");
    for (const char* stem : {"ShowMaxE", "GenFile"}) {
      const QString side = ResolveInsideFolder(archive, stem + row->PatID + ".dat");
      if (!side.isEmpty()) QFile::remove(side);
    }
  }
  return true;
}

bool BackupPatientDatabase(const QString& baseFolder) {
  const QDir base(baseFolder);
  const QString source = base.filePath(QString("%1/%2").arg(kPatientFolder, kPatientTableFile));
  if (!QFileInfo(source).isFile() || !base.mkpath(kPatientBackupFolder)) return false;
  const QString target = base.filePath(QString("%1/%2").arg(kPatientBackupFolder, kPatientTableFile));
  const QString temporary = target + ".part";
  QFile::remove(temporary);

  bool copied = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kBackupConnection);
    db.setDatabaseName(source);
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    if (db.open()) {
      QSqlQuery query(db);
      query.prepare("VACUUM INTO ?");
      query.addBindValue(temporary);
      copied = query.exec();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(kBackupConnection);

  QFile written(temporary);
  copied = copied && written.open(QIODevice::ReadWrite) && ::fsync(written.handle()) == 0;
  written.close();
  copied = copied && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
  if (!copied) QFile::remove(temporary);
  return copied;
}

}  // namespace zeph::shell
