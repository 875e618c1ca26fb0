/*
 * Turns the stress record's raw values into display text. Times become signed "m:ss", values get
 * one decimal in the system locale, and "none" markers such as 0 or kNoStLevel become "-". Day
 * numbers counted from 30 December 1899 become dates, times or both. Every function here is a pure
 * conversion with no shared state, and most of them route through minutesSecondsText or
 * oneDecimalText.
 */
#include "online/stress/StressTexts.h"

#include "online/stress/StressRecord.h"
#include "shell/core/DateTexts.h"
#include "shell/core/Language.h"
#include "viewer/core/EcgGrid.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace zeph::online {

namespace {

// The whole part counts days and the fraction counts time of day. For 1.5 the result is 31 Dec
// 1899 12:00. Because floor rounds down, -0.25 becomes day -1 plus 0.75, which is 18:00 on 29 Dec
// 1899.
QDateTime fromDayNumber(double dayNumber) {
  const double days = std::floor(dayNumber);
  const auto ms = static_cast<qint64>(std::llround((dayNumber - days) * 86400000.0));
  return QDateTime(QDate(1899, 12, 30).addDays(static_cast<qint64>(days)), QTime(0, 0)).addMSecs(ms);
}

}  // namespace

QString minutesSecondsText(std::int64_t seconds) {
  // The magnitude is negated in unsigned arithmetic so that even the lowest int64 value has no
  // overflow. For example, -65 gives "-1:05".
  const std::uint64_t magnitude = seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
  return QStringLiteral("%1%2:%3").arg(seconds < 0 ? "-" : "").arg(magnitude / 60).arg(magnitude % 60, 2, 10, QChar('0'));
}

// The division truncates toward zero, so -1500 ms gives -1 second, which reads "-0:01".
QString durationText(std::int64_t ms) { return minutesSecondsText(ms / 1000); }

QString floatSecondText(float second) {
  // A record holds at most 1200 seconds; anything far beyond is no second of it.
  if (!std::isfinite(second) || std::fabs(second) > 1.0e9f) return QStringLiteral("-");
  // The bound above keeps this conversion to int64 within range. floor makes -0.5 read "-0:01".
  return minutesSecondsText(static_cast<std::int64_t>(std::floor(second)));
}

QString oneDecimalText(float value) { return zeph::viewer::OneDecimalNumber(value, QLocale()); }

QString stLevelText(float value) {
  return value >= StressRecordHeader::kNoStLevel ? QStringLiteral("-") : oneDecimalText(value);
}

QString lowestStSecondText(float level, float second) {
  return level >= StressRecordHeader::kNoStLevel ? QStringLiteral("-") : floatSecondText(second);
}

QString measuredText(std::int64_t value) { return value == 0 ? QStringLiteral("-") : QString::number(value); }

QString measuredSecondText(std::int64_t value, std::int64_t second) {
  return value == 0 ? QStringLiteral("-") : minutesSecondsText(second);
}

// Only the systolic value marks "none", so a diastolic 0 with a systolic value still prints.
QString pressureText(std::int64_t systolic, std::int64_t diastolic) {
  return systolic == 0 ? QStringLiteral("-") : QStringLiteral("%1/%2").arg(systolic).arg(diastolic);
}

QString vo2Text(float litresPerMinute) {
  return litresPerMinute > 0.0f ? oneDecimalText(litresPerMinute) : QStringLiteral("-");
}

QString dayNumberText(double dayNumber) {
  if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 3.0e6) return {};
  const QDateTime when = fromDayNumber(dayNumber);
  // The results by range: 0.5 reads "12:00:00"; a fraction outside 0..1 gives date and time; a
  // whole number gives the date alone.
  if (dayNumber >= 0 && dayNumber < 1) return when.time().toString(QStringLiteral("HH:mm:ss"));
  if (dayNumber != std::floor(dayNumber)) return zeph::shell::dateTimeText(when);
  return zeph::shell::dateText(when.date());
}

int dayNumberYear(double dayNumber) {
  if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 3.0e6) return 0;
  return fromDayNumber(dayNumber).date().year();
}

QString sexText(char sex) {
  if (sex == '1') return byLanguage("Мъж", "Male");
  if (sex == '0') return byLanguage("Жена", "Female");
  // The NUL byte gives empty text. Any other byte is shown as its Latin-1 character.
  return sex == 0 ? QString() : QString(QChar::fromLatin1(sex));
}

}  // namespace zeph::online
