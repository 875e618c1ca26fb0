#include "platform/StatusBar.h"

#include <gtest/gtest.h>

#include <QTest>

TEST(StatusBar, PanelsAreWrittenByNumberAndIndexesOutsideArePassedOver) {
  QWidget window;
  zeph::platform::StatusBar bar(&window, 3, "StatusBar1");
  bar.SetPanelText(0, "14:09:05");
  bar.SetPanelText(2, "Sound ON");
  for (const int outside : {-1, 3, 1000}) {
    bar.SetPanelText(outside, "x");
    EXPECT_EQ(bar.PanelText(outside), QString());
    EXPECT_EQ(bar.Panel(outside), nullptr);
  }
  EXPECT_EQ(bar.PanelText(0), "14:09:05");
  EXPECT_EQ(bar.PanelText(1), "");
  EXPECT_EQ(bar.PanelText(2), "Sound ON");
  EXPECT_EQ(bar.Panel(2)->objectName(), "StatusBar1Panel2");
}

TEST(StatusBar, ANoteShowsBesideThePanelsForItsTimeAndHidesNone) {
  QWidget window;
  zeph::platform::StatusBar bar(&window, 3, "StatusBar1");
  bar.SetPanelText(1, "Sex: Male");
  bar.ShowNote("The analysis library is not available", 20);
  EXPECT_EQ(bar.NoteText(), "The analysis library is not available");
  for (int panel = 0; panel < 3; ++panel) EXPECT_FALSE(bar.Panel(panel)->isHidden()) << panel;
  EXPECT_EQ(bar.PanelText(1), "Sex: Male");
  bar.ShowNote("Missing sound file heart.wav", 20);
  EXPECT_EQ(bar.NoteText(), "Missing sound file heart.wav") << "a new note replaces the last";
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar.NoteText().isEmpty(); })) << "the note goes when its time is out";
  EXPECT_EQ(bar.PanelText(1), "Sex: Male");
}
