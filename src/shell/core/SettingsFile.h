#pragma once
// "Config.TXT": 23 lines "key=value" in a fixed order, then one "PDF folder=" line for each folder
// the program last wrote PDF files into (at most ten, the most recent first); texts in Windows-1251,
// numbers in the C locale, lines ended by CR LF. Reading accepts the lines in any order, with LF or
// CR LF, and reads over lines that begin with no key.
#include "shell/core/Settings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace zeph::shell {

inline constexpr char kSettingsFileName[] = "Config.TXT";
inline constexpr char kPatientNumberKey[] = "ID Patient Number=";

// Points every key of the two limit records at its key text.
void setSettingKeys(Settings& settings);

// The bytes of the settings file for these settings.
QByteArray formatSettings(const Settings& settings);

// Called when a "Language=" line has been read: the language name just read. It runs at once, before
// the later lines are read.
using LanguageRead = std::function<void(const QString& languageName)>;

// Reads settings from the bytes of a settings file into `settings` (and sets the keys); a setting
// without a readable line keeps its value. A number is read only from a whole value (blanks around it
// allowed): "12abc", "0x10" or "1.5" is no value of an integer setting, as "abc" is none. A patient
// counter line that is no number is kept as it stands in `UnreadPatientCounter`.
void parseSettings(QByteArrayView bytes, Settings& settings, const LanguageRead& onLanguage);

// Writes the settings file atomically: on any failure the previous file stays as it was. Sets the
// keys first. False when the file could not be written; `error`, when given, receives the reason.
bool saveSettingsFile(const QString& path, Settings& settings, QString* error = nullptr);
// Reads the settings file; false (and nothing changed) when it cannot be opened.
bool loadSettingsFile(const QString& path, Settings& settings, const LanguageRead& onLanguage);

// The line of a settings file that gives a setting its value: the last line that begins with `key`
// (a later line overrides an earlier one), numbered from 1, as its text without the line end.
struct SettingsLine {
  int number = 0;
  QString text;
};
std::optional<SettingsLine> findSettingsLine(const QString& path, const char* key);

// "Bulgarian" gives 0, "English" 1 (exact spelling); any other name leaves `languageIndex` alone.
void languageIndexFromName(const QString& languageName, std::int16_t& languageIndex);

}  // namespace zeph::shell
