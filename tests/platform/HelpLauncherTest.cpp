/*
 * Checks ViewerHelpLauncher. showHelp opens an HTML file in a QTextBrowser at a named anchor, and
 * refuses a missing file without creating a viewer. startProgram starts only an executable named
 * by an absolute path, and hands each argument to it unchanged. All test files live in a temporary
 * ProgramFolder.
 */
#include "platform/HelpLauncher.h"
#include "support/core/ProgramFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextBrowser>
#include <QThread>

#include <gtest/gtest.h>

using zeph::platform::ViewerHelpLauncher;

namespace {

// Waits for a file that a started program makes; gives up after a generous while.
bool appears(const zeph::test::ProgramFolder& folder, const QString& name) {
  // The started program runs on its own, so its file shows up later; the wait polls every 20 ms
  // for up to 20 s.
  QElapsedTimer waited;
  waited.start();
  while (!folder.exists(name) && waited.elapsed() < 20000) QThread::msleep(20);
  return folder.exists(name);
}

}  // namespace

TEST(HelpLauncher, ShowsAnHtmlHelpFileAtItsAnchor) {
  zeph::test::ProgramFolder folder;
  folder.write("help/tr6_main.html",
               "<html><head><title>TR-6 Help</title></head><body><h1 id='top'>Top</h1>"
               "<p style='margin-top:2000px'><a name='topic7'></a>Extract Data File</p></body></html>");
  ViewerHelpLauncher launcher;
  // A refused showHelp returns false and leaves no viewer behind.
  EXPECT_FALSE(launcher.showHelp(folder.file("help/missing.html"), "topic7"));
  EXPECT_EQ(launcher.viewer(), nullptr);
  ASSERT_TRUE(launcher.showHelp(folder.file("help/tr6_main.html"), "topic7"));
  ASSERT_NE(launcher.viewer(), nullptr);
  EXPECT_EQ(launcher.viewer()->source().fragment(), "topic7");
  EXPECT_EQ(launcher.viewer()->source().toLocalFile(), folder.file("help/tr6_main.html"));
  EXPECT_TRUE(launcher.viewer()->isVisible());
  // The viewer's title is the page's title element.
  EXPECT_EQ(launcher.viewer()->windowTitle(), "TR-6 Help");
}

TEST(HelpLauncher, StartsOnlyAnExecutableByItsAbsolutePathAndPassesArgumentsAsTheyAre) {
  zeph::test::ProgramFolder folder;
  ViewerHelpLauncher launcher;
  const QString touch = QFileInfo::exists("/usr/bin/touch") ? "/usr/bin/touch" : "/bin/touch";
  const QString strange = "a b;touch shell-ran $(id)";
  // The five cases are a bare name, a relative path, a missing file, a program and its argument in
  // one string, and a folder; none of them starts.
  const struct {
    QString program;
    bool started;
  } cases[] = {
      {"touch", false},
      {"bin/touch", false},
      {folder.file("missing-program"), false},
      {touch + " shell-ran", false},
      {folder.path(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(launcher.startProgram(c.program, {"x"}), c.started) << c.program.toStdString();
  // The file name holds spaces, a semicolon and $(...). touch creating a file of exactly that
  // name, and no "shell-ran" file appearing, shows that the argument reached the program as one
  // argument and no shell read it.
  ASSERT_TRUE(launcher.startProgram(touch, {folder.file(strange)}));
  EXPECT_TRUE(appears(folder, strange));
  EXPECT_FALSE(folder.exists("shell-ran"));
}
