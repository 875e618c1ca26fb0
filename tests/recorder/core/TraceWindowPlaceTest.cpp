#include "recorder/core/TraceWindowPlace.h"

#include <gtest/gtest.h>

using zeph::recorder::traceWindowFrame;

// The trace window's frame: at the right of the screen's free area, below the tool bar, whole on that
// area. A 1920 x 1080 screen at 1x and at 1.5x (1280 x 720 of the desktop's units), each with a panel
// of 40 units at its foot; a screen too low for the window's least height under the tool bar.
TEST(TraceWindowPlace, BelowTheToolBarAtTheRightAndWholeOnTheScreen) {
  const QSize wanted(910, 655), smallest(520, 380);
  struct Case {
    const char* screen;
    QRect available;
    int belowY;
    QRect frame;
  };
  const Case cases[] = {
      {"1920x1080 at 1x", QRect(0, 0, 1920, 1040), 92, QRect(1010, 92, 910, 655)},
      {"1920x1080 at 1.5x", QRect(0, 0, 1280, 680), 92, QRect(370, 92, 910, 588)},
      {"a second screen at the right", QRect(1920, 0, 1280, 680), 92, QRect(2290, 92, 910, 588)},
      {"800x600 with the tool bar low", QRect(0, 0, 800, 560), 300, QRect(0, 180, 800, 380)},
      {"main window above the screen's top", QRect(0, 0, 1920, 1040), -200, QRect(1010, 0, 910, 655)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const QRect frame = traceWindowFrame(c.available, c.belowY, wanted, smallest);
    EXPECT_EQ(frame, c.frame);
    EXPECT_TRUE(c.available.contains(frame));
  }
}
