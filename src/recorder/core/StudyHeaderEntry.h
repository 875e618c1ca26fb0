#pragma once
// Checks of the patient data typed on the patient-data page before they go into the study header:
// the birth date "dd/mm/yy", the identity number, the typed start time and the proposed file name.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zeph::recorder {

enum class BirthDateProblem { None, MonthIncomplete, WrongMonth, DayIncomplete, WrongDay, YearIncomplete };

struct BirthDateCheck {
  BirthDateProblem problem = BirthDateProblem::None;
  int day = 0, month = 0, year = 0;  // year as typed, two digits
};

// The check made when the field is left: month above 12, day above the month's length (29 for
// February) are wrong; a blank month or day is incomplete; day 0 and month 0 pass.
BirthDateCheck checkBirthDateOnExit(const QString& text);

// The check made before a study is saved: a real calendar date, day and month from 1, all six
// digits present; the century comes from `fullBirthYear`.
BirthDateCheck checkBirthDateForSaving(const QString& text, int currentYear);

// The four-digit year of a two-digit birth year: this century up to the current year, the last
// century above it.
int fullBirthYear(int twoDigitYear, int currentYear);

// An identity number is a whole decimal number of up to 5 digits.
bool isValidIdNumber(const QString& text);

// The patient page's ID field holds at most this many digits.
constexpr int kIdNumberDigits = 5;
constexpr int kLargestIdNumber = 99999;
// The ID number that follows the settings' patient counter; nothing when the counter is negative or
// the next number has more digits than the ID field holds.
std::optional<int> nextPatientNumber(std::int32_t counter);

enum class StartTimeProblem { None, WrongHour, WrongMinute };

struct TypedStartTime {
  StartTimeProblem problem = StartTimeProblem::None;
  std::array<std::uint8_t, 6> area{};  // 0, 0, minute, 0, hour, 0 in packed BCD (the parts typed so far)
  QString text;                        // the field's text with blanks made '0'; "  :  " after a wrong value
};

// Reads a start time "hh:mm" as typed (blanks may stand for missing digits).
TypedStartTime readTypedStartTime(const QString& text);

// The name proposed for a new study file: name + "ID " + number + ".dat", without path separators
// and without leading dots or colons, so it always names a plain file inside the folder the dialog starts in.
QString proposedStudyFileName(const QString& patientName, const QString& idNumber);

}  // namespace zeph::recorder
