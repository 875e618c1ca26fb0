#pragma once
// The stress-test table: one row per saved stress test in the SQLite table "STestDB.db" in STDB under
// the program folder, naming the test's record file in data/StressTest. The browser lists it, the
// save appends to it.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace zeph::online {

inline constexpr char kStressTableFile[] = "STestDB.db";
inline constexpr char kStressConnection[] = "STestDB";
inline constexpr char kStressFolder[] = "STDB";
inline constexpr char kStressRecordFolder[] = "data/StressTest";

// One row. The memo fields (PatMed, PatReason, PatDia) are the user's notes on the test.
struct StressRow {
  int DBRec = -1;
  QString PatName;
  int PatID = 0;
  QString PatSex;
  int PatWeight = 0, PatHeight = 0;
  QDate PatDateBirth, PatDateRec;
  QString PatFile;
  QString PatMed = " ", PatReason = " ", PatDia = " ";
};

class StressTable {
 public:
  // Refused: the table is a link (lastError() says so, in the interface language).
  enum class OpenResult { Opened, FolderFailed, CreateFailed, LoadFailed, Refused };

  explicit StressTable(QString baseFolder);
  ~StressTable();
  StressTable(const StressTable&) = delete;
  StressTable& operator=(const StressTable&) = delete;

  // Creates STDB, the table and its seven indexes where missing, then opens the table.
  OpenResult open();
  bool isOpen() const { return open_; }
  void close();
  QSqlDatabase database() const;
  QString databasePath() const;
  QString lastError() const { return lastError_; }

  // Appends the row of a saved test numbered by the table's row count, or, when a row already names
  // the same record file (the file now holds the new test), puts the test into that row with empty
  // notes. The row's DBRec; nullopt on a table error.
  std::optional<int> append(const StressRow& row);

  // The grid's query: number, name and identity number in table order.
  static QString browseStatement();
  int rowCount();
  // The position (0-based, table order) of the first row whose PatName begins with `prefix`, every
  // character literal and letter case kept; false on a table error.
  bool findByName(const QString& prefix, std::optional<int>& position);
  std::optional<StressRow> row(int dbRec);
  bool saveNotes(int dbRec, const QString& med, const QString& reason, const QString& diagnosis);
  // Deletes a row and numbers the rest 0, 1, 2 ... in one transaction, then removes its record file
  // from data/StressTest unless another row names it. False on a table error, which leaves the table
  // and the files as they were.
  bool deleteRow(int dbRec);

  // A row's record file inside data/StressTest; empty when the name leads out of it.
  QString recordFilePath(const QString& patFile) const;

 private:
  bool fail(const QString& what);

  QString baseFolder_;
  QString lastError_;
  bool open_ = false;
};

}  // namespace zeph::online
