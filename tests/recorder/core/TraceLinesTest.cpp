/*
 * Checks the protocol trace's text lines: traceByteLine formats one byte as its index, decimal
 * value, hex and character; TraceReply puts a range of bytes into the send or receive list;
 * traceExchangeLines builds both lists for a whole exchange by its command letter;
 * traceChannelName names a channel by number. Tests compare whole lines or line counts, so a
 * change in column widths or headers shows here.
 */
#include "recorder/core/TraceLines.h"

#include <gtest/gtest.h>

using namespace zeph::recorder;

TEST(TraceLines, ByteLineColumns) {
  struct Case {
    int index;
    std::uint8_t value;
    const char* line;
  };
  // Values above 127 show as Cyrillic letters (200 → И, 255 → я), a control value shows as its raw
  // byte, and zero adds no character.
  const Case cases[] = {
      {0, 7, " byte0 = 7   Hex= 0x07 char= \a"},
      {3, 65, " byte3 =65   Hex= 0x41 char= A"},
      {9, 200, " byte9 =200  Hex= 0xC8 char= И"},
      {10, 5, " byte10= 5   Hex= 0x05 char= \x05"},
      {12, 99, " byte12=99   Hex= 0x63 char= c"},
      {14, 255, " byte14=255 Hex= 0xFF char= я"},
      {1, 0, " byte1 = 0   Hex= 0x00 char= "},
  };
  for (const Case& c : cases) {
    const QString line = traceByteLine(c.index, c.value);
    EXPECT_EQ(line, QString::fromUtf8(c.line)) << c.index << " " << int(c.value);
    // "Hex" starts at column 13 unless a two-digit index meets a three-digit value: " byte14=255 "
    // fills the padding and moves it to 12.
    EXPECT_EQ(line.indexOf("Hex= 0x"), c.index >= 10 && c.value >= 100 ? 12 : 13) << line.toStdString();
  }
}

TEST(TraceLines, LettersChooseTheList) {
  const std::uint8_t bytes[] = {1, 2, 3, 4};
  // An empty range (2 to 2) gives only the header lines, a blank line then the command, in both
  // lists.
  const TraceLines header = TraceReply(2, 2, 'z', bytes, 1);
  EXPECT_EQ(header.send, QStringList({"", "Command ->'z'"}));
  EXPECT_EQ(header.receive, QStringList({"", "After Command 'z'"}));

  // Indices 1 up to 3 give lines for bytes 1 and 2 only; with the last argument 0 the receive list
  // stays empty.
  const TraceLines sent = TraceReply(1, 3, '1', bytes, 0);
  EXPECT_EQ(sent.send, QStringList({traceByteLine(1, 2), traceByteLine(2, 3)}));
  EXPECT_TRUE(sent.receive.isEmpty());

  EXPECT_EQ(TraceReply(0, 4, '2', bytes, 1).receive.size(), 4);
  EXPECT_TRUE(TraceReply(0, 4, '2', bytes, 0).receive.isEmpty());
}

TEST(TraceLines, Exchanges) {
  std::vector<std::uint8_t> table(14);
  for (int i = 0; i < 14; ++i) table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>('A' + i);
  // The 'z' reply numbers its 14 bytes from 1, after two header lines.
  const TraceLines z = traceExchangeLines({'z', {}, table, true});
  ASSERT_EQ(z.receive.size(), 2 + 14);
  EXPECT_EQ(z.receive[2], traceByteLine(1, 'A'));
  EXPECT_EQ(z.receive.last(), traceByteLine(14, 'N'));

  // The 'h' reply splits its bytes into labelled groups, each counting from 0.
  const TraceLines h = traceExchangeLines({'h', {}, {7, 0x34, 0x12}, true});
  EXPECT_EQ(h.receive.mid(2), QStringList({" Holter Type", traceByteLine(0, 7), " Holter ID No.", traceByteLine(0, 0x34),
                                           traceByteLine(1, 0x12)}));

  for (char letter : {'z', 'h', 'U', 'k', 's', 'x'})
    EXPECT_EQ(traceExchangeLines({letter, {}, {}, false}).receive.last(), kNotConnectedLine) << letter;
  EXPECT_EQ(traceExchangeLines({'q', {}, {}, true}).receive.size(), 2);

  const TraceLines s = traceExchangeLines({'s', {0x00, 0xE1, 0, 0}, {0x00, 0xE1, 0, 0}, true});
  EXPECT_EQ(s.send.size(), 2 + 4);
  EXPECT_EQ(s.receive.size(), 2 + 4);

  // The 54 bytes fall into 11 groups, each restarting at byte 0; the Year label's trailing spaces
  // differ between the lists.
  std::vector<std::uint8_t> record(54, 'a');
  const TraceLines x = traceExchangeLines({'x', record, record, true});
  EXPECT_EQ(x.send.count(traceByteLine(0, 'a')), 11);  // every group with bytes counts from 0
  EXPECT_EQ(x.send.filter("byte").size(), 54);
  EXPECT_EQ(x.receive.filter("byte").size(), 54);
  EXPECT_TRUE(x.receive.contains(" Year  "));
  EXPECT_TRUE(x.send.contains(" Year "));
}

TEST(TraceLines, ChannelNames) {
  // Channel 10 is the last one named; 11 gets an empty name.
  EXPECT_EQ(traceChannelName(0), "ECG1 DATA");
  EXPECT_EQ(traceChannelName(2), "ECG2 DATA");
  EXPECT_EQ(traceChannelName(10), "TEMP DATA");
  EXPECT_TRUE(traceChannelName(11).isEmpty());
}
