/*
 * Tests the 4-byte event record codec and the print-selection table. DecodeEventRecord takes the
 * code from the low five bits of the first byte, and the value from the next three bytes.
 * WriteEventRecord writes a record at an offset inside a span and refuses when the four bytes do
 * not fit. UpdatePrintSelections finds, inserts or removes an entry by key and returns the slot it
 * used, or 0.
 */
#include "viewer/core/EventRecord.h"
#include "viewer/core/PrintSelections.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zeph::viewer;

TEST(EventRecord, DecodesCodeAndValue) {
  struct Case {
    std::uint8_t bytes[4];
    int code;
    int value;
  };
  // Each of the last three bytes gives six bits, most significant first, kept to 16 bits. For
  // example, 0xC1, 0xC2, 0xC3 give 1×4096 + 2×64 + 3 = 4227, and 0xCF, 0xC0, 0xFF give 0xF000 +
  // 0x3F = 0xF03F.
  const Case cases[] = {
      {{0xC3, 0xC1, 0xC2, 0xC3}, 3, 4227},
      {{0xE7, 0xC0, 0xC0, 0xC0}, 7, 0},       // the writer's top bits are not part of the code
      {{0x20, 0x20, 0x20, 0x20}, 0, 0x820},   // a class fill, decoded as it stands
      {{0xFF, 0xFF, 0xFF, 0xFF}, 31, 65535},
      {{0x17, 0xCF, 0xC0, 0xFF}, 23, 0xF03F},
  };
  for (const Case& c : cases) {
    const EventRecordFields f = DecodeEventRecord(c.bytes);
    EXPECT_EQ(f.code, c.code);
    EXPECT_EQ(f.value, c.value);
  }
}

TEST(EventRecord, WrittenRecordsDecodeToWhatWasWrittenAndStayInsideTheStream) {
  std::vector<std::uint8_t> stream(16, 0x20);
  for (int value : {0, 1, 63, 64, 4095, 4096, 4227, 0x8000, 65535}) {
    ASSERT_TRUE(WriteEventRecord(stream, 3, 23, static_cast<std::uint16_t>(value)));
    // Every value byte is written with its top two bits set, so each reads at least 0xC0.
    for (int k = 4; k < 7; ++k) EXPECT_GE(stream[k], 0xC0);
    const EventRecordFields f = DecodeEventRecord(stream.data() + 3);
    EXPECT_EQ(f.code, 23);
    EXPECT_EQ(f.value, value);
  }
  // The bytes on either side of the record at offset 3 keep their fill.
  EXPECT_EQ(stream[2], 0x20);
  EXPECT_EQ(stream[7], 0x20);

  const std::vector<std::uint8_t> before = stream;
  // In a 16-byte stream, offset 12 leaves exactly four bytes, while offsets 13 and 40 and an empty
  // span are refused.
  EXPECT_TRUE(WriteEventRecord(stream, 12, 9, 5));
  EXPECT_FALSE(WriteEventRecord(stream, 13, 9, 5));
  EXPECT_FALSE(WriteEventRecord(stream, 40, 9, 5));
  EXPECT_FALSE(WriteEventRecord(std::span<std::uint8_t>{}, 0, 9, 5));
  EXPECT_EQ(std::vector<std::uint8_t>(stream.begin(), stream.begin() + 12),
            std::vector<std::uint8_t>(before.begin(), before.begin() + 12));
}

TEST(PrintSelections, KeepsTheStripsChosenForPrinting) {
  PrintSelectionTable table{};
  auto used = [&] {
    int n = 0;
    for (int slot = 1; slot <= PrintSelectionSlots; ++slot) n += table[slot] != PrintSelection{};
    return n;
  };
  // Inserts take the highest free slot: slot 50 first, then 49.
  EXPECT_EQ(UpdatePrintSelections(table, 1000, 10, InsertSelection), 50);
  EXPECT_EQ(UpdatePrintSelections(table, 2000, 20, InsertSelection), 49);
  // Find matches on the key alone, so the second argument can be 0.
  EXPECT_EQ(UpdatePrintSelections(table, 1000, 0, FindSelection), 50);
  EXPECT_EQ(UpdatePrintSelections(table, 2000, 0, FindSelection), 49);
  EXPECT_EQ(table[49], (PrintSelection{2000, 20}));

  const PrintSelectionTable beforeMiss = table;
  EXPECT_EQ(UpdatePrintSelections(table, 3000, 30, FindSelection), 0);
  EXPECT_EQ(UpdatePrintSelections(table, 3000, 30, RemoveSelection), 0);
  EXPECT_EQ(table, beforeMiss);

  EXPECT_EQ(UpdatePrintSelections(table, 1000, 0, RemoveSelection), 0);
  EXPECT_EQ(table[50], PrintSelection{});
  EXPECT_EQ(UpdatePrintSelections(table, 1000, 0, FindSelection), 0);
  // A key of 0 matches an empty slot, here slot 50, which the removal just freed.
  EXPECT_EQ(UpdatePrintSelections(table, 0, 0, FindSelection), 50);  // a key of 0 finds a free slot
  EXPECT_EQ(UpdatePrintSelections(table, 5000, 5, InsertSelection), 50);

  // Duplicates make two entries; removal takes the highest, the other stays findable.
  EXPECT_EQ(UpdatePrintSelections(table, 2000, 7, InsertSelection), 48);
  EXPECT_EQ(UpdatePrintSelections(table, 2000, 0, RemoveSelection), 0);
  EXPECT_EQ(UpdatePrintSelections(table, 2000, 0, FindSelection), 48);

  // Calls with mode 1 until every slot is taken, each call returning a nonzero slot.
  for (int k = 0; used() < PrintSelectionSlots; ++k) EXPECT_NE(UpdatePrintSelections(table, 10000 + k, 1, 1), 0);
  const PrintSelectionTable full = table;
  EXPECT_EQ(UpdatePrintSelections(table, 99999, 9, InsertSelection), 0);
  EXPECT_EQ(table, full);
  // Slot 0 stays empty even in a full table.
  EXPECT_EQ(table[0], PrintSelection{});
}
