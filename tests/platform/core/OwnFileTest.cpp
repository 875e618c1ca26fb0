// The program's own files under links of either kind, and damaged files kept aside under a name of
// their own.
#include "platform/core/KeepAside.h"
#include "platform/core/OwnFile.h"
#include "support/core/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

using zeph::test::ProgramFolder;

TEST(OwnFile, ALinkOfEitherKindIsNotAFileOfItsOwn) {
  ProgramFolder folder;
  folder.write("own.db", "own");
  folder.write("outside.txt", "somebody else's");
  // This hard link gives one file two names, hard.db and outside.txt, so each of the two names is
  // expected to be reported as linked.
  ASSERT_EQ(::link(QFile::encodeName(folder.file("outside.txt")).constData(),
                   QFile::encodeName(folder.file("hard.db")).constData()), 0);
  ASSERT_TRUE(QFile::link(folder.file("own.db"), folder.file("soft.db")));
  // The link is made to a name that does not exist; it still counts as a link because the link
  // itself exists.
  ASSERT_TRUE(QFile::link(folder.file("nowhere.db"), folder.file("dangling.db")));
  QDir().mkpath(folder.file("folder.db"));
  EXPECT_FALSE(zeph::platform::isLinkedFile(folder.file("own.db")));
  // A missing file is simply not a link: the answer is false, with no error.
  EXPECT_FALSE(zeph::platform::isLinkedFile(folder.file("missing.db")));
  EXPECT_FALSE(zeph::platform::isLinkedFile(folder.file("folder.db"))) << "a folder's links are its entries";
  EXPECT_TRUE(zeph::platform::isLinkedFile(folder.file("hard.db")));
  EXPECT_TRUE(zeph::platform::isLinkedFile(folder.file("outside.txt"))) << "both names of a hard link";
  EXPECT_TRUE(zeph::platform::isLinkedFile(folder.file("soft.db")));
  EXPECT_TRUE(zeph::platform::isLinkedFile(folder.file("dangling.db")));

  // A database is refused for a link in the place of any file SQLite writes beside it.
  EXPECT_EQ(zeph::platform::linkedDatabaseFile(folder.file("own.db")), QString());
  // A symbolic link at the journal's name beside own.db makes the check return that journal path
  // rather than the database's own path.
  ASSERT_TRUE(QFile::link(folder.file("outside.txt"), folder.file("own.db-journal")));
  EXPECT_EQ(zeph::platform::linkedDatabaseFile(folder.file("own.db")), folder.file("own.db-journal"));
  // When the database file itself is linked, its own path is returned.
  EXPECT_EQ(zeph::platform::linkedDatabaseFile(folder.file("hard.db")), folder.file("hard.db"));

  // The second argument picks the language of the message: 1 gives the English text and 0 the
  // Bulgarian.
  EXPECT_EQ(zeph::platform::linkRefusal("/w/PatDB/VK17Pat.db", 1), "/w/PatDB/VK17Pat.db is a link; ZEPH uses only its own files");
  EXPECT_EQ(zeph::platform::linkRefusal("/w/PatDB/VK17Pat.db", 0),
            QString::fromUtf8("/w/PatDB/VK17Pat.db е връзка; ZEPH използва само собствените си файлове"));
}

TEST(KeepAside, AnEarlierFileKeptAsideIsNeverReplaced) {
  ProgramFolder folder;
  // Each round writes a fresh a.spl and keeps it aside. The first takes the bare suffix and later
  // ones take .2 and .3, so no earlier kept file is overwritten.
  for (const char* content : {"first", "second", "third"}) {
    folder.write("Archive/a.spl", content);
    EXPECT_FALSE(zeph::platform::keepAside(folder.file("Archive/a.spl"), ".damaged").isEmpty()) << content;
    // Keeping aside moves the file away, so the next round's write creates a new file under the
    // freed name.
    EXPECT_FALSE(folder.exists("Archive/a.spl"));
  }
  EXPECT_EQ(folder.read("Archive/a.spl.damaged"), "first");
  EXPECT_EQ(folder.read("Archive/a.spl.damaged.2"), "second");
  EXPECT_EQ(folder.read("Archive/a.spl.damaged.3"), "third");
}

TEST(KeepAside, ALinkIsMovedItselfAndWhatItLeadsToStays) {
  ProgramFolder folder, elsewhere;
  elsewhere.write("notes.txt", "somebody else's file");
  QDir().mkpath(folder.file("Archive"));
  // Archive/a.spl is a symbolic link into another folder, so keeping it aside must rename the link
  // without following it.
  ASSERT_TRUE(QFile::link(elsewhere.file("notes.txt"), folder.file("Archive/a.spl")));
  EXPECT_EQ(zeph::platform::keepAside(folder.file("Archive/a.spl"), ".damaged"), folder.file("Archive/a.spl.damaged"));
  EXPECT_TRUE(QFileInfo(folder.file("Archive/a.spl.damaged")).isSymLink());
  EXPECT_EQ(elsewhere.read("notes.txt"), "somebody else's file");
  // The file the link leads to keeps its content, and no kept copy appears beside it in elsewhere.
  EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"notes.txt"});
}

TEST(KeepAside, AFileThatCannotBeRenamedStaysAndTheReasonIsGiven) {
  ProgramFolder folder;
  QString error;
  // A source that does not exist yields an empty path and fills the error text, and no kept name
  // is created.
  EXPECT_EQ(zeph::platform::keepAside(folder.file("Archive/missing.spl"), ".damaged", &error), QString());
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(folder.exists("Archive/missing.spl.damaged"));
}

// A file about to be rewritten is copied aside as it was: under the first name nothing has, a file, a
// folder or a link (even one that leads nowhere) under a name staying as it was; the file itself stays.
TEST(KeepAside, ACopyAsideTakesANameNothingHasAndReplacesNothing) {
  ProgramFolder folder, elsewhere;
  folder.write("data/a.dat", "the card as it was");
  // The names .card, .card.2 and .card.3 are taken by a file, a folder and a dangling link, so the
  // copy must go to .card.4.
  folder.write("data/a.dat.card", "kept before");
  QDir().mkpath(folder.file("data/a.dat.card.2"));
  ASSERT_TRUE(QFile::link(elsewhere.file("nowhere.txt"), folder.file("data/a.dat.card.3")));
  EXPECT_EQ(zeph::platform::copyAside(folder.file("data/a.dat"), ".card"), folder.file("data/a.dat.card.4"));
  EXPECT_EQ(folder.read("data/a.dat.card.4"), "the card as it was");
  // copyAside copies rather than moves, so the source stays with its content.
  EXPECT_EQ(folder.read("data/a.dat"), "the card as it was");
  EXPECT_EQ(folder.read("data/a.dat.card"), "kept before");
  EXPECT_TRUE(QFileInfo(folder.file("data/a.dat.card.2")).isDir());
  // Had the copy been written through the dangling .card.3 link, nowhere.txt would now exist in
  // elsewhere.
  EXPECT_FALSE(QFile::exists(elsewhere.file("nowhere.txt"))) << "the copy never goes through a link";

  QString error;
  // A missing source gives an empty path and an error text, and no .card file is made.
  EXPECT_EQ(zeph::platform::copyAside(folder.file("data/missing.dat"), ".card", &error), QString());
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(folder.exists("data/missing.dat.card"));
}
