/*
 * Reads the patient page's fields at fixed offsets: twoDigits and dayOrMonth take digits from
 * "dd/mm/yy" and "hh:mm". The on-exit birth-date check runs first inside the saving check, which
 * then asks for a real calendar date with the century fullBirthYear gives. Each check stops at its
 * first problem.
 */
#include "recorder/core/StudyHeaderEntry.h"

#include "recorder/formats/Bcd.h"

#include <QDate>
#include <QRegularExpression>

namespace zeph::recorder {
namespace {

// The number held by two characters of the field, or -1 when either is not a digit.
int twoDigits(const QString& text, int at) {
  if (text.size() < at + 2 || !text[at].isDigit() || !text[at + 1].isDigit()) return -1;
  return text[at].digitValue() * 10 + text[at + 1].digitValue();
}

// A one-digit day or month typed as " 5" counts as 5.
int dayOrMonth(const QString& text, int at) {
  if (text.size() < at + 2) return -1;
  QString digits = text.mid(at, 2);
  // '_' counts as a blank, so "_5" and " 5" both give 5, while "5_" gives -1 because its second
  // character is not a digit.
  digits.replace('_', ' ');
  if (digits[0] == ' ' && digits[1].isDigit()) return digits[1].digitValue();
  return twoDigits(digits, 0);
}

int monthLength(int month) {
  switch (month) {
    case 2: return 29;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
  }
}

}  // namespace

BirthDateCheck checkBirthDateOnExit(const QString& text) {
  BirthDateCheck check;
  check.month = dayOrMonth(text, 3);
  if (check.month < 0) return {BirthDateProblem::MonthIncomplete};
  if (check.month > 12) return {BirthDateProblem::WrongMonth};
  check.day = dayOrMonth(text, 0);
  if (check.day < 0) return {BirthDateProblem::DayIncomplete, 0, check.month};
  if (check.day > monthLength(check.month)) return {BirthDateProblem::WrongDay, 0, check.month};
  // A blank or partial year is kept as 0 here; only the saving check refuses it, by reading the
  // digits again.
  check.year = std::max(0, twoDigits(text, 6));
  return check;
}

BirthDateCheck checkBirthDateForSaving(const QString& text, int currentYear) {
  BirthDateCheck check = checkBirthDateOnExit(text);
  if (check.problem != BirthDateProblem::None) return check;
  if (check.month == 0) return {BirthDateProblem::WrongMonth};
  if (twoDigits(text, 6) < 0) return {BirthDateProblem::YearIncomplete, check.day, check.month};
  // Day 0 fails here because no date has it; e.g. "29/02/23" with current year 2024 gives 2023,
  // which has no 29 February, so WrongDay.
  if (!QDate::isValid(fullBirthYear(check.year, currentYear), check.month, check.day)) {
    return {BirthDateProblem::WrongDay, 0, check.month};
  }
  return check;
}

int fullBirthYear(int twoDigitYear, int currentYear) {
  const int century = currentYear / 100 * 100;
  const int year = century + twoDigitYear;
  // E.g. with current year 2024, 24 gives 2024, and 30 gives 2030, later than 2024, so 1930.
  return year > currentYear ? year - 100 : year;
}

bool isValidIdNumber(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,%1}$").arg(kIdNumberDigits));
  return digits.match(text.trimmed()).hasMatch();
}

std::optional<int> nextPatientNumber(std::int32_t counter) {
  // 99998 gives 99999; 99999 would need six digits, so it gives nothing.
  if (counter < 0 || counter >= kLargestIdNumber) return std::nullopt;
  return counter + 1;
}

TypedStartTime readTypedStartTime(const QString& typed) {
  TypedStartTime result;
  QString text = typed.leftJustified(5, ' ');
  const int hour = twoDigits(text, 0);
  if (hour >= 24) return {StartTimeProblem::WrongHour, {}, QStringLiteral("  :  ")};
  if (hour >= 0) result.area[4] = toPackedBcd(hour);
  const int minute = twoDigits(text, 3);
  if (minute >= 60) return {StartTimeProblem::WrongMinute, {}, QStringLiteral("  :  ")};
  if (minute >= 0) result.area[2] = toPackedBcd(minute);
  // A blank hour or minute leaves its area byte 0 but shows as "00"; e.g. "07:3_" packs hour 7,
  // leaves the minute unset and shows "07:30".
  for (int i : {0, 1, 3, 4}) {
    if (text[i] == ' ' || text[i] == '_') text[i] = '0';
  }
  result.text = text.left(5);
  return result;
}

QString proposedStudyFileName(const QString& patientName, const QString& idNumber) {
  QString name = patientName + "ID " + idNumber + ".dat";
  name.remove('/');
  name.remove('\\');
  // A leading '.' hides the file; a leading ':' makes Qt read the name as a resource path.
  while (name.startsWith('.') || name.startsWith(':')) name.remove(0, 1);
  return name;
}

}  // namespace zeph::recorder
