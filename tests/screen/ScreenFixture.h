#pragma once
// What the screen tests share: the desktop they need, the main window shown as the program starts it,
// and a generated multi-channel study opened as from the command line.
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "support/ProgramForms.h"
#include "synthetic-study/SyntheticStudy.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace zeph::test {

// The program is made for desktops of at least 1280 x 720 (a 1920 x 1080 screen at 1.5x); the plain
// test platform's screen is smaller.
inline bool largeEnoughScreen() {
  const QSize desktop = QGuiApplication::primaryScreen()->availableGeometry().size();
  return desktop.width() >= 1280 && desktop.height() >= 720;
}

// The main window maximised, as the program starts, once the platform has made it so.
inline void ShowMainWindow(TForm1& f) {
  f.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.screen()->availableGeometry().contains(f.frameGeometry()); }));
}

// A generated TR-6 study (`tools/synthetic-study`, its first script) opened as `zeph --multi-channel-study`
// opens it.
inline void OpenGeneratedMultiChannelStudy(ProgramForms& forms) {
  const auto study = zeph::synthetic::MakeStudy(zeph::synthetic::DefaultScript(1));
  ASSERT_TRUE(zeph::synthetic::WriteStudy(forms.folder.file("tr6-study"), study));
  OpenStartStudy({forms.folder.file("tr6-study")});
}

}  // namespace zeph::test
