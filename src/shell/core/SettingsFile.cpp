#include "shell/core/SettingsFile.h"

#include "platform/core/FileCopy.h"

#include "platform/core/Cp1251.h"

#include <QFile>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace zeph::shell {
namespace {

// The line a numeric setting is read from, and where its value goes.
struct NumericLine {
  const char* key;
  enum class Kind { Int32, Int16, Float } kind;
  std::int32_t* int32 = nullptr;
  std::int16_t* int16 = nullptr;
  float* real = nullptr;
  // Receives the line's value as it stands when it is no number of the setting, and is cleared when it is.
  std::optional<QByteArray>* unread = nullptr;
};

struct TextLine {
  const char* key;
  QString* target;  // the setting, or nothing for a line of a list
  int capacity;
  bool isLanguage;
  QStringList* list = nullptr;  // a line of a list: its value is appended when it was not cut
};

// Keys of the settings that carry no key pointer of their own.
constexpr char kLanguageKey[] = "Language=";
constexpr char kComPortKey[] = "COM Port:=";
constexpr char kComSpeedKey[] = "ComSpeed:=";
constexpr char kClinicNameKey[] = "Clinic Name=";
constexpr char kSmcPathKey[] = "SMC path=";
constexpr char kReviewedByKey[] = "Reviewed By=";
constexpr char kPdfFolderKey[] = "PDF folder=";

// The line buffer of the reader: no key is this long, so a line that fills it begins with no key and
// its rest is read over.
constexpr int kLineBufferSize = 60;

// Needs the keys set (setSettingKeys).
std::vector<NumericLine> numericLines(Settings& s) {
  using K = NumericLine::Kind;
  EventLimitsRecord& e = s.EventLimits;
  AlarmLimitsRecord& a = s.AlarmLimits;
  return {
      {kPatientNumberKey, K::Int32, &s.PatientCounter, nullptr, nullptr, &s.UnreadPatientCounter},
      {e.TachycardiaLimit.key, K::Int32, &e.TachycardiaLimit.value},
      {e.BradycardiaLimit.key, K::Int32, &e.BradycardiaLimit.value},
      {e.PauseLimit.key, K::Float, nullptr, nullptr, &e.PauseLimit.value},
      {e.SveLimit.key, K::Int32, &e.SveLimit.value},
      {e.SvtLimit.key, K::Int32, &e.SvtLimit.value},
      {e.StLevelLimit.key, K::Float, nullptr, nullptr, &e.StLevelLimit.value},
      {a.SysMax.key, K::Int16, nullptr, &a.SysMax.value},
      {a.SysMin.key, K::Int16, nullptr, &a.SysMin.value},
      {a.DiaMax.key, K::Int16, nullptr, &a.DiaMax.value},
      {a.DiaMin.key, K::Int16, nullptr, &a.DiaMin.value},
      {a.HRMax.key, K::Int16, nullptr, &a.HRMax.value},
      {a.HRMin.key, K::Int16, nullptr, &a.HRMin.value},
      {a.SO2Min.key, K::Int16, nullptr, &a.SO2Min.value},
      {a.BRMax.key, K::Int16, nullptr, &a.BRMax.value},
      {a.BRMin.key, K::Int16, nullptr, &a.BRMin.value},
      {a.UseVesLibrary.key, K::Int16, nullptr, &a.UseVesLibrary.value},
  };
}

std::vector<TextLine> textLines(Settings& s) {
  return {
      {kLanguageKey, &s.LanguageName, kLanguageNameCapacity, true},
      {kComPortKey, &s.ComPortSetting, kComPortCapacity, false},
      {kComSpeedKey, &s.ComSpeedSetting, kComSpeedCapacity, false},
      {kClinicNameKey, &s.ClinicName, kClinicNameCapacity, false},
      {kSmcPathKey, &s.SmcPath, kSmcPathCapacity, false},
      {kReviewedByKey, &s.ReviewedBy, kReviewedByCapacity, false},
      {kPdfFolderKey, nullptr, kPdfFolderCapacity, false, &s.PdfFolders},
  };
}

// A float with one digit after the point, rounded half away from zero from the shortest decimal that
// gives the float back, so that 1.55 is written "1.6" as typed rather than by its binary value.
QByteArray oneDecimal(float value) {
  if (!std::isfinite(value)) return QByteArray::number(0.0, 'f', 1);
  char shortest[64];
  const auto printed = std::to_chars(shortest, shortest + sizeof shortest, value);
  double decimal = 0;
  std::from_chars(shortest, printed.ptr, decimal);
  return QByteArray::number(std::round(decimal * 10.0) / 10.0, 'f', 1);
}

// A text value on one line: line breaks inside it would start new lines of the file.
QByteArray textValue(const QString& text) {
  QByteArray bytes = zeph::platform::toCp1251(text);
  bytes.replace('\r', ' ');
  bytes.replace('\n', ' ');
  return bytes;
}

class Reader {
 public:
  explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}
  bool atEnd() const { return pos_ >= bytes_.size(); }
  // The next character; carriage returns are not part of the text.
  char next() {
    while (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
    return pos_ < bytes_.size() ? bytes_[pos_++] : '\n';
  }
  // The rest of the line from here, without its end; nothing is read.
  QByteArray restOfLine() const {
    QByteArray text;
    for (qsizetype p = pos_; p < bytes_.size() && bytes_[p] != '\n'; ++p)
      if (bytes_[p] != '\r') text.append(bytes_[p]);
    return text;
  }
  void skipLine() {
    while (!atEnd() && next() != '\n') {
    }
  }

 private:
  QByteArrayView bytes_;
  qsizetype pos_ = 0;
};

// The start of a number's digits: past one leading '+', which may not be followed by another sign.
const char* numberStart(const std::string& text) {
  if (text.empty() || text[0] != '+') return text.data();
  if (text.size() > 1 && (text[1] == '+' || text[1] == '-')) return text.data() + text.size();
  return text.data() + 1;
}

// The value without the blanks around it.
std::string withoutBlanks(const QByteArray& value) {
  qsizetype first = 0, last = value.size();
  while (first < last && (value[first] == ' ' || value[first] == '\t')) ++first;
  while (last > first && (value[last - 1] == ' ' || value[last - 1] == '\t')) --last;
  return value.mid(first, last - first).toStdString();
}

// Only a whole value is a number: "12abc", "0x10" or "1.5" is none of an integer setting. An integer
// out of the range of its setting is not a value of it either.
template <class T>
bool readInteger(const std::string& text, T& target) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(numberStart(text), end, value);
  if (error != std::errc() || stop != end) return false;
  target = value;
  return true;
}

bool readFloat(const std::string& text, float& target) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(numberStart(text), end, value, std::chars_format::general);
  if (error != std::errc() || stop != end || !std::isfinite(value) ||
      std::fabs(value) > std::numeric_limits<float>::max()) {
    return false;
  }
  target = static_cast<float>(value);
  return true;
}

void readNumber(Reader& reader, const NumericLine& line) {
  const QByteArray value = reader.restOfLine();
  const std::string text = withoutBlanks(value);
  bool read = false;
  switch (line.kind) {
    case NumericLine::Kind::Int32: read = readInteger(text, *line.int32); break;
    case NumericLine::Kind::Int16: read = readInteger(text, *line.int16); break;
    case NumericLine::Kind::Float: read = readFloat(text, *line.real); break;
  }
  if (line.unread) *line.unread = read ? std::nullopt : std::optional<QByteArray>(value);
  reader.skipLine();
}

void readText(Reader& reader, const TextLine& line) {
  QByteArray value;
  bool cut = false;
  while (!reader.atEnd()) {
    const char c = reader.next();
    if (c == '\n') break;
    if (value.size() == line.capacity) {
      reader.skipLine();
      cut = true;
      break;
    }
    value.append(c);
  }
  if (line.target) *line.target = zeph::platform::fromCp1251(value);
  if (line.list && !cut && !value.isEmpty() && line.list->size() < kPdfFolderCount)
    line.list->append(zeph::platform::fromCp1251(value));
}

}  // namespace

void setSettingKeys(Settings& s) {
  EventLimitsRecord& e = s.EventLimits;
  e.TachycardiaLimit.key = "Tachicardia=";
  e.BradycardiaLimit.key = "Bradicardia=";
  e.PauseLimit.key = "Pause=";
  e.SveLimit.key = "SVE=";
  e.SvtLimit.key = "SVT=";
  e.StLevelLimit.key = "STLevel=";
  AlarmLimitsRecord& a = s.AlarmLimits;
  a.SysMax.key = "Systola MAX. Limit:=";
  a.SysMin.key = "Systola MIN. Limit:=";
  a.DiaMax.key = "Diastola MAX. Limit:=";
  a.DiaMin.key = "Diastola MIN. Limit:=";
  a.HRMax.key = "Heart Rate MAX. Limit:=";
  a.HRMin.key = "Heart Rate MIN. Limit:=";
  a.SO2Min.key = "SO2 MIN. Limit:=";
  a.BRMax.key = "Breath Frequency MAX. Limit:=";
  a.BRMin.key = "Breath Frequency MIN. Limit:=";
  a.UseVesLibrary.key = "Use VES Library =";
}

QByteArray formatSettings(const Settings& settings) {
  Settings s = settings;
  setSettingKeys(s);
  const EventLimitsRecord& e = s.EventLimits;
  const AlarmLimitsRecord& a = s.AlarmLimits;
  auto number = [](const auto& entry) { return std::pair{entry.key, QByteArray::number(entry.value)}; };
  const QByteArray counter = s.UnreadPatientCounter.value_or(QByteArray::number(s.PatientCounter));
  const std::pair<const char*, QByteArray> lines[] = {
      {kLanguageKey, textValue(s.LanguageName)},
      {kPatientNumberKey, counter},
      number(e.TachycardiaLimit),
      number(e.BradycardiaLimit),
      {e.PauseLimit.key, oneDecimal(e.PauseLimit.value)},
      number(e.SveLimit),
      number(e.SvtLimit),
      {e.StLevelLimit.key, oneDecimal(e.StLevelLimit.value)},
      {kComPortKey, textValue(s.ComPortSetting)},
      {kComSpeedKey, textValue(s.ComSpeedSetting)},
      {kClinicNameKey, textValue(s.ClinicName)},
      {kSmcPathKey, textValue(s.SmcPath)},
      {kReviewedByKey, textValue(s.ReviewedBy)},
      number(a.SysMax),
      number(a.SysMin),
      number(a.DiaMax),
      number(a.DiaMin),
      number(a.HRMax),
      number(a.HRMin),
      number(a.SO2Min),
      // The breath-rate minimum stands before the maximum in the file.
      number(a.BRMin),
      number(a.BRMax),
      number(a.UseVesLibrary),
  };
  QByteArray out;
  for (const auto& [key, value] : lines) out.append(key).append(value).append("\r\n");
  for (const QString& folder : s.PdfFolders.mid(0, kPdfFolderCount))
    out.append(kPdfFolderKey).append(textValue(folder)).append("\r\n");
  return out;
}

void parseSettings(QByteArrayView bytes, Settings& settings, const LanguageRead& onLanguage) {
  setSettingKeys(settings);
  // The list is the file's: lines read append to it.
  settings.PdfFolders.clear();
  settings.UnreadPatientCounter.reset();
  const std::vector<NumericLine> numeric = numericLines(settings);
  const std::vector<TextLine> texts = textLines(settings);
  Reader reader(bytes);
  QByteArray line;
  while (!reader.atEnd()) {
    const char c = reader.next();
    if (c == '\n') {
      line.clear();
      continue;
    }
    line.append(c);
    if (line.size() >= kLineBufferSize) {
      reader.skipLine();
      line.clear();
      continue;
    }
    bool matched = false;
    for (const NumericLine& entry : numeric) {
      if (line == entry.key) {
        readNumber(reader, entry);
        matched = true;
        break;
      }
    }
    for (const TextLine& entry : texts) {
      if (matched) break;
      if (line == entry.key) {
        readText(reader, entry);
        if (entry.isLanguage && onLanguage) onLanguage(*entry.target);
        matched = true;
      }
    }
    if (matched) line.clear();
  }
}

bool saveSettingsFile(const QString& path, Settings& settings, QString* error) {
  setSettingKeys(settings);
  return zeph::platform::writeFileAtomically(path, formatSettings(settings), error);
}

bool loadSettingsFile(const QString& path, Settings& settings, const LanguageRead& onLanguage) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  parseSettings(bytes, settings, onLanguage);
  return true;
}

std::optional<SettingsLine> findSettingsLine(const QString& path, const char* key) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  std::optional<SettingsLine> found;
  const QList<QByteArray> lines = file.readAll().split('\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (!lines[i].startsWith(key)) continue;
    QByteArray text = lines[i];
    if (text.endsWith('\r')) text.chop(1);
    found = SettingsLine{static_cast<int>(i + 1), zeph::platform::fromCp1251(text)};
  }
  return found;
}

void languageIndexFromName(const QString& languageName, std::int16_t& languageIndex) {
  if (languageName == QLatin1String("Bulgarian")) languageIndex = 0;
  if (languageName == QLatin1String("English")) languageIndex = 1;
}

}  // namespace zeph::shell
