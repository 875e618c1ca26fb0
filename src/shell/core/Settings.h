#pragma once
// The persistent settings of the program, as held by the main form and kept in "Config.TXT".
#include <QString>
#include <QStringList>

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace zeph::shell {

// A setting that keeps the key text of its line in the settings file beside its value.
template <class T>
struct KeyedValue {
  const char* key = "";
  T value{};
};

struct EventLimitsRecord {
  KeyedValue<std::int32_t> TachycardiaLimit;
  KeyedValue<std::int32_t> BradycardiaLimit;
  KeyedValue<float> PauseLimit;  // seconds
  KeyedValue<std::int32_t> SveLimit;
  KeyedValue<std::int32_t> SvtLimit;
  KeyedValue<float> StLevelLimit;
};

struct AlarmLimitsRecord {
  KeyedValue<std::int16_t> SysMax, SysMin, DiaMax, DiaMin, HRMax, HRMin, SO2Min, BRMax, BRMin, UseVesLibrary;
};

// Capacities of the text settings in characters; a longer text read from the file is cut there.
inline constexpr int kLanguageNameCapacity = 20;
inline constexpr int kComPortCapacity = 20;
inline constexpr int kComSpeedCapacity = 20;
inline constexpr int kClinicNameCapacity = 60;
inline constexpr int kSmcPathCapacity = 100;
inline constexpr int kReviewedByCapacity = 60;
// The folders the program last wrote PDF files into: at most this many, each of at most this many
// characters (a longer path is not kept; a cut one would name another folder).
inline constexpr int kPdfFolderCount = 10;
inline constexpr int kPdfFolderCapacity = 1024;

struct Settings {
  QString LanguageName;
  std::int32_t PatientCounter = 0;
  // The value of the file's "ID Patient Number=" line when it is no whole number of 32 bits ("abc",
  // "99999999999"): the counter then gives no ID number, and the line is written back as it was.
  std::optional<QByteArray> UnreadPatientCounter;
  EventLimitsRecord EventLimits;
  AlarmLimitsRecord AlarmLimits;
  QString ComPortSetting;
  QString ComSpeedSetting;
  QString ClinicName;
  QString SmcPath;
  QString ReviewedBy;
  // The most recent first; their left-over temporary files are deleted at start-up.
  QStringList PdfFolders;
};

}  // namespace zeph::shell
