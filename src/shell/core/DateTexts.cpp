/*
 * Formats dates and the C library's clock text for the interface language. A LanguageIndex of 0
 * selects Bulgarian names through QLocale; any other value selects English.
 */
#include "shell/core/DateTexts.h"

#include "shell/core/Language.h"
#include "shell/core/MainTimerDuties.h"

#include <QLocale>

#include <algorithm>

namespace zeph::shell {
namespace {

bool bulgarian() { return LanguageIndex == 0; }

// Any LanguageIndex other than 0 falls to English, so an unknown index still gets a locale.
QLocale interfaceLocale() { return bulgarian() ? QLocale(QLocale::Bulgarian) : QLocale(QLocale::English); }

}  // namespace

QString dateText(const QDate& date) { return interfaceLocale().toString(date, QStringLiteral("d MMM yyyy")); }

QString dateTimeText(const QDateTime& when) {
  return dateText(when.date()) + ' ' + when.time().toString(QStringLiteral("HH:mm:ss"));
}

QString clockTextInLanguage(const std::tm& when) {
  if (!bulgarian()) return standardDateText(when);
  const QLocale locale(QLocale::Bulgarian);
  // tm counts the weekdays from Sunday (0), Qt from Monday (1) to Sunday (7).
  const int weekday = std::clamp(when.tm_wday, 0, 6);
  const int month = std::clamp(when.tm_mon, 0, 11);
  const QTime time(std::clamp(when.tm_hour, 0, 23), std::clamp(when.tm_min, 0, 59), std::clamp(when.tm_sec, 0, 59));
  // The day of the month is padded to width 3, as the C library's form does. It follows the month
  // with one space for day 16 and with two for day 5.
  return QStringLiteral("%1 %2%3 %4 %5")
      .arg(locale.dayName(weekday == 0 ? 7 : weekday, QLocale::ShortFormat),
           locale.monthName(month + 1, QLocale::ShortFormat))
      .arg(when.tm_mday, 3)
      .arg(time.toString(QStringLiteral("HH:mm:ss")))
      .arg(when.tm_year + 1900);
}

}  // namespace zeph::shell
