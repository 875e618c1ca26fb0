/*
 * Exercises PatientRegister on a temporary program folder. The fixture opens the register, then
 * writes each of the three fixture studies' data and side files and adds its row, which gives
 * DBRec 0, 1 and 2 in list order. Tests delete, renumber, search, sort and replace rows, then
 * check both the table and the files left on disk. Other tests cover reading a patient from a
 * study header, ResolveInsideFolder, BackupPatientDatabase, and the refusal of files that are not
 * databases or are links.
 */
#include "PatientRegisterFixture.h"

#include "platform/core/Cp1251.h"
#include "support/core/LanguageGuard.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <unistd.h>

using zeph::shell::PatientRecord;
using zeph::shell::PatientRegister;
using zeph::test::kThreePatients;
using zeph::test::PatientFiles;
using zeph::test::PatientRow;
using zeph::test::ProgramFolder;
using zeph::test::WritePatientFiles;

namespace {

class PatientRegisterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every later step needs an open register, so a failed open stops the test here.
    ASSERT_EQ(patients.open(), PatientRegister::OpenResult::Opened) << patients.lastError().toStdString();
    for (const auto& row : kThreePatients) {
      // The files exist before the row is added, so deletion tests can see what goes.
      WritePatientFiles(folder, row.id, row.file);
      ASSERT_TRUE(patients.addStudy(PatientRow(row.name, row.id, row.file)));
    }
  }

  // (DBRec, PatName) of every row in the register's current order.
  std::vector<std::pair<int, QString>> rows() {
    std::vector<std::pair<int, QString>> result;
    std::vector<QVariantList> page;
    EXPECT_TRUE(patients.rowsAt(0, patients.rowCount(), page));
    for (const QVariantList& row : page) result.emplace_back(row.value(0).toInt(), row.value(1).toString());
    return result;
  }

  std::optional<int> find(const QString& prefix) {
    std::optional<int> position;
    EXPECT_TRUE(patients.findByName(prefix, position));
    return position;
  }

  // folder is declared before patients, so its path exists when the register is built.
  ProgramFolder folder;
  PatientRegister patients{folder.path()};
};

using Rows = std::vector<std::pair<int, QString>>;

TEST_F(PatientRegisterTest, CreatesTheTableWithItsNamedIndexesAndKeepsRowsWhenReopened) {
  QSqlQuery query(patients.database());
  // Automatic indexes have NULL sql, so only created indexes are listed. The text after the first
  // '(' of "... ON VK17Pat(PatName)" is "PatName)", which the name and column are matched against.
  ASSERT_TRUE(query.exec("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
  QStringList indexes;
  while (query.next()) indexes << query.value(0).toString() + ":" + query.value(1).toString().section('(', 1);
  for (const auto& index : zeph::shell::kPatientIndexes) {
    EXPECT_TRUE(indexes.contains(QString("%1:%2)").arg(index.name, index.column))) << index.name;
  }
  QStringList primaryKey;
  // pk > 0 lists the primary key columns; DBRec must be the only one.
  ASSERT_TRUE(query.exec("SELECT name FROM pragma_table_info('VK17Pat') WHERE pk > 0"));
  while (query.next()) primaryKey << query.value(0).toString();
  EXPECT_EQ(primaryKey, QStringList{"DBRec"});
  EXPECT_EQ(patients.database().connectionName(), "VK17PatDB");
  EXPECT_TRUE(folder.exists("PatDB/VK17Pat.db"));

  patients.close();
  ASSERT_EQ(patients.open(), PatientRegister::OpenResult::Opened);
  EXPECT_EQ(rows(), (Rows{{0, "Ivanov Ivan"}, {1, "Petrova Maria"}, {2, "Georgiev Stoyan"}}));
}

TEST_F(PatientRegisterTest, DeletingTheMiddleRowRenumbersAndRemovesOnlyItsFiles) {
  // Deleting DBRec 1 removes Petrova, and Georgiev moves from 2 to 1.
  ASSERT_TRUE(patients.deleteRow(1));
  EXPECT_EQ(rows(), (Rows{{0, "Ivanov Ivan"}, {1, "Georgiev Stoyan"}}));
  for (const QString& file : PatientFiles("202", "Petrova202.dat")) EXPECT_FALSE(folder.exists(file)) << file.toStdString();
  for (const auto& kept : {kThreePatients[0], kThreePatients[2]}) {
    for (const QString& file : PatientFiles(kept.id, kept.file)) EXPECT_TRUE(folder.exists(file)) << file.toStdString();
  }
  // New rows continue after the renumbered ones.
  EXPECT_EQ(patients.addStudy(PatientRow("Nov", "404", "Nov404.dat")), 2);
}

// The study's files in Archive go with its row, but only names inside Archive, only of a study file the
// register can open, and none that a remaining row's study also names.
TEST_F(PatientRegisterTest, DeletingARowRemovesTheArchiveFilesOfItsStudyThatNoOtherStudyShares) {
  // For "Petrova202.dat" this gives "Petrova202.spl", "Petrova202.dat.tvx" and
  // "../Petrova202.spl". The last resolves to the program folder itself, outside Archive.
  const auto archiveFilesOf = [](const QString& patFile) {
    const QString stem = QFileInfo(patFile).completeBaseName();
    return QStringList{stem + ".spl", patFile + ".tvx", "../" + stem + ".spl"};
  };
  for (const char* file : {"Archive/Petrova202.spl", "Archive/Petrova202.dat.tvx", "Petrova202.spl",
                           "Archive/Ivanov101.spl", "Archive/Ivanov101.dat.tvx", "Archive/outside.spl"})
    folder.write(file, "worked out");
  // This study's stem is also "Ivanov101", so rows 0 and 3 both name Ivanov101.spl.
  ASSERT_TRUE(patients.addStudy(PatientRow("Ivanov Ivan", "102", "Ivanov101.bin")));  // shares Ivanov101.spl
  // The row is added (DBRec 4), but its study name leaves the data folder.
  const auto refused = patients.addStudy(PatientRow("Outside", "909", "../outside.dat"));
  ASSERT_TRUE(refused);

  ASSERT_TRUE(patients.deleteRow(1, archiveFilesOf));  // Petrova202.dat
  EXPECT_FALSE(folder.exists("Archive/Petrova202.spl"));
  EXPECT_FALSE(folder.exists("Archive/Petrova202.dat.tvx"));
  EXPECT_TRUE(folder.exists("Petrova202.spl")) << "a name leaving Archive is refused";

  // After the first deletion, Ivanov101.dat is DBRec 0 and the .bin study is DBRec 2, so the
  // shared .spl stays and only the .dat's .tvx goes.
  ASSERT_TRUE(patients.deleteRow(0, archiveFilesOf));  // Ivanov101.dat
  EXPECT_TRUE(folder.exists("Archive/Ivanov101.spl")) << "Ivanov101.bin's analysis too";
  EXPECT_FALSE(folder.exists("Archive/Ivanov101.dat.tvx"));

  // Two deletions below it moved the refused row from 4 to 2. Its stem "outside" names an existing
  // Archive/outside.spl, which must still stay.
  ASSERT_TRUE(patients.deleteRow(*refused - 2, archiveFilesOf));
  EXPECT_TRUE(folder.exists("Archive/outside.spl")) << "a row naming no file of data has no analysis";
  EXPECT_EQ(rows(), (Rows{{0, "Georgiev Stoyan"}, {1, "Ivanov Ivan"}}));
}

TEST_F(PatientRegisterTest, DeletingEveryRowLeavesAnEmptyTable) {
  // Each deletion renumbers the next row to 0, so row 0 is deleted three times.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(patients.deleteRow(0));
  EXPECT_EQ(patients.rowCount(), 0);
  for (const auto& row : kThreePatients) {
    for (const QString& file : PatientFiles(row.id, row.file)) EXPECT_FALSE(folder.exists(file)) << file.toStdString();
  }
  // In an empty table the next study gets DBRec 0.
  EXPECT_EQ(patients.addStudy(PatientRow("Nov", "404", "Nov404.dat")), 0);
}

TEST_F(PatientRegisterTest, FileNamesFromTheTableReachNothingOutsideTheirFolders) {
  folder.write("outside.dat", "keep");
  folder.write("data/sub/inner.dat", "keep");
  folder.write("Archive/ShowMaxE.dat", "keep");
  const QString absolute = folder.file("outside.dat");
  struct Case {
    const char* file;
    QString patFile;
    QString patId;
    bool fileRefused;
  };
  // The side file names are "ShowMaxE" plus the identity number. "/../../outside" becomes
  // Archive/ShowMaxE/../../outside.dat, which is the kept outside.dat, and an empty number names
  // the kept Archive/ShowMaxE.dat.
  const Case cases[] = {
      {"parent", "../outside.dat", "/../../outside", true},
      {"absolute", absolute, "/../x", true},
      {"subfolder", "sub/inner.dat", "sub\\x", true},
      {"dot-dot", "..", "..", true},
      {"no identity number", "none.dat", "", false},
  };
  for (const Case& c : cases) {
    const auto dbRec = patients.addStudy(PatientRow(c.file, c.patId, c.patFile));
    ASSERT_TRUE(dbRec);
    // An empty studyFilePath means the name was refused. "none.dat" is accepted although no such
    // file exists.
    EXPECT_EQ(patients.studyFilePath(c.patFile).isEmpty(), c.fileRefused) << c.file;
    ASSERT_TRUE(patients.deleteRow(*dbRec)) << c.file;
  }
  EXPECT_TRUE(folder.exists("outside.dat"));
  EXPECT_TRUE(folder.exists("data/sub/inner.dat"));
  EXPECT_TRUE(folder.exists("Archive/ShowMaxE.dat"));
  // Every added row was deleted again, so only the three fixture rows remain.
  EXPECT_EQ(patients.rowCount(), 3);
}

TEST(PatientRegisterPaths, OnlyBareNamesResolvingInsideTheFolderAreAccepted) {
  ProgramFolder folder;
  folder.write("data/a.dat", "x");
  folder.write("secret.dat", "x");
  // The link lies inside data but names a file outside it, so it must be refused even though its
  // own name is bare.
  ASSERT_TRUE(QFile::link(folder.file("secret.dat"), folder.file("data/link.dat")));
  const QString data = folder.file("data");
  struct Case {
    QString name;
    bool accepted;
  };
  // Only bare names are accepted, and a missing file is fine. Separators of either kind, ".",
  // "..", an empty name and an absolute path are refused.
  const Case cases[] = {{"a.dat", true},   {"missing.dat", true}, {"../secret.dat", false}, {"..", false},
                        {".", false},      {"", false},           {"a/b.dat", false},       {"a\\b.dat", false},
                        {"link.dat", false}, {folder.file("data/a.dat"), false}};
  for (const Case& c : cases) {
    const QString resolved = zeph::shell::ResolveInsideFolder(data, c.name);
    EXPECT_EQ(!resolved.isEmpty(), c.accepted) << c.name.toStdString();
    if (c.accepted) {
      // An accepted name is joined to the canonical path of the folder.
      EXPECT_EQ(resolved, QDir(QFileInfo(data).canonicalFilePath()).filePath(c.name));
    }
  }
}

TEST_F(PatientRegisterTest, AFailedRenumberingLeavesTheTableAndTheFilesAsTheyWere) {
  QSqlQuery trigger(patients.database());
  // Deleting row 0 must move Georgiev from 2 to 1, and that update aborts.
  ASSERT_TRUE(trigger.exec("CREATE TRIGGER refuse BEFORE UPDATE ON VK17Pat WHEN NEW.DBRec = 1 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  EXPECT_FALSE(patients.deleteRow(0));
  EXPECT_FALSE(patients.lastError().isEmpty());
  // The row removal and the renumbering fail together, so all three rows keep their numbers.
  // Ivanov's files stay because the table change did not succeed.
  EXPECT_EQ(rows(), (Rows{{0, "Ivanov Ivan"}, {1, "Petrova Maria"}, {2, "Georgiev Stoyan"}}));
  for (const QString& file : PatientFiles("101", "Ivanov101.dat")) EXPECT_TRUE(folder.exists(file));
}

TEST_F(PatientRegisterTest, RenumberingRestoresRunningNumbersWhateverTheGaps) {
  QSqlQuery gaps(patients.database());
  // DBRec becomes 5, 15 and 25, so the positions no longer match the numbers.
  ASSERT_TRUE(gaps.exec("UPDATE VK17Pat SET DBRec = DBRec * 10 + 5"));  // 5, 15, 25
  ASSERT_TRUE(patients.deleteRow(15));
  EXPECT_EQ(rows(), (Rows{{0, "Ivanov Ivan"}, {1, "Georgiev Stoyan"}}));
}

TEST_F(PatientRegisterTest, SearchMatchesTheNamePrefixCaseSensitivelyAndLiterally) {
  for (const char* name : {"ivanova Elena", "50%_Off", "O'Brien", "Ivo"}) ASSERT_TRUE(patients.addStudy(PatientRow(name, "9", name)));
  // Rows in DBRec order: 0 Ivanov Ivan, 1 Petrova, 2 Georgiev, 3 ivanova Elena, 4 50%_Off, 5 O'Brien, 6 Ivo.
  struct Case {
    QString prefix;
    std::optional<int> position;
  };
  const Case cases[] = {{"Iv", 0},       {"iv", 3},          {"IV", std::nullopt}, {"Ivo", 6},
                        {"50%", 4},      {"5_%", std::nullopt}, {"%", std::nullopt}, {"_", std::nullopt},
                        {"O'", 5},       {"'", std::nullopt},   {"Ivanov Ivan ", std::nullopt}, {"", 0}};
  // Search is case-sensitive and literal: "IV" matches nothing, "%" and "_" are no wildcards, and
  // the trailing space of "Ivanov Ivan " must match too. The empty prefix gives the first row.
  for (const Case& c : cases) EXPECT_EQ(find(c.prefix), c.position) << c.prefix.toStdString();

  ASSERT_TRUE(patients.sortBy("PatName"));
  EXPECT_EQ(find("Iv"), 2);  // after 50%_Off and Georgiev
}

TEST_F(PatientRegisterTest, SortsOnlyByIndexedColumns) {
  ASSERT_TRUE(patients.sortBy("PatName"));
  EXPECT_EQ(rows(), (Rows{{2, "Georgiev Stoyan"}, {0, "Ivanov Ivan"}, {1, "Petrova Maria"}}));
  // Only exact column names are accepted, so "patname", an injected statement and an empty name
  // fail. Each refusal leaves the current sort column in place.
  for (const char* refused : {"PatFile", "PatMed", "PatName; DROP TABLE VK17Pat", "patname", ""}) {
    EXPECT_FALSE(patients.sortBy(refused)) << refused;
    EXPECT_EQ(patients.sortColumn(), "PatName");
  }
  ASSERT_TRUE(patients.sortBy("PatID"));
  // The identity numbers "101", "202" and "303" sort in DBRec order.
  EXPECT_EQ(rows(), (Rows{{0, "Ivanov Ivan"}, {1, "Petrova Maria"}, {2, "Georgiev Stoyan"}}));
  std::optional<int> position;
  ASSERT_TRUE(patients.sortBy("PatName") && patients.positionOf(1, position));
  // Sorted by name the order is Georgiev, Ivanov, Petrova, so Petrova (DBRec 1) is at position 2.
  EXPECT_EQ(position, 2);
}

TEST_F(PatientRegisterTest, SavingOverAStudyFileReplacesItsRowAndKeepsTheNotes) {
  ASSERT_TRUE(patients.saveNotes(1, "aspirin", "palpitations", "SVT"));
  // The same PatFile finds the existing row, so addStudy returns its DBRec 1 instead of adding a
  // fourth row.
  EXPECT_EQ(patients.addStudy(PatientRow("Petrova Maria Ivanova", "222", "Petrova202.dat")), 1);
  const auto row = patients.record(1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->PatName, "Petrova Maria Ivanova");
  EXPECT_EQ(row->PatID, "222");
  // Replacing the patient fields keeps the notes saved before.
  EXPECT_EQ(QStringList({row->PatMed, row->PatReason, row->PatDia}), QStringList({"aspirin", "palpitations", "SVT"}));
  EXPECT_EQ(patients.rowCount(), 3);
}

TEST_F(PatientRegisterTest, SideFilesSharedWithAnotherStudyOfThePatientStay) {
  ASSERT_TRUE(patients.addStudy(PatientRow("Ivanov Ivan", "101", "Ivanov101b.dat")));
  folder.write("data/Ivanov101b.dat", "second study");
  // The second study is DBRec 3. Its data file goes, but the side files named by identity number
  // 101 stay because row 0 still carries that number.
  ASSERT_TRUE(patients.deleteRow(3));
  EXPECT_FALSE(folder.exists("data/Ivanov101b.dat"));
  EXPECT_TRUE(folder.exists("Archive/ShowMaxE101.dat"));
  EXPECT_TRUE(folder.exists("Archive/GenFile101.dat"));
}

TEST(PatientRecordFromStudyHeader, TakesThePatientBlock) {
  // The header starts as all zeros, and the patient fields sit at fixed offsets from 50 to 137.
  std::array<std::uint8_t, 150> header{};
  auto put = [&](std::size_t at, const QByteArray& text) { std::copy(text.begin(), text.end(), header.begin() + at); };
  // The name is written in Windows-1251 with trailing spaces, which the reader must decode and
  // trim.
  put(50, zeph::platform::toCp1251(QString::fromUtf8("Иванов Иван  ")));
  header[85] = 'Y';
  // In this block the sex byte '0' reads as "F".
  header[110] = '0';
  put(120, "72");
  put(125, "168");
  put(130, "12345");
  put(137, "03/04/61");
  const PatientRecord row = zeph::shell::PatientRecordFromStudyHeader(header, "Ivanov.dat", "2026-12-14");
  EXPECT_EQ(row.PatName, QString::fromUtf8("Иванов Иван"));
  EXPECT_EQ(QStringList({row.PatPM, row.PatSex, row.PatWeight, row.PatHeight, row.PatID, row.PatDateBirth}),
            QStringList({"Y", "F", "72", "168", "12345", "03/04/61"}));
  EXPECT_EQ(row.PatFile, "Ivanov.dat");
  EXPECT_EQ(row.PatDateRec, "2026-12-14");
}

// Counts rows in a backup through its own connection and returns -1 if the file cannot be opened
// or queried.
int BackupRowCount(const QString& path) {
  int count = -1;
  {
    // The inner scope destroys the connection object and the query before removeDatabase, so no
    // object still uses the connection when it is removed.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "backup-check");
    db.setDatabaseName(path);
    QSqlQuery query(db);
    if (db.open() && query.exec("SELECT count(*) FROM VK17Pat") && query.next()) count = query.value(0).toInt();
  }
  QSqlDatabase::removeDatabase("backup-check");
  return count;
}

TEST_F(PatientRegisterTest, BackupCopiesTheOpenTableAndAFailureKeepsThePreviousCopy) {
  const QString copy = folder.file("Archive/DBArchive/VK17Pat.db");
  // The backup is taken while the register still holds the table open.
  ASSERT_TRUE(zeph::shell::BackupPatientDatabase(folder.path()));
  EXPECT_EQ(BackupRowCount(copy), 3);
  ASSERT_TRUE(patients.addStudy(PatientRow("Nov", "404", "Nov404.dat")));
  ASSERT_TRUE(zeph::shell::BackupPatientDatabase(folder.path()));
  EXPECT_EQ(BackupRowCount(copy), 4);

  patients.close();
  const QByteArray previous = folder.read("Archive/DBArchive/VK17Pat.db");
  // With the register closed, the table becomes 4096 bytes that are no database, so the next
  // backup must fail.
  folder.write("PatDB/VK17Pat.db", QByteArray(4096, 'x'));
  EXPECT_FALSE(zeph::shell::BackupPatientDatabase(folder.path()));
  EXPECT_EQ(folder.read("Archive/DBArchive/VK17Pat.db"), previous);
  // Only the previous copy remains in DBArchive, with no partial or temporary file beside it.
  EXPECT_EQ(QDir(folder.file("Archive/DBArchive")).entryList(QDir::Files), QStringList{"VK17Pat.db"});
}

TEST(PatientRegisterBackup, WithoutATableNothingIsWritten) {
  ProgramFolder folder;
  EXPECT_FALSE(zeph::shell::BackupPatientDatabase(folder.path()));
  EXPECT_FALSE(folder.exists("Archive/DBArchive/VK17Pat.db"));
}

TEST(PatientRegisterOpen, AFileThatIsNoDatabaseIsNotLoadedAndStaysUntouched) {
  ProgramFolder folder;
  const QByteArray garbage(2048, 'g');
  folder.write("PatDB/VK17Pat.db", garbage);
  PatientRegister patients(folder.path());
  // The file is reported as not loadable rather than replaced by a new table, and no connection is
  // left registered.
  EXPECT_EQ(patients.open(), PatientRegister::OpenResult::LoadFailed);
  EXPECT_FALSE(patients.isOpen());
  EXPECT_EQ(folder.read("PatDB/VK17Pat.db"), garbage);
  EXPECT_FALSE(QSqlDatabase::contains("VK17PatDB"));
}

}  // namespace

// The table is written where it stands: a link in its place, even to a good table, is not opened;
// nor is a table with another name elsewhere (a hard link), nor one whose journal name is a link.
// The refusal says why, in the interface language; the other table stays as it was and is not
// copied into the exit backup either.
TEST(PatientRegisterOpen, ALinkOfEitherKindInThePlaceOfTheTableIsRefusedAndSaysWhy) {
  // Symbolic and Hard put a link at the table's own name, while Journal gives the folder a real
  // table and links its "-journal" name instead.
  enum class Link { Symbolic, Hard, Journal };
  for (const Link link : {Link::Symbolic, Link::Hard, Link::Journal}) {
    ProgramFolder folder, elsewhere;
    {
      // Opening a register in the other folder creates a real table for the links to point at.
      PatientRegister other(elsewhere.path());
      ASSERT_EQ(other.open(), PatientRegister::OpenResult::Opened);
    }
    const QByteArray otherTable = elsewhere.read("PatDB/VK17Pat.db");
    QDir().mkpath(folder.file("PatDB"));
    const QByteArray from = QFile::encodeName(elsewhere.file("PatDB/VK17Pat.db"));
    QString linked = folder.file("PatDB/VK17Pat.db");
    if (link == Link::Journal) {
      {
        PatientRegister own(folder.path());
        ASSERT_EQ(own.open(), PatientRegister::OpenResult::Opened);
      }
      linked += "-journal";
    }
    const QByteArray to = QFile::encodeName(linked);
    // ::link makes the hard link, and ::symlink makes the symbolic link for both other kinds.
    ASSERT_EQ(link == Link::Hard ? ::link(from.constData(), to.constData()) : ::symlink(from.constData(), to.constData()), 0);
    // Both interface languages are tried, and each message starts with the linked path.
    for (const int language : {0, 1}) {
      const zeph::test::LanguageGuard guard(language);
      PatientRegister patients(folder.path());
      EXPECT_EQ(patients.open(), PatientRegister::OpenResult::Refused) << int(link);
      EXPECT_EQ(patients.lastError(), language == 0 ? linked + QString::fromUtf8(" е връзка; ZEPH използва само собствените си файлове")
                                                    : linked + " is a link; ZEPH uses only its own files");
    }
    const zeph::test::LanguageGuard english(1);
    QString error;
    // The backup refuses the link as well, writes no copy, and leaves the other table byte for
    // byte as it was.
    EXPECT_FALSE(zeph::shell::BackupPatientDatabase(folder.path(), &error)) << int(link);
    EXPECT_EQ(error, linked + " is a link; ZEPH uses only its own files");
    EXPECT_FALSE(folder.exists("Archive/DBArchive/VK17Pat.db"));
    EXPECT_EQ(elsewhere.read("PatDB/VK17Pat.db"), otherTable) << int(link);
  }
}
