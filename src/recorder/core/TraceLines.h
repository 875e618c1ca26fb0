#pragma once
// The lines of the protocol trace window: byte lines with decimal, hexadecimal and character columns
// that stay in line in a fixed font, and the lines each traced command adds.
#include "recorder/core/RecorderLink.h"

#include <QStringList>

#include <cstdint>

namespace zeph::recorder {

// Lines added to the send list (ListBox1) and the receive list (ListBox2).
struct TraceLines {
  QStringList send;
  QStringList receive;
  void append(const TraceLines& more) {
    send += more.send;
    receive += more.receive;
  }
};

// One byte line: " byte<i>" separator value spacing "Hex= 0x<HH> char= <c>", the character decoded
// from Windows-1251 (a zero byte shows no character).
QString traceByteLine(int index, std::uint8_t value);

// Letter '1': byte lines first..last-1 into the send list; letter '2': into the receive list, only
// when received is 1; any other letter: the command header in both lists (no byte lines).
TraceLines TraceReply(int first, int last, std::uint8_t letter, const std::uint8_t* bytes, std::uint8_t received);

// Everything one exchange of the command layer adds to the two lists.
TraceLines traceExchangeLines(const TraceRecord& record);

inline constexpr const char* kNotConnectedLine = " Holter is not connected !!! ";

// The name of the channel the trace window's up-down shows at a position (0..10); empty above.
QString traceChannelName(int position);

}  // namespace zeph::recorder
