/*
 * Checks that copying a file over a backup either replaces it with every byte of the source or
 * leaves it as it was, and that a failed copy leaves no stray file behind.
 */
#include "platform/core/FileCopy.h"
#include "support/core/ProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

using zeph::platform::copyFileAtomically;

TEST(FileCopy, ReplacesTheTargetOnlyWithACompleteCopy) {
  zeph::test::ProgramFolder folder;
  const QByteArray big(300000, 'z');
  folder.write("table.db", big);
  folder.write("backup/table.db", "old copy");
  EXPECT_TRUE(copyFileAtomically(folder.file("table.db"), folder.file("backup/table.db")));
  EXPECT_EQ(folder.read("backup/table.db"), big);

  EXPECT_FALSE(copyFileAtomically(folder.file("missing.db"), folder.file("backup/table.db")));
  EXPECT_EQ(folder.read("backup/table.db"), big);
  EXPECT_FALSE(copyFileAtomically(folder.file("table.db"), folder.file("no-such-folder/table.db")));
  // After all three copies, the backup folder holds only its own table.db, so none of the copies
  // left a partial or temporary file beside it.
  EXPECT_EQ(QDir(folder.file("backup")).entryList(QDir::Files), QStringList{"table.db"});
}
