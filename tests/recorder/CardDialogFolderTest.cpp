// The card dialog starts in the remembered card folder, or in the working folder before a card was
// ever chosen.
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"

#include <QAction>
#include <QDir>

#include <gtest/gtest.h>

TEST(CardDialogFolder, StartsInTheRememberedCardFolderOrElseInTheWorkingFolder) {
  for (const bool remembered : {false, true}) {
    zeph::test::ImportWindow window;
    TForm1& f = window.form();
    const QString card = window.folder.file("card");
    QDir().mkpath(card);
    f.SmcPath = remembered ? card : QString();
    f.MenuItem("DowloadfromSmartMediaCard1")->trigger();
    ASSERT_EQ(window.dialogs.openRequests.size(), 1u) << remembered;
    EXPECT_EQ(window.dialogs.openRequests[0].folder, remembered ? card : f.BaseFolder) << remembered;
    EXPECT_FALSE(f.BaseFolder.isEmpty());
  }
}
