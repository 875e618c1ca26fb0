#pragma once
// "BPR1.dat", the blood-pressure channel of a multi-channel study: a 6-byte channel header (start hour
// and minute in packed BCD in bytes 4 and 5) and 8-byte measurement records: systolic (below 40 the
// recorder's error code instead), diastolic, mean pressure, pulse rate, two unused bytes, hour and
// minute in packed BCD. Only whole records are read.
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zeph::diagrams {

struct BpFormat {
  static constexpr int HeaderSize = 6;
  static constexpr int RecordSize = 8;
  static constexpr int EmptyFileBytes = 29;  // a file of this length or less holds no data
  static constexpr int Systolic = 0, Diastolic = 1, Mean = 2, Pulse = 3, Hour = 6, Minute = 7;
  static constexpr int StartHour = 4, StartMinute = 5;
};

struct BpRecord {
  std::array<std::uint8_t, 4> values{};  // systolic, diastolic, mean, pulse
  int hour = 0, minute = 0;
  int systolic() const { return values[0]; }
  int diastolic() const { return values[1]; }
  int mean() const { return values[2]; }
  int pulse() const { return values[3]; }
};

struct BpData {
  bool present = false;  // more than 29 bytes
  int startHour = 0, startMinute = 0;
  int endHour = 0, endMinute = 0;  // of the last whole record
  std::vector<BpRecord> records;
};

BpData ReadBpData(std::span<const std::uint8_t> file);

// Seconds from the start to a clock time of the recording; a time before the start time lies on the
// next day.
int BpOffsetSeconds(int hour, int minute, int startHour, int startMinute);
int BpDurationSeconds(const BpData& data);

// Texts of the recorder's error codes 1..10 in the screen list and the printed table; empty for
// other codes.
QString BpErrorListText(int code);
QString BpErrorPrintText(int code);

// The lines of the measurement list: one per record whose time differs from the record before it;
// an error code with a text gives its text and the time, other codes below 40 no line.
std::vector<QString> BpListLines(const BpData& data);
// A measurement's line holds systolic, diastolic, mean pressure, pulse and time, each value padded by
// its separator to this many characters: column k starts at character k x kBpListColumnChars.
inline constexpr int kBpListColumnChars = 5;

struct BpTableRow {
  QString time;       // hour with a leading blank below 10, ":", two-digit minute
  bool error = false;  // systolic below 41: the code's printed text, if any
  QString errorText;
  QString sysDia, mean, pulse;
};
std::vector<BpTableRow> BpTableRows(const BpData& data);

}  // namespace zeph::diagrams
