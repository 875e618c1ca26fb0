// Whether two paths name one file: the study a register row names and the study that is open are
// compared so, whichever way each was spelled.
#include "platform/core/FolderPath.h"
#include "support/core/ProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

using zeph::test::ProgramFolder;

TEST(FolderPath, TwoPathsNameOneFileUnderAnySpellingOrLink) {
  ProgramFolder folder;
  folder.write("data/Study.dat", "study");
  folder.write("data/Other.dat", "other");
  ASSERT_TRUE(QFile::link(folder.file("data"), folder.file("linked")));
  struct Case {
    QString first, second;
    bool same;
  };
  const Case cases[] = {
      {folder.file("data/Study.dat"), folder.file("data/Study.dat"), true},
      {folder.file("data/Study.dat"), "data/Study.dat", true},  // relative to the program folder
      {folder.file("data/Study.dat"), folder.file("data/../data/./Study.dat"), true},
      {folder.file("data/Study.dat"), folder.file("linked/Study.dat"), true},
      {folder.file("data/Missing.dat"), folder.file("data/../data/Missing.dat"), true},
      {folder.file("data/Study.dat"), folder.file("data/Other.dat"), false},
      {folder.file("data/Study.dat"), folder.file("data/Missing.dat"), false},
      {folder.file("data/Study.dat"), "Study.dat", false},
      {QString(), QString(), false},
      {folder.file("data/Study.dat"), QString(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zeph::platform::sameFile(c.first, c.second), c.same) << c.first.toStdString() << " | " << c.second.toStdString();
    EXPECT_EQ(zeph::platform::sameFile(c.second, c.first), c.same) << c.second.toStdString() << " | " << c.first.toStdString();
  }
}
