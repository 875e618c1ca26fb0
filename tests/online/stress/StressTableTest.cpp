/*
 * Tests StressTable in a fresh program folder. A TableFixture opens the table, writes a stub
 * record file under data/StressTest for each row and appends that row; the tests then read rows
 * back, overwrite, delete, search by name prefix, and open a damaged or linked database file. Row
 * numbers are read through the table's browse statement and are expected to run from 0 without
 * gaps, even after a deletion. The link test calls POSIX link and symlink, so it needs a Unix-like
 * system.
 */
#include "online/stress/StressTable.h"

#include "support/core/LanguageGuard.h"
#include "support/core/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace zeph::online;
using zeph::test::ProgramFolder;

namespace {

// Only the patient fields are set. Notes such as PatMed keep their defaults, which row() later
// reads back as a single space.
StressRow stressRow(const QString& name, int id, const QString& file) {
  StressRow row;
  row.PatName = name;
  row.PatID = id;
  row.PatSex = "Male";
  row.PatWeight = 80;
  row.PatHeight = 180;
  row.PatDateBirth = QDate(1950, 2, 1);
  row.PatDateRec = QDate(2013, 5, 7);
  row.PatFile = file;
  return row;
}

// A program folder with a stress table of the given rows and their record files.
struct TableFixture {
  ProgramFolder folder;
  // The folder is declared before the table, so it exists when the table takes its path.
  StressTable table{folder.path()};

  explicit TableFixture(std::initializer_list<StressRow> rows) {
    EXPECT_EQ(table.open(), StressTable::OpenResult::Opened);
    for (const StressRow& row : rows) {
      // The record file is written before its row is appended, so deleteRow later has a file to
      // remove or keep.
      folder.write("data/StressTest/" + row.PatFile, "record");
      EXPECT_TRUE(table.append(row));
    }
  }
  QList<int> numbers() {
    QList<int> numbers;
    // The first column of the browse statement holds the row number, in the order the query
    // returns the rows.
    QSqlQuery query(StressTable::browseStatement(), table.database());
    while (query.next()) numbers << query.value(0).toInt();
    return numbers;
  }
};

}  // namespace

TEST(StressTable, RowsAreNumberedInOrderAndCarryTheirFields) {
  TableFixture f({stressRow("Ivanov", 1, "Ivanov1.sts"), stressRow("Petrova", 2, "Petrova2.sts")});
  EXPECT_EQ(f.numbers(), (QList<int>{0, 1}));
  EXPECT_TRUE(QFile::exists(f.folder.file("STDB/STestDB.db")));
  const std::optional<StressRow> row = f.table.row(1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->PatName, "Petrova");
  EXPECT_EQ(row->PatID, 2);
  EXPECT_EQ(row->PatDateBirth, QDate(1950, 2, 1));
  EXPECT_EQ(row->PatMed, " ");
  // These are the index names that open() creates, listed by name; "InxWeght" is the name the code
  // uses.
  QSqlQuery indexes("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'Inx%' ORDER BY name",
                    f.table.database());
  QStringList names;
  while (indexes.next()) names << indexes.value(0).toString();
  EXPECT_EQ(names, (QStringList{"InxDateRec", "InxName", "InxPDateBirth", "InxPHeight", "InxPID", "InxPSex", "InxWeght"}));
}

// A record file saved again under the same name holds a new test: its row takes it, not a second row.
TEST(StressTable, ARecordSavedOverAnotherTakesItsRow) {
  TableFixture f({stressRow("Ivanov", 1, "Ivanov1.sts"), stressRow("Petrova", 2, "Petrova2.sts")});
  ASSERT_TRUE(f.table.saveNotes(0, "old med", "old reason", "old diagnosis"));
  // append returns the number of the row it took. Here that is 0, the row whose PatFile matches,
  // and its notes go back to " ".
  EXPECT_EQ(f.table.append(stressRow("Ivanova", 7, "Ivanov1.sts")), 0);
  EXPECT_EQ(f.table.rowCount(), 2);
  EXPECT_EQ(f.table.row(0)->PatName, "Ivanova");
  EXPECT_EQ(f.table.row(0)->PatMed, " ");
}

TEST(StressTable, DeletingTheSecondOfThreeRenumbersAndRemovesItsFile) {
  TableFixture f({stressRow("A", 1, "A1.sts"), stressRow("B", 2, "B2.sts"), stressRow("C", 3, "C3.sts")});
  ASSERT_TRUE(f.table.deleteRow(1));
  EXPECT_EQ(f.numbers(), (QList<int>{0, 1}));
  EXPECT_EQ(f.table.row(1)->PatName, "C");
  EXPECT_FALSE(f.folder.exists("data/StressTest/B2.sts"));
  EXPECT_TRUE(f.folder.exists("data/StressTest/A1.sts"));
  EXPECT_TRUE(f.folder.exists("data/StressTest/C3.sts"));
  // A number past the last row is refused.
  EXPECT_FALSE(f.table.deleteRow(5));
}

TEST(StressTable, ARowNamingAFileOutsideItsFolderDeletesNoFile) {
  TableFixture f({stressRow("A", 1, "A1.sts")});
  f.folder.write("data/outside.sts", "keep");
  f.folder.write("keep.sts", "keep");
  // One row names a relative path that climbs out of data/StressTest, the other an absolute path
  // outside it.
  ASSERT_TRUE(f.table.append(stressRow("B", 2, "../outside.sts")));
  ASSERT_TRUE(f.table.append(stressRow("C", 3, f.folder.file("keep.sts"))));
  EXPECT_TRUE(f.table.recordFilePath("../outside.sts").isEmpty());
  // Row 2 is deleted before row 1, because deleting row 1 first would renumber C as row 1.
  ASSERT_TRUE(f.table.deleteRow(2));
  ASSERT_TRUE(f.table.deleteRow(1));
  EXPECT_TRUE(f.folder.exists("data/outside.sts"));
  EXPECT_TRUE(f.folder.exists("keep.sts"));
}

TEST(StressTable, TheNameSearchFindsLiteralPrefixesOnly) {
  TableFixture f({stressRow("O'Brien", 1, "a.sts"), stressRow("100% Fit", 2, "b.sts"), stressRow("Ann_Lee", 3, "c.sts"),
                  stressRow("Annie", 4, "d.sts"), stressRow("ivanov", 5, "e.sts")});
  const struct {
    QString prefix;
    std::optional<int> position;
  } cases[] = {{"O'", 0}, {"100%", 1}, {"1%", std::nullopt}, {"Ann_", 2}, {"Ann", 2}, {"Anni", 3}, {"Ann%", std::nullopt},
               {"A_n", std::nullopt}, {"Ivanov", std::nullopt}, {"ivan", 4}, {"'", std::nullopt}, {"o'b", std::nullopt}};
  for (const auto& c : cases) {
    // The position starts at -1, so a call that never sets it fails every case.
    std::optional<int> position = -1;
    ASSERT_TRUE(f.table.findByName(c.prefix, position)) << c.prefix.toStdString();
    EXPECT_EQ(position, c.position) << c.prefix.toStdString();
  }
}

TEST(StressTable, AFileThatIsNoDatabaseIsNotTakenForTheTable) {
  ProgramFolder folder;
  // 4096 bytes of 'x' cannot be a SQLite file. The check is that open() fails without rewriting
  // them.
  folder.write("STDB/STestDB.db", QByteArray(4096, 'x'));
  StressTable table(folder.path());
  EXPECT_EQ(table.open(), StressTable::OpenResult::LoadFailed);
  EXPECT_FALSE(table.isOpen());
  EXPECT_EQ(folder.read("STDB/STestDB.db"), QByteArray(4096, 'x'));
}

// A link of either kind in the place of the table is refused with the reason, in the interface
// language, and the file it leads to stays as it was.
TEST(StressTable, ALinkOfEitherKindInThePlaceOfTheTableIsRefusedAndSaysWhy) {
  for (const bool hard : {false, true}) {
    ProgramFolder folder, elsewhere;
    elsewhere.write("STestDB.db", QByteArray(4096, 'x'));
    QDir().mkpath(folder.file("STDB"));
    const QByteArray from = QFile::encodeName(elsewhere.file("STestDB.db"));
    const QByteArray to = QFile::encodeName(folder.file("STDB/STestDB.db"));
    // Both calls return 0 on success.
    ASSERT_EQ(hard ? ::link(from.constData(), to.constData()) : ::symlink(from.constData(), to.constData()), 0);
    for (const int language : {0, 1}) {
      const zeph::test::LanguageGuard guard(language);
      // A fresh table for each language, so lastError comes from this open in this language.
      StressTable table(folder.path());
      EXPECT_EQ(table.open(), StressTable::OpenResult::Refused) << hard;
      EXPECT_EQ(table.lastError(), language == 0 ? folder.file("STDB/STestDB.db") + QString::fromUtf8(" е връзка; ZEPH използва само собствените си файлове")
                                                 : folder.file("STDB/STestDB.db") + " is a link; ZEPH uses only its own files");
    }
    EXPECT_EQ(elsewhere.read("STestDB.db"), QByteArray(4096, 'x')) << hard;
  }
}
