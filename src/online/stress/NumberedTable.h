#pragma once
// The stress-test table's SQLite mechanics for rows numbered 0, 1, 2 ... (`DBRec`, table order):
// opening the table with its indexes made where missing, finding the first row by a literal
// name prefix or a number, and numbering the rows again after a deletion.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>
#include <vector>

namespace zeph::online {

struct NumberedTableDefinition {
  QString connection;   // the connection's name
  QString path;         // the database file
  QString table;
  QString createStatement;
  std::vector<std::pair<QString, QString>> indexes;  // name, column
  QStringList columns;  // every column the program reads; a table lacking one is refused
};

// Refused: the table is a link (the error says so, in the interface language).
enum class NumberedTableOpen { Opened, CreateFailed, LoadFailed, Refused };

// Opens the connection, makes the table and its indexes where missing and checks its columns. On a
// failure the connection is removed again and `error` says why.
NumberedTableOpen openNumberedTable(const NumberedTableDefinition& definition, QString& error);
void closeNumberedTable(const QString& connection);

// The row position (0-based, in `order`) of the first row meeting `condition` with its bound
// values; false on a table error.
bool firstRowPosition(QSqlDatabase db, const QString& table, const QString& order, const QString& condition,
                      const QVariantList& values, std::optional<int>& position, QString& error);
// The condition of a row whose PatName begins with the bound text, every character literal and
// letter case kept (bind the text twice).
inline constexpr char kNamePrefixCondition[] = "substr(PatName, 1, length(?)) = ?";

// Numbers the rows 0, 1, 2 ... in DBRec order; run inside the deleting transaction.
bool renumberRows(QSqlDatabase db, const QString& table, QString& error);
// Deletes the row `dbRec` and numbers the rest again, in one transaction; false (and the table as it
// was) when the row is missing or the table fails.
bool deleteNumberedRow(QSqlDatabase db, const QString& table, int dbRec, QString& error);

// The first row whose PatFile is `file`; nullopt when none is, or on a table error (`ok` false).
std::optional<int> rowNamingFile(QSqlDatabase db, const QString& table, const QString& file, bool& ok);
// Rows whose `column` holds `value`; a table error counts as one (so nothing is removed on a doubt).
int rowsHolding(QSqlDatabase db, const QString& table, const char* column, const QVariant& value);
// The user's notes of a row: PatMed, PatReason, PatDia.
bool saveRowNotes(QSqlDatabase db, const QString& table, int dbRec, const QStringList& notes, QString& error);

}  // namespace zeph::online
