// SQLite's reasons as the user reads them: the causes a user can mend in the interface language,
// an extended result code by its primary one, anything else by SQLite's code and text.
#include "shell/core/SqlErrorText.h"
#include "support/core/LanguageGuard.h"

#include <QSqlError>

#include <gtest/gtest.h>

TEST(SqlErrorText, NamesTheCausesAUserCanMendInTheInterfaceLanguage) {
  const struct {
    const char* code;
    const char* databaseText;
    const char* english;
    const char* bulgarian;
  } cases[] = {
      {"13", "database or disk is full", "no space left on the disk", "няма свободно място на диска"},
      {"3850", "disk I/O error", "input/output error (the disk may be damaged)",
       "грешка при четене или запис на диска (дискът може да е повреден)"},  // SQLITE_IOERR_FSYNC
      {"26", "file is not a database", "the table's file is damaged or is no database",
       "файлът на таблицата е повреден или не е база данни"},
      {"5", "database is locked", "another program is using the table", "таблицата се използва от друга програма"},
      {"2067", "UNIQUE constraint failed: VK17Pat.DBRec", "database error (SQLite 2067: UNIQUE constraint failed: VK17Pat.DBRec)",
       "грешка на базата данни (SQLite 2067: UNIQUE constraint failed: VK17Pat.DBRec)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const QSqlError error("Unable to fetch row", c.databaseText, QSqlError::StatementError, c.code);
    zeph::test::LanguageGuard language(1);
    EXPECT_EQ(zeph::shell::sqlErrorText(error), QString::fromUtf8(c.english));
    language.set(0);
    EXPECT_EQ(zeph::shell::sqlErrorText(error), QString::fromUtf8(c.bulgarian));
  }
  const QSqlError uncoded("Driver not loaded", {}, QSqlError::ConnectionError);
  EXPECT_EQ(zeph::shell::sqlErrorText(uncoded), uncoded.text()) << "no SQLite code: the driver's own text";
}
