#include "platform/Application.h"
#include "support/ScriptedDialogs.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Application, AnExceptionEscapingAHandlerIsShownAndTheProgramGoesOn) {
  zeph::test::ScriptedDialogs dialogs;
  int handled = 0;
  QTimer::singleShot(0, [] { throw std::runtime_error("Division by zero"); });
  QTimer::singleShot(0, [] { throw 42; });
  QTimer::singleShot(0, [&] { ++handled; });
  QTimer::singleShot(0, [&] { ++handled; });
  for (int i = 0; i < 10 && handled < 2; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(dialogs.errors, (QStringList{"Division by zero", "Unknown error"}));
  EXPECT_EQ(handled, 2);
}
