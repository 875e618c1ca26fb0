#pragma once
// The patient register: one row per stored study in the SQLite table "VK17Pat.db" in PatDB under
// the program folder. The engine keeps the table's cursor (the current row) and its order; the
// browser form and the study extraction work through it.
#include "recorder/formats/StudyHeader.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zeph::shell {

inline constexpr char kPatientTableFile[] = "VK17Pat.db";
inline constexpr char kPatientConnection[] = "VK17PatDB";
inline constexpr char kPatientFolder[] = "PatDB";
inline constexpr char kPatientBackupFolder[] = "Archive/DBArchive";

// One row of the table. The memo fields (PatMed, PatReason, PatDia) are the user's notes.
struct PatientRecord {
  int DBRec = -1;
  QString PatName, PatID, PatSex, PatWeight, PatHeight, PatDateBirth, PatDateRec, PatPM, PatFile;
  QString PatMed, PatReason, PatDia;
};

// The register's row for a study saved from the patient-data page: the patient block of its
// 150-byte header (name, pacemaker, sex, weight, height, identity number, birth date), the study's
// file name in `data` and the recording date.
PatientRecord PatientRecordFromStudyHeader(const zeph::recorder::StudyHeaderBytes& header, const QString& studyFileName,
                                           const QString& recordDate);

// A secondary index and the column it orders.
struct PatientIndex {
  const char* name;
  const char* column;
};
inline constexpr std::array<PatientIndex, 8> kPatientIndexes{{
    {"InxName", "PatName"},
    {"InxDateRec", "PatDateRec"},
    {"InxPSex", "PatSex"},
    {"InxWeght", "PatWeight"},
    {"InxPHeight", "PatHeight"},
    {"InxPID", "PatID"},
    {"InxPDateBirth", "PatDateBirth"},
    {"InxPM", "PatPM"},
}};

// The grid's columns, in the table's designed order (memo fields excluded).
QStringList PatientGridColumns();

// A file name taken from the table, resolved inside `folder`: only a bare file name is accepted, and
// the resolved file must lie in that folder (a link leading out is refused). Empty when refused.
QString ResolveInsideFolder(const QString& folder, const QString& fileName);

class PatientRegister {
 public:
  // Refused: the table is a link (lastError() says so, in the interface language).
  enum class OpenResult { Opened, FolderFailed, CreateFailed, LoadFailed, Refused };

  explicit PatientRegister(QString baseFolder);
  ~PatientRegister();
  PatientRegister(const PatientRegister&) = delete;
  PatientRegister& operator=(const PatientRegister&) = delete;

  // Creates PatDB, the table and its indexes where missing, then opens the table.
  OpenResult open();
  bool isOpen() const;
  // Closes the table and releases its connection; open() may follow.
  void close();
  QSqlDatabase database() const;
  QString databasePath() const;
  QString lastError() const { return lastError_; }

  // Adds the row of a newly saved study and returns its DBRec. A study file already named by a row
  // replaces that row's patient fields (the file now holds the new study); its notes stay.
  std::optional<int> addStudy(const PatientRecord& record);

  // Orders the rows by an indexed column (then by DBRec); any other column keeps the order and
  // returns false.
  bool sortBy(const QString& column);
  QString sortColumn() const { return sortColumn_; }
  int rowCount();
  // The grid's columns of the rows at positions first .. first + count - 1 of the current order;
  // false on a table error.
  bool rowsAt(int first, int count, std::vector<QVariantList>& rows);

  // Sets `position` (0-based, current order) to the first row whose PatName begins with `prefix`
  // (case-sensitive, every character literal), or to nullopt when none does; false on a table error.
  bool findByName(const QString& prefix, std::optional<int>& position);
  // The same for the row numbered `dbRec`.
  bool positionOf(int dbRec, std::optional<int>& position);

  std::optional<PatientRecord> record(int dbRec);
  bool saveNotes(int dbRec, const QString& med, const QString& reason, const QString& diagnosis);

  // The cursor: the row that the browser last made current (DBRec), or none.
  void setCurrent(std::optional<int> dbRec) { current_ = dbRec; }
  std::optional<int> current() const { return current_; }

  // The study file of a row's PatFile inside `data`; empty when the name is refused.
  QString studyFilePath(const QString& patFile) const;

  // The names of the files in `Archive` that hold what was worked out for the study a row's PatFile
  // names (its analysis file, its report texts ...).
  using StudyArchiveFiles = std::function<QStringList(const QString& patFile)>;

  // Deletes a row and renumbers DBRec 0, 1, 2 ... in table order, in one transaction; then removes
  // the row's study file in `data`, the study's files in `Archive` that `archiveFilesOf` names, and
  // the side files "ShowMaxE<PatID>.dat" and "GenFile<PatID>.dat" in `Archive`. A file that a
  // remaining row still names (the same study file, an archive file of the same name, the same
  // PatID) stays. False on a table error, which leaves the table and the files as they were.
  bool deleteRow(int dbRec, const StudyArchiveFiles& archiveFilesOf = {});
  // deleteRow's two steps, for a caller that closes the study between them: the row goes and is
  // returned (std::nullopt on a table error, which leaves the table as it was), then its files go.
  std::optional<PatientRecord> removeRow(int dbRec);
  void removeStudyFiles(const PatientRecord& row, const StudyArchiveFiles& archiveFilesOf = {});
  // Whether a row names `patFile` as its study file (also when the table cannot tell).
  bool namesStudyFile(const QString& patFile);

 private:
  bool exec(const QString& statement);
  bool fail(const QString& what);
  bool keepRowIdsInTableOrder();
  bool positionOfRowId(std::optional<qint64> rowId, std::optional<int>& position);
  bool renumberAfterDeleting(int dbRec, bool wasRunning);
  bool renumber();
  void removeStudyArchiveFiles(const QString& patFile, const StudyArchiveFiles& archiveFilesOf);
  // Whether a row holds `value` in `column` (also when the table cannot tell).
  bool stillNamed(const char* column, const QString& value);

  QString baseFolder_;
  QString sortColumn_ = "DBRec";
  std::optional<int> current_;
  QString lastError_;
  bool open_ = false;
};

// Copies the patient table consistently into Archive/DBArchive/VK17Pat.db: the copy is made by
// SQLite from one read transaction into a temporary file, which then replaces the previous copy
// in one rename. A failure leaves the previous copy untouched. False when there is nothing to copy
// or the copy failed; `error`, when given, receives the reason.
bool BackupPatientDatabase(const QString& baseFolder, QString* error = nullptr);
// The temporary file of that copy ("<copy>.part"); SQLite gives it a journal of its own beside it.
inline QString patientBackupPart(const QString& copy) { return copy + ".part"; }

}  // namespace zeph::shell
