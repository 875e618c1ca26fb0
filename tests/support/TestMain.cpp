// The test programs' entry: one application object for the whole run, offscreen unless told
// otherwise. It is the program's own application class, so exceptions escaping handlers are shown
// through the dialog seam as in the program.
#include "platform/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  zeph::platform::Application app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
