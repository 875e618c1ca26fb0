#include "online/stress/StressTexts.h"

#include "online/stress/StressRecord.h"
#include "shell/core/Language.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace zeph::online {

namespace {

QDateTime fromDayNumber(double dayNumber) {
  const double days = std::floor(dayNumber);
  const auto ms = static_cast<qint64>(std::llround((dayNumber - days) * 86400000.0));
  return QDateTime(QDate(1899, 12, 30).addDays(static_cast<qint64>(days)), QTime(0, 0)).addMSecs(ms);
}

}  // namespace

QString minutesSecondsText(std::int64_t seconds) {
  const std::uint64_t magnitude = seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
  return QStringLiteral("%1%2:%3").arg(seconds < 0 ? "-" : "").arg(magnitude / 60).arg(magnitude % 60, 2, 10, QChar('0'));
}

QString durationText(std::int64_t ms) { return minutesSecondsText(ms / 1000); }

QString floatSecondText(float second) {
  // A record holds at most 1200 seconds; anything far beyond is no second of it.
  if (!std::isfinite(second) || std::fabs(second) > 1.0e9f) return QStringLiteral("-");
  return minutesSecondsText(static_cast<std::int64_t>(std::floor(second)));
}

QString oneDecimalText(float value) {
  if (!std::isfinite(value)) return QStringLiteral("-");
  return QLocale().toString(static_cast<double>(value), 'f', 1);
}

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

QString pressureText(std::int64_t systolic, std::int64_t diastolic) {
  return systolic == 0 ? QStringLiteral("-") : QStringLiteral("%1/%2").arg(systolic).arg(diastolic);
}

QString vo2Text(float litresPerMinute) {
  return litresPerMinute > 0.0f ? oneDecimalText(litresPerMinute) : QStringLiteral("-");
}

QString dayNumberText(double dayNumber) {
  if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 3.0e6) return {};
  const QDateTime when = fromDayNumber(dayNumber);
  const QLocale locale = QLocale();
  if (dayNumber >= 0 && dayNumber < 1) return locale.toString(when.time(), QLocale::ShortFormat);
  if (dayNumber != std::floor(dayNumber)) return locale.toString(when, QLocale::ShortFormat);
  return locale.toString(when.date(), QLocale::ShortFormat);
}

int dayNumberYear(double dayNumber) {
  if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 3.0e6) return 0;
  return fromDayNumber(dayNumber).date().year();
}

QString sexText(char sex) {
  if (sex == '1') return byLanguage("Мъж", "Male");
  if (sex == '0') return byLanguage("Жена", "Female");
  return sex == 0 ? QString() : QString(QChar::fromLatin1(sex));
}

}  // namespace zeph::online
