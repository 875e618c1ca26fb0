/*
 * Checks the settings file's text format both ways. sampleSettings and sampleFileBytes are a
 * matched pair: a Settings value and the exact CR LF bytes saveSettingsFile writes for it. Saved
 * files and formatSettings output are compared against those bytes. Parsing goes through
 * parseSettings via the parsed helper, while saveSettingsFile, loadSettingsFile and
 * findSettingsLine run in a temporary ProgramFolder. The cases cover numbers, over-long texts,
 * line breaks, unreadable patient counters, Windows-1251 texts and independence from the process
 * locale.
 */
#include "platform/core/Cp1251.h"
#include "shell/core/SettingsFile.h"
#include "support/core/ProgramFolder.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace zeph::shell;

namespace {

// The two-decimal floats make rounding visible: the file carries 1.55 as 1.6 and -0.25 as -0.3.
// The Cyrillic texts exercise the Windows-1251 encoding.
Settings sampleSettings() {
  Settings s;
  s.LanguageName = "English";
  s.PatientCounter = 1207;
  s.EventLimits.TachycardiaLimit.value = 120;
  s.EventLimits.BradycardiaLimit.value = 40;
  s.EventLimits.PauseLimit.value = 1.55f;
  s.EventLimits.SveLimit.value = 65;
  s.EventLimits.SvtLimit.value = -3;
  s.EventLimits.StLevelLimit.value = -0.25f;
  s.ComPortSetting = "COM3:";
  s.ComSpeedSetting = "115200";
  s.ClinicName = QStringLiteral("Клиника Св. Анна");
  s.SmcPath = "/media/card";
  s.ReviewedBy = QStringLiteral("Д-р Петров");
  AlarmLimitsRecord& a = s.AlarmLimits;
  a.SysMax.value = 180;
  a.SysMin.value = 90;
  a.DiaMax.value = 110;
  a.DiaMin.value = 50;
  a.HRMax.value = 150;
  a.HRMin.value = 40;
  a.SO2Min.value = 88;
  a.BRMax.value = 30;
  a.BRMin.value = 8;
  a.UseVesLibrary.value = 1;
  return s;
}

// Keys come in a fixed file order that is not the order sampleSettings assigns them; for example,
// Breath Frequency MIN precedes MAX. The VES key has a blank before its '='. Texts go through
// toCp1251, so comparisons are byte for byte.
QByteArray sampleFileBytes() {
  return "Language=English\r\n"
         "ID Patient Number=1207\r\n"
         "Tachicardia=120\r\n"
         "Bradicardia=40\r\n"
         "Pause=1.6\r\n"
         "SVE=65\r\n"
         "SVT=-3\r\n"
         "STLevel=-0.3\r\n"
         "COM Port:=COM3:\r\n"
         "ComSpeed:=115200\r\n"
         "Clinic Name=" + zeph::platform::toCp1251(QStringLiteral("Клиника Св. Анна")) + "\r\n"
         "SMC path=/media/card\r\n"
         "Reviewed By=" + zeph::platform::toCp1251(QStringLiteral("Д-р Петров")) + "\r\n"
         "Systola MAX. Limit:=180\r\n"
         "Systola MIN. Limit:=90\r\n"
         "Diastola MAX. Limit:=110\r\n"
         "Diastola MIN. Limit:=50\r\n"
         "Heart Rate MAX. Limit:=150\r\n"
         "Heart Rate MIN. Limit:=40\r\n"
         "SO2 MIN. Limit:=88\r\n"
         "Breath Frequency MIN. Limit:=8\r\n"
         "Breath Frequency MAX. Limit:=30\r\n"
         "Use VES Library =1\r\n";
}

// Every value of two settings, floats compared as written (one decimal).
void expectSameSettings(const Settings& a, const Settings& b) {
  EXPECT_EQ(a.LanguageName, b.LanguageName);
  EXPECT_EQ(a.PatientCounter, b.PatientCounter);
  EXPECT_EQ(a.EventLimits.TachycardiaLimit.value, b.EventLimits.TachycardiaLimit.value);
  EXPECT_EQ(a.EventLimits.BradycardiaLimit.value, b.EventLimits.BradycardiaLimit.value);
  EXPECT_FLOAT_EQ(a.EventLimits.PauseLimit.value, b.EventLimits.PauseLimit.value);
  EXPECT_EQ(a.EventLimits.SveLimit.value, b.EventLimits.SveLimit.value);
  EXPECT_EQ(a.EventLimits.SvtLimit.value, b.EventLimits.SvtLimit.value);
  EXPECT_FLOAT_EQ(a.EventLimits.StLevelLimit.value, b.EventLimits.StLevelLimit.value);
  EXPECT_EQ(a.ComPortSetting, b.ComPortSetting);
  EXPECT_EQ(a.ComSpeedSetting, b.ComSpeedSetting);
  EXPECT_EQ(a.ClinicName, b.ClinicName);
  EXPECT_EQ(a.SmcPath, b.SmcPath);
  EXPECT_EQ(a.ReviewedBy, b.ReviewedBy);
  const AlarmLimitsRecord &x = a.AlarmLimits, &y = b.AlarmLimits;
  EXPECT_EQ(x.SysMax.value, y.SysMax.value);
  EXPECT_EQ(x.SysMin.value, y.SysMin.value);
  EXPECT_EQ(x.DiaMax.value, y.DiaMax.value);
  EXPECT_EQ(x.DiaMin.value, y.DiaMin.value);
  EXPECT_EQ(x.HRMax.value, y.HRMax.value);
  EXPECT_EQ(x.HRMin.value, y.HRMin.value);
  EXPECT_EQ(x.SO2Min.value, y.SO2Min.value);
  EXPECT_EQ(x.BRMax.value, y.BRMax.value);
  EXPECT_EQ(x.BRMin.value, y.BRMin.value);
  EXPECT_EQ(x.UseVesLibrary.value, y.UseVesLibrary.value);
}

// Parses into a default Settings, so any setting the bytes leave out keeps its default. The
// callback appends each language name read; with a null list the names are dropped.
Settings parsed(const QByteArray& bytes, QStringList* languages = nullptr) {
  Settings s;
  parseSettings(bytes, s, [languages](const QString& name) {
    if (languages) *languages << name;
  });
  return s;
}

}  // namespace

TEST(SettingsFile, WritesTheTwentyThreeLinesByteForByte) {
  zeph::test::ProgramFolder folder;
  Settings s = sampleSettings();
  ASSERT_TRUE(saveSettingsFile(folder.file("Config.TXT"), s));
  EXPECT_EQ(folder.read("Config.TXT").toStdString(), sampleFileBytes().toStdString());
  // Each setting carries its own key, including the '=' and any blank before it, and its file line
  // is that key followed by the value.
  EXPECT_STREQ(s.AlarmLimits.UseVesLibrary.key, "Use VES Library =");
  EXPECT_STREQ(s.EventLimits.PauseLimit.key, "Pause=");
}

// Three round trips: a default Settings; extremes at the edges of each field's type; and the
// sample, whose two-decimal floats come back rounded to one decimal.
TEST(SettingsFile, ReadsBackWhatItWrote) {
  Settings empty;
  Settings extremes = sampleSettings();
  // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
  extremes.PatientCounter = -2147483647 - 1;
  extremes.EventLimits.TachycardiaLimit.value = 2147483647;
  extremes.EventLimits.PauseLimit.value = 0.0f;
  extremes.AlarmLimits.SysMax.value = 32767;
  extremes.AlarmLimits.BRMin.value = -32768;
  extremes.LanguageName = "Bulgarian";
  // A 100-character path comes back whole, unlike Clinic Name and Reviewed By, which keep only 60
  // characters.
  extremes.SmcPath = QString(100, QChar('p'));
  extremes.EventLimits.StLevelLimit.value = 12.5f;
  Settings rounded = sampleSettings();
  rounded.EventLimits.PauseLimit.value = 1.6f;  // 1.55 is written as 1.6
  rounded.EventLimits.StLevelLimit.value = -0.3f;
  const struct {
    Settings written;
    Settings expected;
  } cases[] = {{empty, empty}, {extremes, extremes}, {sampleSettings(), rounded}};
  for (const auto& c : cases) {
    zeph::test::ProgramFolder folder;
    Settings written = c.written;
    ASSERT_TRUE(saveSettingsFile(folder.file("Config.TXT"), written));
    Settings read;
    // No case writes 99, so for the default file the load must replace it with 0.
    read.PatientCounter = 99;
    ASSERT_TRUE(loadSettingsFile(folder.file("Config.TXT"), read, {}));
    expectSameSettings(read, c.expected);
  }
}

// A missing file makes loadSettingsFile return false without changing any field or calling the
// language callback.
TEST(SettingsFile, AMissingFileLeavesEverySettingAsItWas) {
  zeph::test::ProgramFolder folder;
  Settings s = sampleSettings();
  bool languageRead = false;
  EXPECT_FALSE(loadSettingsFile(folder.file("Config.TXT"), s, [&](const QString&) { languageRead = true; }));
  expectSameSettings(s, sampleSettings());
  EXPECT_FALSE(languageRead);
}

// Four spellings of the same settings must give the same values and exactly one language callback.
// Each junk line comes before the real line it imitates, so the later value wins either way.
TEST(SettingsFile, ReadsLinesInAnyOrderWithAnyLineEndAndReadsOverJunk) {
  const struct {
    const char* name;
    QByteArray bytes;
  } files[] = {
      {"shuffled, LF", "SVE=70\nClinic Name=Lab\n\nPause=2.5\nTachicardia=130\nLanguage=English\n"},
      {"CR LF, no final line end", "Tachicardia=130\r\nLanguage=English\r\nClinic Name=Lab\r\nPause=2.5\r\nSVE=70"},
      {"junk lines", "# settings\nxSVE=1\n SVE=2\nSVE=70\ngarbage without end of line\nTachicardia=130\n"
                     "Clinic Name=Lab\nsome Pause=9\nPause=2.5\nLanguage=English\n"},
      {"blanks before numbers", "SVE=  70\nTachicardia=\t130\nPause= 2.5\nClinic Name=Lab\nLanguage=English\n"},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    QStringList languages;
    const Settings s = parsed(file.bytes, &languages);
    EXPECT_EQ(s.EventLimits.SveLimit.value, 70);
    EXPECT_EQ(s.EventLimits.TachycardiaLimit.value, 130);
    EXPECT_FLOAT_EQ(s.EventLimits.PauseLimit.value, 2.5f);
    EXPECT_EQ(s.ClinicName, "Lab");
    EXPECT_EQ(languages, QStringList{"English"});
  }
}

TEST(SettingsFile, ABadNumberLeavesItsSettingAndTheRestOfItsLineIsNotReadAsALine) {
  // Each case starts from SVE 5, Systola max 7 and Pause 1.0, so a preset value in the table means
  // the line was refused. A value is read only when all of it, apart from outer blanks, tabs and
  // any CR, is a number that fits its field. So 40000 fails an int16 limit while -32768 fits. In
  // SVE=12Pause=3 the tail belongs to SVE's value, so Pause stays 1.0. In \r\r\r-\r\r0.1 the CRs
  // are dropped, giving -0.1.
  const struct {
    QByteArray line;
    std::int32_t sve;
    std::int16_t sysMax;
    float pause;
  } cases[] = {
      {"SVE=abc\n", 5, 7, 1.0f},
      {"SVE=\n70\n", 5, 7, 1.0f},
      {"SVE=99999999999\n", 5, 7, 1.0f},
      {"Systola MAX. Limit:=40000\n", 5, 7, 1.0f},
      {"Systola MAX. Limit:=-32768\n", 5, -32768, 1.0f},
      {"SVE=+12\n", 12, 7, 1.0f},
      {"SVE=+-12\n", 5, 7, 1.0f},
      {"SVE=12Pause=3\n", 5, 7, 1.0f},
      {"Pause=2,5\n", 5, 7, 1.0f},
      {"Pause=.5\n", 5, 7, 0.5f},
      {"Pause=1e400\n", 5, 7, 1.0f},
      // A number only when the whole value is one: never its first digits.
      {"SVE=12abc\n", 5, 7, 1.0f},
      {"SVE=0x10\n", 5, 7, 1.0f},
      {"SVE=1.5\n", 5, 7, 1.0f},
      {"SVE=-0.1\n", 5, 7, 1.0f},
      {"SVE=1 2\n", 5, 7, 1.0f},
      {"Systola MAX. Limit:=120 mmHg\n", 5, 7, 1.0f},
      {"Pause=2.5s\n", 5, 7, 1.0f},
      {"Pause=inf\n", 5, 7, 1.0f},
      {"Pause=-0.1\n", 5, 7, -0.1f},
      {"SVE= 12 \r\n", 12, 7, 1.0f},
      {"SVE=\t12\t\r\r\n", 12, 7, 1.0f},
      {"Pause=\r\r\r-\r\r0.1\n", 5, 7, -0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    Settings s;
    s.EventLimits.SveLimit.value = 5;
    s.AlarmLimits.SysMax.value = 7;
    s.EventLimits.PauseLimit.value = 1.0f;
    parseSettings(c.line, s, {});
    EXPECT_EQ(s.EventLimits.SveLimit.value, c.sve);
    EXPECT_EQ(s.AlarmLimits.SysMax.value, c.sysMax);
    EXPECT_FLOAT_EQ(s.EventLimits.PauseLimit.value, c.pause);
  }
}

// A patient counter that is no number of 32 bits is kept as its line stands and written back so; a
// later readable line of the file (or a file read again) takes its place.
TEST(SettingsFile, AnUnreadablePatientCounterIsWrittenBackAsItStands) {
  // unread holds the value as written, minus CRs: ' x 12' keeps its blank, and an empty value is
  // kept as empty text. A readable line after an unreadable one clears unread and sets 41. An
  // unreadable line after a readable one keeps both.
  const struct {
    QByteArray file;
    std::optional<QByteArray> unread;
    std::int32_t counter;
  } cases[] = {
      {"ID Patient Number=abc\r\n", "abc", 0},
      {"ID Patient Number=99999999999\n", "99999999999", 0},
      {"ID Patient Number= x 12\n", " x 12", 0},
      {"ID Patient Number=\n", "", 0},
      {"ID Patient Number=abc\nID Patient Number=41\n", std::nullopt, 41},
      {"ID Patient Number=41\nID Patient Number=abc\n", "abc", 41},
      {"ID Patient Number=-3\n", std::nullopt, -3},
      // Read by its whole value, never by its first digits.
      {"ID Patient Number=12abc\n", "12abc", 0},
      {"ID Patient Number=0x10\n", "0x10", 0},
      {"ID Patient Number=1.5\n", "1.5", 0},
      {"ID Patient Number=-0.1\n", "-0.1", 0},
      {"ID Patient Number=\r\r\r-\r\r0.1\r\n", "-0.1", 0},
      {"ID Patient Number= 12 \r\n", std::nullopt, 12},
      {"ID Patient Number=12\r\n", std::nullopt, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    const Settings s = parsed(c.file);
    EXPECT_EQ(s.UnreadPatientCounter, c.unread);
    EXPECT_EQ(s.PatientCounter, c.counter);
    const QByteArray written = formatSettings(s);
    // The expected whole line uses the unread text if there is one, else the number. For example,
    // the empty case looks for \r\nID Patient Number=\r\n.
    const QByteArray line = "\r\nID Patient Number=" + c.unread.value_or(QByteArray::number(c.counter)) + "\r\n";
    EXPECT_TRUE(written.contains(line)) << written.toStdString();
    EXPECT_EQ(parsed(written).UnreadPatientCounter, c.unread) << "read again as it was";
  }
  Settings again = parsed("ID Patient Number=abc\n");
  // Parsing further bytes into the same Settings drops the stored unread text, even though these
  // bytes have no counter line.
  parseSettings("Language=English\n", again, {});
  EXPECT_EQ(again.UnreadPatientCounter, std::nullopt) << "the line belongs to the file it was read from";
}

// Clinic Name and Reviewed By keep 60 characters and Language keeps 20. What follows the cut on a
// line is discarded. Traced: the 60 c's leave Language=English unread, so the only name is 20 L's.
// Then 58 r's plus SVE=1 become 58 r's and SV, so SVE keeps 70. The 61 x's stop their line from
// being read as Tachicardia, leaving 0.
TEST(SettingsFile, AnOverLongValueIsCutAndItsTailIsNeverReadAsALine) {
  const QByteArray sixty(60, 'c');
  QStringList languages;
  const Settings s = parsed("Clinic Name=" + sixty + "Language=English\nSVE=70\nLanguage=" + QByteArray(25, 'L') +
                                "\nReviewed By=" + QByteArray(58, 'r') + "SVE=1\n" + QByteArray(61, 'x') +
                                "Tachicardia=150\n",
                            &languages);
  EXPECT_EQ(s.ClinicName, QString::fromLatin1(sixty));
  EXPECT_EQ(languages, QStringList{QString(20, QChar('L'))});
  EXPECT_EQ(s.EventLimits.SveLimit.value, 70);
  EXPECT_EQ(s.ReviewedBy, QString(58, QChar('r')) + "SV");
  EXPECT_EQ(s.EventLimits.TachycardiaLimit.value, 0);
}

// formatSettings turns each CR and each LF in a text into a blank, so CR LF becomes two blanks.
// The embedded keys therefore never start a line. The one language name read is the empty default.
TEST(SettingsFile, ATextWithALineBreakStaysOnItsLine) {
  Settings s;
  s.ClinicName = "Lab\nLanguage=English\r\nSVE=3";
  QStringList languages;
  const Settings read = parsed(formatSettings(s), &languages);
  EXPECT_EQ(read.ClinicName, "Lab Language=English  SVE=3");
  EXPECT_EQ(languages, QStringList{""});
  EXPECT_EQ(read.EventLimits.SveLimit.value, 0);
}

TEST(SettingsFile, TextsAreWindows1251) {
  const Settings s = parsed("Reviewed By=" + zeph::platform::toCp1251(QStringLiteral("Иван Ёлков №5")) + "\r\n");
  EXPECT_EQ(s.ReviewedBy, QStringLiteral("Иван Ёлков №5"));
}

// Only the exact spellings English (1) and Bulgarian (0) change the index. Any other case, a
// trailing blank or an empty name leaves it as it was, hence the two starting values.
TEST(SettingsFile, LanguageNamesSetTheIndexOnlyWhenSpelledExactly) {
  const struct {
    const char* name;
    std::int16_t before, after;
  } cases[] = {{"English", 0, 1}, {"Bulgarian", 1, 0}, {"english", 0, 0}, {"english", 1, 1}, {"", 1, 1},
               {"English ", 0, 0}};
  for (const auto& c : cases) {
    std::int16_t index = c.before;
    languageIndexFromName(c.name, index);
    EXPECT_EQ(index, c.after) << c.name;
  }
}

// Qt sets the C library's locale from the environment; numbers in the file must not follow it.
TEST(SettingsFile, NumbersStayInTheCLocaleUnderACommaDecimalLocale) {
  // Copied because the text setlocale returns may be overwritten by the next setlocale call.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  const QLocale previousQt;
  // Takes the first of these locales the system has; if none is installed, only Qt's default
  // changes.
  for (const char* name : {"bg_BG.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"}) {
    if (std::setlocale(LC_ALL, name)) break;
  }
  QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
  Settings written = sampleSettings();
  const QByteArray bytes = formatSettings(written);
  Settings read;
  parseSettings("Pause=2.5\nSTLevel=-1.5\n", read, {});
  // Restored before the checks, so the rest of the test binary runs under the previous locales.
  std::setlocale(LC_ALL, previousC.c_str());
  QLocale::setDefault(previousQt);
  EXPECT_EQ(bytes.toStdString(), sampleFileBytes().toStdString());
  EXPECT_FLOAT_EQ(read.EventLimits.PauseLimit.value, 2.5f);
  EXPECT_FLOAT_EQ(read.EventLimits.StLevelLimit.value, -1.5f);
}

// A setting's line as the user finds it in the file: the last line that gives it its value.
TEST(SettingsFile, TheLineOfASettingIsTheLastThatGivesItItsValue) {
  zeph::test::ProgramFolder folder;
  folder.write("Config.TXT", "Language=English\r\nID Patient Number=7\r\nSVE=3\nID Patient Number=2147483647\r\n");
  // Lines are counted from 1 across mixed CR LF and LF ends, so the second counter line is number
  // 4, and its text comes without the line end.
  const std::optional<SettingsLine> line = findSettingsLine(folder.file("Config.TXT"), kPatientNumberKey);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->number, 4);
  EXPECT_EQ(line->text, "ID Patient Number=2147483647");
  EXPECT_FALSE(findSettingsLine(folder.file("Config.TXT"), "Clinic Name="));
  EXPECT_FALSE(findSettingsLine(folder.file("missing.TXT"), kPatientNumberKey));
}
