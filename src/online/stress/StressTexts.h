#pragma once
// How the stress test's values read on the screen and on paper: times as minutes and seconds, values
// with one decimal, the record's day-number dates and the sex byte.
#include <QString>

#include <cstdint>

namespace zeph::online {

// "m:ss": whole minutes, a colon and the seconds with two digits (65 seconds read "1:05", 661 read
// "11:01").
QString minutesSecondsText(std::int64_t seconds);
// A time in milliseconds as "m:ss" of its whole seconds (3725 ms read "0:03").
QString durationText(std::int64_t ms);
// A second held as a float, as "m:ss" of its whole second (125.0 reads "2:05"); "-" when it is no
// number a record could hold.
QString floatSecondText(float second);
// One decimal, rounded, with the system's decimal separator (2.46 reads "2.5", -0.04 "0.0").
QString oneDecimalText(float value);
// An ST level (mm) as oneDecimalText, as the complex box shows it (-1.46 reads "-1.5"); "-" for the
// "none" level (a row or a lowest level not measured).
QString stLevelText(float value);
// The second of the lowest ST level, as floatSecondText; "-" when there is no lowest level.
QString lowestStSecondText(float level, float second);
// A heart rate or pressure, 0 being "none": the number, or "-" when none was measured.
QString measuredText(std::int64_t value);
// The second of a highest value as minutesSecondsText; "-" when the value is none (0).
QString measuredSecondText(std::int64_t value, std::int64_t second);
// "systolic/diastolic"; "-" when no pressure was entered (systolic 0).
QString pressureText(std::int64_t systolic, std::int64_t diastolic);
// A VO2 estimate in l/min with one decimal; "-" when none was made (0).
QString vo2Text(float litresPerMinute);
// A day number (days since 30 December 1899) as a date with the month's name in the interface
// language ("5 Nov 1965"); with a fraction date and time, below 1 the time alone.
QString dayNumberText(double dayNumber);
// The calendar year of a day number.
int dayNumberYear(double dayNumber);
// '1' man, '0' woman (by language); any other byte as itself, none as nothing.
QString sexText(char sex);

}  // namespace zeph::online
