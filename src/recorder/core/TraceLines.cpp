/*
 * Builds the trace window's lines. traceByteLine formats one byte, and TraceReply sends a run of
 * byte lines to the send or receive list by its letter. traceExchangeLines chooses which bytes
 * each command shows, using configRecordLines for the 54-byte record and received to number reply
 * bytes from a chosen index. Apart from 'q' and 'y', an exchange made without the recorder ends
 * with the not-connected line.
 */
#include "recorder/core/TraceLines.h"

#include "platform/core/Cp1251.h"

#include <array>

namespace zeph::recorder {

QString traceByteLine(int index, std::uint8_t value) {
  // A one-digit index gets a blank before '=' and a value under 10 gets one after it, so at index
  // 5 the values 7, 42 and 150 each take seven characters before "Hex"; e.g. index 12, value 65
  // gives " byte12=65   Hex= 0x41 char= A".
  const bool wideIndex = index >= 10;
  QString separator = wideIndex ? "=" : " =";
  if (value < 10) separator += ' ';
  const int blanks = value < 100 ? 3 : (wideIndex ? 1 : 2);
  const QString character = value == 0 ? QString() : QString(zeph::platform::cp1251ToChar(value));
  return " byte" + QString::number(index) + separator + QString::number(value) + QString(blanks, ' ') + "Hex= 0x" +
         QString("%1").arg(value, 2, 16, QChar('0')).toUpper() + " char= " + character;
}

TraceLines TraceReply(int first, int last, std::uint8_t letter, const std::uint8_t* bytes, std::uint8_t received) {
  TraceLines lines;
  if (letter != '1' && letter != '2') {
    const QString text(QChar(zeph::platform::cp1251ToChar(letter)));
    lines.send << QString() << "Command ->'" + text + "'";
    lines.receive << QString() << "After Command '" + text + "'";
    return lines;
  }
  if (letter == '2' && received != 1) return lines;
  QStringList& target = letter == '1' ? lines.send : lines.receive;
  // Each line carries its index into `bytes`, so `bytes` must hold at least `last` entries.
  for (int i = first; i < last; ++i) target << traceByteLine(i, bytes[i]);
  return lines;
}

namespace {

struct RecordGroup {
  const char* sendLabel;
  const char* echoLabel;
  int count;
  bool ownBlankLine;
};

// The 54-byte configuration record: screen lines, channels and rates, configuration byte, blood
// pressure period, and the clock (a heading without bytes, then one byte each).
constexpr std::array<RecordGroup, 12> kConfigRecordGroups{{
    {" Screen Line1", " Screen Line1 ", 17, true},
    {" Screen Line2", " Screen Line2  ", 17, true},
    {" Channel&Fdiscret", " Channel&Fdiscret ", 12, true},
    {" CONFIG BYTE", " CONFIG BYTE ", 1, true},
    {" BP Period Measuremen", " BP Period Measuremen ", 1, true},
    {" TIME CONFIG ", " TIME CONFIG ", 0, true},
    {" Sec ", " Sec  ", 1, false},
    {" Min ", " Min  ", 1, false},
    {" Hour ", " Hour  ", 1, false},
    {" Day ", " Day  ", 1, false},
    {" Month", " Month  ", 1, false},
    {" Year ", " Year  ", 1, false},
}};

QStringList configRecordLines(const std::vector<std::uint8_t>& record, bool echo) {
  QStringList lines;
  std::size_t at = 0;
  for (const RecordGroup& group : kConfigRecordGroups) {
    if (group.ownBlankLine) lines << QString();
    lines << (echo ? group.echoLabel : group.sendLabel);
    // Counts only the bytes left in the record, so a short record gives fewer lines in a group,
    // and none once `at` passes its end, rather than reading past it.
    const int available = static_cast<int>(std::min<std::size_t>(group.count, record.size() - std::min(at, record.size())));
    // Every group numbers its bytes from byte0; echo uses '2' with received 1, so its lines go to
    // the receive list.
    const TraceLines bytes = TraceReply(0, available, echo ? '2' : '1', record.data() + at, 1);
    lines += echo ? bytes.receive : bytes.send;
    at += static_cast<std::size_t>(group.count);
  }
  return lines;
}

TraceLines received(const std::vector<std::uint8_t>& bytes, int firstIndex) {
  // Leading zero bytes move the real bytes up to firstIndex; e.g. with firstIndex 1, three bytes
  // show as byte1..byte3.
  std::vector<std::uint8_t> indexed(static_cast<std::size_t>(firstIndex), 0);
  indexed.insert(indexed.end(), bytes.begin(), bytes.end());
  return TraceReply(firstIndex, static_cast<int>(indexed.size()), '2', indexed.data(), 1);
}

}  // namespace

TraceLines traceExchangeLines(const TraceRecord& record) {
  TraceLines lines = TraceReply(0, 0, static_cast<std::uint8_t>(record.letter), nullptr, 0);
  switch (record.letter) {
    case 'q':
    case 'y': return lines;
    case 'x':
      lines.send += configRecordLines(record.sent, false);
      if (record.connected) lines.receive += configRecordLines(record.received, true);
      break;
    // The sent bytes go to the send list, and the reply is then handled as for any other command.
    case 's': lines.append(TraceReply(0, static_cast<int>(record.sent.size()), '1', record.sent.data(), 0)); [[fallthrough]];
    default:
      if (!record.connected) break;
      // The 'h' reply is split into one type byte and a two-byte ID, each numbered from byte0; a
      // reply shorter than three bytes is listed as it comes.
      if (record.letter == 'h' && record.received.size() >= 3) {
        lines.receive << " Holter Type";
        lines.append(received({record.received[0]}, 0));
        lines.receive << " Holter ID No.";
        lines.append(received({record.received[1], record.received[2]}, 0));  // low byte of the number first
      } else {
        lines.append(received(record.received, record.letter == 'z' ? 1 : 0));
      }
  }
  if (!record.connected) lines.receive << kNotConnectedLine;
  return lines;
}

QString traceChannelName(int position) {
  static const QStringList names{"ECG1 DATA", "ECG3 DATA", "ECG2 DATA", "SAT DATA", "PWR DATA", "PWIR DATA",
                                 "SYS DATA",  "DIAS DATA", "MEAN DATA", "HR DATA",  "TEMP DATA"};
  return names.value(position);
}

}  // namespace zeph::recorder
