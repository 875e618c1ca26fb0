#pragma once
// Dates as the printouts write them: the month's name in the interface language, whatever language
// the system's locale speaks.
#include <QDateTime>

#include <ctime>

namespace zeph::shell {

// "16 Dec 2026" on an English interface, "16 дек 2026" on a Bulgarian one.
QString dateText(const QDate& date);
// The date and the time to the second: "16 Dec 2026 14:09:05".
QString dateTimeText(const QDateTime& when);
// The C library's form of the current time, "Wed Dec 16 14:09:05 2026", with the weekday's and the
// month's names in the interface language ("ср дек 16 14:09:05 2026").
QString clockTextInLanguage(const std::tm& when);

}  // namespace zeph::shell
