/*
 * Parses the blood-pressure file image into a start time and a list of whole 8-byte records, then
 * turns the records into two outputs: lines of fixed-width columns for the screen list and rows of
 * separate fields for the printed table. Both outputs walk the records in order and skip any
 * record whose formatted time equals that of the record just before it. A low systolic byte is
 * read as an error code and mapped to text through one of the two error tables. BpOffsetSeconds
 * and BpDurationSeconds measure clock times against the start time read from the header.
 */
#include "diagrams/core/BpFile.h"

#include "recorder/formats/Bcd.h"

namespace zeph::diagrams {

BpData ReadBpData(std::span<const std::uint8_t> file) {
  BpData data;
  data.present = file.size() > std::size_t(BpFormat::EmptyFileBytes);
  // A file shorter than the header returns with present false, start 0:00 and no records.
  if (file.size() < std::size_t(BpFormat::HeaderSize)) return data;
  data.startHour = recorder::BcdToByte(file[BpFormat::StartHour]);
  data.startMinute = recorder::BcdToByte(file[BpFormat::StartMinute]);
  // Records begin right after the header, and the loop condition drops a trailing partial record:
  // 6 + 8 x 3 + 5 = 35 bytes give three records.
  for (std::size_t at = BpFormat::HeaderSize; at + BpFormat::RecordSize <= file.size(); at += BpFormat::RecordSize) {
    BpRecord r;
    // The four measurement bytes are kept as raw values; only the time bytes are BCD-decoded.
    for (std::size_t k = 0; k < 4; ++k) r.values[k] = file[at + k];
    r.hour = recorder::BcdToByte(file[at + BpFormat::Hour]);
    r.minute = recorder::BcdToByte(file[at + BpFormat::Minute]);
    data.records.push_back(r);
  }
  // Without records the end time stays 0:00, so the duration becomes the offset of 0:00 from the
  // start.
  if (!data.records.empty()) {
    data.endHour = data.records.back().hour;
    data.endMinute = data.records.back().minute;
  }
  return data;
}

int BpOffsetSeconds(int hour, int minute, int startHour, int startMinute) {
  // The difference in whole minutes times 60; a negative result means the time lies past midnight,
  // e.g. start 23:30 and time 0:15 give (15 - 1410) x 60 = -83700, plus 86400 = 2700.
  int seconds = ((hour * 60 + minute) - (startHour * 60 + startMinute)) * 60;
  if (seconds < 0) seconds += 86400;
  return seconds;
}

int BpDurationSeconds(const BpData& d) { return BpOffsetSeconds(d.endHour, d.endMinute, d.startHour, d.startMinute); }

QString BpErrorListText(int code) {
  static const char* texts[] = {"Err:Pulse not found ", "Err:Too little press.", "Err:Next 220mmHg    ",
                                "Measurement Error4  ", "Err:Next Gain Up    ", "Err:Not MAX found   ",
                                "Measurement Error7  ", "Err:Incorrect result", "Measurement Error9  ",
                                "Err:AirV.is brocken "};
  // Codes 1..10 index the table at code - 1; 0, negative codes and codes above 10 give an empty
  // string.
  return code >= 1 && code <= 10 ? QString::fromLatin1(texts[code - 1]) : QString();
}

QString BpErrorPrintText(int code) {
  static const char* texts[] = {"Err:Pulse was not found ",
                                "Err:The pressure in the Cuff is too little  ",
                                "Err:Next measurement will pump Up to  220mmHg",
                                "Measurement Error4  ",
                                "Err:The Gain will be increased",
                                "Err:Not MAX was found   ",
                                "Measurement Error7  ",
                                "Err:Incorrect result",
                                "Measurement Error9  ",
                                "Err:AirV.is brocken"};
  return code >= 1 && code <= 10 ? QString::fromLatin1(texts[code - 1]) : QString();
}

namespace {

QString blanks(int n) { return QString(n, ' '); }

// Pads a systolic value to a five-character column: 120 takes two blanks and 85 takes three.
QString separatorOfSystolic(int v) { return blanks(v >= 41 && v <= 99 ? 3 : 2); }

// Diastolic and mean pressure (`below` 40) and pulse (`below` 10).
QString separatorOf(int v, int below) {
  // Values 11..99 take three blanks, other values below `below` take four, and the rest two:
  // diastolic 85 gives "85   " and a pulse of 7 gives "7    ".
  if (v >= 11 && v <= 99) return blanks(3);
  return blanks(v < below ? 4 : 2);
}

}  // namespace

std::vector<QString> BpListLines(const BpData& data) {
  std::vector<QString> lines;
  QString previous;
  bool first = true;
  for (const BpRecord& r : data.records) {
    const QString time = QString::number(r.hour) + ":" + QString::number(r.minute);
    // The time is compared with the previous record's time even when that record made no line, so
    // an error record also hides a following record with the same time; the list writes the minute
    // without padding, e.g. 8:5.
    const bool repeated = !first && time == previous;
    first = false;
    previous = time;
    if (repeated) continue;
    // Systolic bytes below 40 are error codes; a code without text, such as 0 or 11..39, adds no
    // line.
    if (r.systolic() < 40) {
      const QString text = BpErrorListText(r.systolic());
      if (!text.isEmpty()) lines.push_back(text + time);
      continue;
    }
    lines.push_back(QString::number(r.systolic()) + separatorOfSystolic(r.systolic()) +
                    QString::number(r.diastolic()) + separatorOf(r.diastolic(), 40) + QString::number(r.mean()) +
                    separatorOf(r.mean(), 40) + QString::number(r.pulse()) + separatorOf(r.pulse(), 10) + time);
  }
  return lines;
}

std::vector<BpTableRow> BpTableRows(const BpData& data) {
  std::vector<BpTableRow> rows;
  QString previous;
  bool first = true;
  for (const BpRecord& r : data.records) {
    // A blank pads hours below 10 and the minute is padded to two digits, so 8:05 becomes " 8:05"
    // and columns line up.
    const QString time = (r.hour < 10 ? " " : "") + QString::number(r.hour) + ":" +
                         QStringLiteral("%1").arg(r.minute, 2, 10, QChar('0'));
    const bool repeated = !first && time == previous;
    first = false;
    previous = time;
    if (repeated) continue;
    BpTableRow row;
    row.time = time;
    // The table's error limit is 41, one above the list's, so a systolic byte of 40 gives a
    // numeric line in the list but an error row here, with empty text because 40 lies outside
    // 1..10.
    row.error = r.systolic() < 41;
    if (row.error) {
      row.errorText = BpErrorPrintText(r.systolic());
    } else {
      row.sysDia = QString::number(r.systolic()) + " / " + QString::number(r.diastolic());
      row.mean = QString::number(r.mean());
      row.pulse = QString::number(r.pulse());
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace zeph::diagrams
