#include "platform/StatusBar.h"

#include <gtest/gtest.h>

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
