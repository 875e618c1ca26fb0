// The dates of the printouts name their month in the interface language, whatever the system's
// locale says.
#include "shell/core/DateTexts.h"
#include "shell/core/MainTimerDuties.h"
#include "support/core/LanguageGuard.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace zeph::shell;

TEST(DateTexts, TheMonthIsNamedInTheInterfaceLanguageWhateverTheSystemsLocale) {
  // 16 Dec 2026 is a Wednesday and 7 May 2013 a Tuesday, matching the day names expected below.
  // The one-digit day checks that the clock text pads it with a space.
  const QDateTime printed(QDate(2026, 12, 16), QTime(14, 9, 5));
  const QDateTime may(QDate(2013, 5, 7), QTime(8, 0, 0));
  const struct {
    // 1 selects the English texts and 0 the Bulgarian ones.
    int language;
    const char* date;
    const char* dateTime;
    const char* clock;
    const char* mayClock;
  } cases[] = {
      {1, "16 Dec 2026", "16 Dec 2026 14:09:05", "Wed Dec 16 14:09:05 2026", "Tue May  7 08:00:00 2013"},
      {0, "16 дек 2026", "16 дек 2026 14:09:05", "ср дек 16 14:09:05 2026", "вт май  7 08:00:00 2013"},
  };
  // German, C and Bulgarian defaults must all give the same texts, so only the interface language
  // decides the month name.
  for (const QLocale& system : {QLocale(QLocale::German), QLocale::c(), QLocale(QLocale::Bulgarian)}) {
    QLocale::setDefault(system);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << system.name().toStdString() << " " << c.language);
      // The guard sets the interface language for the body of this iteration.
      zeph::test::LanguageGuard language(c.language);
      EXPECT_EQ(dateText(printed.date()), QString::fromUtf8(c.date));
      EXPECT_EQ(dateTimeText(printed), QString::fromUtf8(c.dateTime));
      EXPECT_EQ(clockTextInLanguage(brokenDownTime(printed)), QString::fromUtf8(c.clock));
      EXPECT_EQ(clockTextInLanguage(brokenDownTime(may)), QString::fromUtf8(c.mayClock));
    }
  }
  // setDefault is process-wide, so the system locale is restored for the tests that follow.
  QLocale::setDefault(QLocale::system());
}
