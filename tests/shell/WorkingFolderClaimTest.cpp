/*
 * Checks that claimWorkingFolder gives a non-null handle for the first claim on a folder and shows
 * no message. While that handle lives, a second claim on the same folder gets null and exactly one
 * message through the scripted dialogs. A path that cannot be used is refused with a message as
 * well.
 */
#include "shell/WorkingFolderClaim.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zeph::shell::claimWorkingFolder;

TEST(WorkingFolderClaim, ASecondStartOnTheSameFolderIsRefusedWithAMessageNamingTheFolder) {
  zeph::test::ScriptedDialogs dialogs;
  QTemporaryDir folder;
  // first is kept alive to the end of the test, so the second claim meets a folder that is still
  // claimed.
  const auto first = claimWorkingFolder(folder.path());
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(dialogs.messages.empty());

  EXPECT_EQ(claimWorkingFolder(folder.path()), nullptr);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  const QString text = dialogs.messages[0].text;
  EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder.path()))) << text.toStdString();
  EXPECT_TRUE(text.contains("already running")) << text.toStdString();
  // One message carries both the English and the Bulgarian wording, and it names the folder with
  // native separators.
  EXPECT_TRUE(text.contains(QString::fromUtf8("вече работи"))) << text.toStdString();
  EXPECT_EQ(dialogs.messages[0].caption, "ZEPH");
}

TEST(WorkingFolderClaim, AFolderThatCannotBeUsedIsRefusedWithTheSystemsReason) {
  zeph::test::ScriptedDialogs dialogs;
  QTemporaryDir folder;
  // Nothing named "gone" is created inside the temporary folder, so the claimed path does not
  // exist.
  EXPECT_EQ(claimWorkingFolder(QDir(folder.path()).filePath("gone")), nullptr);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.contains("cannot use")) << dialogs.messages[0].text.toStdString();
}
