// The register's index-range search, positions and pages give exactly the results of the plain
// queries over the whole table ("ORDER BY column, DBRec" numbered by ROW_NUMBER, names matched with
// substr), for every sort column, on names chosen to trip a range search.
#include "shell/core/PatientRegister.h"
#include "support/core/ProgramFolder.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <random>
#include <set>

using zeph::shell::PatientRegister;

namespace {

// Names that share prefixes, differ only in case, carry LIKE and GLOB characters, other scripts,
// characters outside the basic plane and the largest code point, plus empty and missing names.
QStringList trickyNames() {
  // The list holds 28 names, and "Ivanov" appears twice so that equal names occur among the tricky
  // ones too. Several names are prefixes of others.
  return {"Ivanov",     "Ivanov",       "Ivanova",   "ivanov",    "IVANOV",    "Iv",          "I",
          "50%_Off",    "5_%",          "O'Brien",   "a*b?[c]",   "Иванов",    "Иванова",     "Ив",
          "Ёлкин",      "Zz",           "Zz\u00ff",  "Zz\u0100",  "😀 Smile",  "😀",          "\U0010FFFF x",
          "\U0010FFFF", "\uFFFF end",   "",          " lead",     "trail ",    "Petrov\tTab", "~tilde"};
}

// Builds a fresh register and fills VK17Pat by SQL, not through addStudy, so the register meets
// rows with DBRec gaps it did not write itself. Seed 7 makes the same 3200 rows on every run.
struct OrderFixture {
  OrderFixture() {
    EXPECT_EQ(patients.open(), PatientRegister::OpenResult::Opened);
    QSqlDatabase db = patients.database();
    // One transaction around the 3200 inserts makes them a single commit.
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare("INSERT INTO VK17Pat (DBRec, PatName, PatID, PatSex, PatWeight, PatHeight, PatDateBirth, "
                   "PatDateRec, PatPM, PatFile) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    std::mt19937 random(7);
    const QStringList tricky = trickyNames();
    // 2600 rows share "Ivanov" so that a prefix of it has many matches; DBRec has gaps.
    for (int i = 0; i < 3200; ++i) {
      // With pick from 0 to 99: 0-79 gives "Ivanov N" with N from 0 to 499, 80-96 gives a tricky
      // name, and 97-99 gives a NULL name.
      const int pick = static_cast<int>(random() % 100);
      QVariant name = pick < 80 ? QVariant(QString("Ivanov %1").arg(random() % 500))
                                : pick < 97 ? QVariant(tricky[static_cast<int>(random() % tricky.size())])
                                            : QVariant();  // a missing name
      // DBRec is i*3 plus 0 or 1, so values are unique and rise with i. Consecutive rows differ by
      // 2 to 4, never by 1, so a DBRec never equals its position except at the start.
      insert.addBindValue(i * 3 + static_cast<int>(random() % 2));
      insert.addBindValue(name);
      // Only 50 distinct identity numbers, so sorting by PatID meets many ties that DBRec must
      // break.
      insert.addBindValue(QString::number(random() % 50));
      // About one row in five has a NULL sex, and SQLite sorts NULLs first in ascending order.
      insert.addBindValue(random() % 5 == 0 ? QVariant() : QVariant(random() % 2 ? "M" : "F"));
      // About one weight in seven is an empty string, and the others are bound as text from "40"
      // to "119".
      insert.addBindValue(random() % 7 == 0 ? QVariant("") : QVariant(QString::number(40 + random() % 80)));
      insert.addBindValue(QString::number(150 + random() % 50));
      insert.addBindValue(QString("%1/01/60").arg(random() % 28 + 1, 2, 10, QChar('0')));
      insert.addBindValue(QString("2026-01-%1").arg(random() % 28 + 1, 2, 10, QChar('0')));
      insert.addBindValue(random() % 2 ? "Y" : "N");
      insert.addBindValue(QString("f%1.dat").arg(i));
      EXPECT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
    }
    db.commit();
  }

  // The plain queries: the order numbered over the whole table.
  std::optional<int> plainPosition(const QString& column, const QString& condition, const QVariantList& values) {
    QSqlQuery query(patients.database());
    // ROW_NUMBER over the whole table, minus 1, gives each row its 0-based position in the sort
    // order. The outer WHERE keeps the matching rows, and the smallest n is the position of the
    // first match, or nullopt when nothing matches.
    query.prepare(QString("SELECT n FROM (SELECT DBRec, PatName, ROW_NUMBER() OVER (ORDER BY %1, DBRec) - 1 AS n "
                          "FROM VK17Pat) WHERE %2 ORDER BY n LIMIT 1")
                      .arg(column, condition));
    // Values bind to the ? marks of the condition in order, so a prefix is passed twice for its
    // two marks.
    for (const QVariant& value : values) query.addBindValue(value);
    EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
    if (!query.next()) return std::nullopt;
    return query.value(0).toInt();
  }
  // This is the order the register's pages must show: the sort column, with DBRec breaking ties.
  std::vector<int> plainOrder(const QString& column) {
    QSqlQuery query(patients.database());
    EXPECT_TRUE(query.exec(QString("SELECT DBRec FROM VK17Pat ORDER BY %1, DBRec").arg(column)));
    std::vector<int> order;
    while (query.next()) order.push_back(query.value(0).toInt());
    return order;
  }

  // folder is declared first, so it exists before the register is built from its path and outlives
  // the register.
  zeph::test::ProgramFolder folder;
  PatientRegister patients{folder.path()};
};

// The set removes duplicates among the fixed prefixes and the prefixes of the tricky names.
// "Nobody" and "Ivanov 500" match no row.
QStringList prefixesToTry() {
  std::set<QString> prefixes{"", "Z", "Iv", "Ivanov ", "Ivanov 4", "Ivanov 49", "Ivanov 499", "ivanov", "IV",
                             "50%", "5_", "%", "_", "'", "O'", "a*", "a*b?[", "[", "*", "Ив", "Ё", "😀",
                             "\U0010FFFF", "\uFFFF", " ", "trail", "Zz\u00ff", "Nobody", "Ivanov 500"};
  for (const QString& name : trickyNames())
    for (int length = 1; length <= name.size(); ++length) prefixes.insert(name.left(length));
  return QStringList(prefixes.begin(), prefixes.end());
}

}  // namespace

// For each sortable column, the register's full page, a middle page, every prefix search and four
// positions are compared with the plain queries.
TEST(PatientRegisterOrder, SearchPositionsAndPagesMatchThePlainQueries) {
  OrderFixture f;
  const QStringList prefixes = prefixesToTry();
  for (const char* column : {"DBRec", "PatName", "PatSex", "PatWeight", "PatID"}) {
    SCOPED_TRACE(column);
    ASSERT_TRUE(f.patients.sortBy(column));
    const std::vector<int> order = f.plainOrder(column);
    std::vector<QVariantList> rows;
    ASSERT_TRUE(f.patients.rowsAt(0, static_cast<int>(order.size()), rows));
    std::vector<int> shown;
    for (const QVariantList& row : rows) shown.push_back(row.value(0).toInt());
    EXPECT_EQ(shown, order);
    // A page of 7 from position 1000 ends at position 1006.
    ASSERT_TRUE(f.patients.rowsAt(1000, 7, rows));
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[6].value(0).toInt(), order[1006]);

    for (const QString& prefix : prefixes) {
      std::optional<int> position;
      ASSERT_TRUE(f.patients.findByName(prefix, position)) << f.patients.lastError().toStdString();
      // substr over length(?) is a literal, case-sensitive prefix test. The empty prefix matches
      // every row with a name, and a NULL name never matches.
      EXPECT_EQ(position, f.plainPosition(column, "substr(PatName, 1, length(?)) = ?", {prefix, prefix}))
          << prefix.toStdString();
    }
    // -5 is below every DBRec, so both sides must give nullopt.
    for (int dbRec : {order.front(), order[order.size() / 2], order.back(), -5}) {
      std::optional<int> position;
      ASSERT_TRUE(f.patients.positionOf(dbRec, position));
      EXPECT_EQ(position, f.plainPosition(column, "DBRec = ?", {dbRec})) << dbRec;
    }
  }
}

// Closing the first register's scope frees its connection before the second register opens the
// same table.
TEST(PatientRegisterOrder, ATableWrittenOutOfOrderIsPutInOrderOnceAndGivesTheSameResults) {
  zeph::test::ProgramFolder folder;
  {
    PatientRegister patients(folder.path());
    ASSERT_EQ(patients.open(), PatientRegister::OpenResult::Opened);
    QSqlQuery query(patients.database());
    // Another program inserted the rows last to first, and never marked the table.
    for (int dbRec : {4, 3, 2, 1, 0})
      ASSERT_TRUE(query.exec(QString("INSERT INTO VK17Pat (DBRec, PatName) VALUES (%1, 'Same')").arg(dbRec)));
    ASSERT_TRUE(query.exec("PRAGMA user_version = 0"));
  }
  PatientRegister patients(folder.path());
  ASSERT_EQ(patients.open(), PatientRegister::OpenResult::Opened);
  std::optional<int> position;
  ASSERT_TRUE(patients.sortBy("PatName"));
  ASSERT_TRUE(patients.positionOf(3, position));
  // Every name is "Same", so the PatName order falls back to DBRec and DBRec 3 sits at position 3.
  EXPECT_EQ(position, 3) << "equal names keep DBRec order";
  ASSERT_TRUE(patients.sortBy("DBRec"));
  ASSERT_TRUE(patients.findByName("Sa", position));
  EXPECT_EQ(position, 0);
  QSqlQuery check(patients.database());
  ASSERT_TRUE(check.exec("SELECT DBRec FROM VK17Pat ORDER BY rowid"));
  std::vector<int> byRowId;
  while (check.next()) byRowId.push_back(check.value(0).toInt());
  // After the second open, rowid order must follow DBRec order.
  EXPECT_EQ(byRowId, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(PatientRegisterOrder, DeletingKeepsRunningNumbersInTableOrderWhereverTheRowIs) {
  OrderFixture f;
  QSqlQuery query(f.patients.database());
  // The fixture's DBRec values have gaps, so this first deletion leaves 3199 rows numbered 0 to
  // 3198.
  ASSERT_TRUE(f.patients.deleteRow(f.plainOrder("DBRec")[5]));  // numbers with gaps: renumbered in full
  // After deleting 0 and 1500, the 3197 rows run from 0 to 3196.
  for (int dbRec : {0, 1500, 3196, 700}) {  // 3196 is then the last row
    ASSERT_TRUE(query.exec("SELECT PatFile FROM VK17Pat ORDER BY DBRec"));
    QStringList before;
    while (query.next()) before << query.value(0).toString();
    ASSERT_TRUE(f.patients.deleteRow(dbRec)) << f.patients.lastError().toStdString();
    // With running numbers a row's DBRec is its index in the list ordered by DBRec, so removeAt
    // drops exactly the deleted row's file.
    before.removeAt(dbRec);
    // Reading by rowid and expecting 0, 1, 2 and so on checks both the contiguous numbering and
    // that rowid order matches DBRec.
    ASSERT_TRUE(query.exec("SELECT DBRec, PatFile FROM VK17Pat ORDER BY rowid"));
    QStringList after;
    int expected = 0;
    while (query.next()) {
      EXPECT_EQ(query.value(0).toInt(), expected++);
      after << query.value(1).toString();
    }
    EXPECT_EQ(after, before) << "the order stays, by DBRec and by row id";
  }
}
