#include "platform/Application.h"
#include "support/ScriptedDialogs.h"
#include "support/core/LanguageGuard.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

// The user reads, in the interface language, that the action could not be completed and why in
// words of the program; the exception's own text ("std::bad_alloc", "Division by zero") is for the log.
TEST(Application, AnExceptionEscapingAHandlerIsToldInTheInterfaceLanguageAndTheProgramGoesOn) {
  zeph::test::ScriptedDialogs dialogs;
  zeph::test::LanguageGuard language(1);
  int handled = 0;
  const auto throwAll = [&] {
    QTimer::singleShot(0, [] { throw std::bad_alloc(); });
    QTimer::singleShot(0, [] { throw std::runtime_error("Division by zero"); });
    QTimer::singleShot(0, [] { throw 42; });
    QTimer::singleShot(0, [&] { ++handled; });
  };
  throwAll();
  for (int i = 0; i < 10 && handled < 1; ++i) QCoreApplication::processEvents();
  language.set(0);
  throwAll();
  for (int i = 0; i < 10 && handled < 2; ++i) QCoreApplication::processEvents();
  const QString english = "The action could not be completed: ";
  const QString bulgarian = QString::fromUtf8("Действието не можа да бъде завършено: ");
  EXPECT_EQ(dialogs.errors, (QStringList{english + "not enough memory.",
                                         english + "an unexpected error in the program.",
                                         english + "an unexpected error in the program.",
                                         bulgarian + QString::fromUtf8("няма достатъчно памет."),
                                         bulgarian + QString::fromUtf8("неочаквана грешка в програмата."),
                                         bulgarian + QString::fromUtf8("неочаквана грешка в програмата.")}));
  EXPECT_EQ(handled, 2);
}
