// Byte layouts of the recorder link: record directory, download sector, patient block, live frame,
// BCD clock fields and the stopwatches.
#include "platform/core/Clock.h"
#include "recorder/core/DownloadSector.h"
#include "recorder/core/OnLineFrame.h"
#include "recorder/core/RecordDirectory.h"
#include "recorder/core/RecorderClock.h"
#include "recorder/core/RecorderPatientBlock.h"
#include "support/core/InstalledClock.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zeph::recorder;

TEST(RecordDirectory, GoldenEntryAndRoundTrip) {
  RecordDirectoryEntry entry;
  entry.start = {0x12, 0x30, 0x07, 0x05};
  entry.spare = {0x01, 0x02};
  entry.length32 = 0x0140;  // 10 KiB
  const auto bytes = encodeRecordDirectoryEntry(entry);
  // The first byte is the sum of the other eight, modulo 256:
  // 0x12+0x30+0x07+0x05+0x01+0x02+0x01+0x40 = 0x92. The length follows in two bytes, high byte
  // first, counting 32-byte units, so 0x0140 = 320 × 32 = 10240 bytes.
  const std::array<std::uint8_t, 9> golden{0x92, 0x12, 0x30, 0x07, 0x05, 0x01, 0x02, 0x01, 0x40};
  EXPECT_EQ(bytes, golden);
  const auto back = decodeRecordDirectoryEntry(bytes);
  EXPECT_TRUE(back.checksumOk);
  EXPECT_EQ(back.start, entry.start);
  EXPECT_EQ(back.length32, 0x0140);
  EXPECT_EQ(back.sizeKiB(), 10u);

  RecordDirectory directory;
  directory[0] = entry;
  auto all = encodeRecordDirectory(directory);
  auto decoded = decodeRecordDirectory(all);
  EXPECT_FALSE(decoded[0].empty());
  // The slots left default-constructed encode as nine zero bytes, and a zero sum matches the zero
  // checksum byte, so they decode as empty and valid.
  for (int slot = 1; slot < 5; ++slot) EXPECT_TRUE(decoded[slot].empty() && decoded[slot].checksumOk);
  all[9 + 6] ^= 1;  // a spare byte of slot 1 is covered by the checksum
  EXPECT_FALSE(decodeRecordDirectory(all)[1].checksumOk);
}

TEST(DownloadSector, LengthNormalisation) {
  struct Case {
    std::uint8_t b0, b1;
    std::uint8_t normalised0;
    int used;
  };
  // By these cases, only the low two bits of the first byte are kept, and a length that comes out
  // as zero means a full 1024-byte sector. For example, 0xFC,0x00 keeps 0x000 and becomes
  // 0x04,0x00; 0x07,0xFF becomes 0x3FF = 1023.
  const Case cases[] = {{0xFC, 0x00, 0x04, 1024}, {0x01, 0x10, 0x01, 272}, {0x00, 0x00, 0x04, 1024},
                        {0x07, 0xFF, 0x03, 1023}, {0x00, 0x05, 0x00, 5}};
  for (const Case& c : cases) {
    std::array<std::uint8_t, kSectorSize> sector{};
    sector[0] = c.b0;
    sector[1] = c.b1;
    normaliseSectorLength(sector);
    EXPECT_EQ(sector[0], c.normalised0) << int(c.b0) << "," << int(c.b1);
    EXPECT_EQ(sectorUsedLength(sector), c.used) << int(c.b0) << "," << int(c.b1);
  }
}

// The sector starts with a four-byte header: the used length (high byte first), the record letter,
// then a checksum over the data bytes that follow.
TEST(DownloadSector, GoldenBytesAndChecksum) {
  DownloadSector sector{'E', {1, 2, 3, 250}};
  const auto bytes = encodeDownloadSector(sector);
  EXPECT_EQ(bytes[0], 0x00);
  EXPECT_EQ(bytes[1], 0x08);  // 4 header bytes + 4 data bytes
  EXPECT_EQ(bytes[2], 'E');
  EXPECT_EQ(bytes[3], 0x00);  // (1 + 2 + 3 + 250) & 0xFF
  EXPECT_EQ(sectorChecksum(bytes), bytes[3]);

  // The 1100 bytes are cut to the 1020 that fit after the header in a 1024-byte sector.
  DownloadSector full{'C', std::vector<std::uint8_t>(1100, 7)};
  auto fullBytes = encodeDownloadSector(full);
  EXPECT_EQ(fullBytes[0], 0x00);
  EXPECT_EQ(fullBytes[1], 0x00);  // 1024 goes out as 0
  const auto back = decodeDownloadSector(fullBytes);
  EXPECT_EQ(back.data.size(), 1020u);
  EXPECT_TRUE(back.checksumOk);
  fullBytes[700] ^= 0x10;
  EXPECT_FALSE(decodeDownloadSector(fullBytes).checksumOk);

  std::array<std::uint8_t, kSectorSize> tiny{};
  tiny[1] = 2;  // a used length shorter than the header sums nothing
  EXPECT_EQ(sectorChecksum(tiny), 0);
  EXPECT_TRUE(decodeDownloadSector(tiny).data.empty());
}

TEST(RecorderPatientBlock, BuiltFromStudyHeader) {
  std::array<std::uint8_t, 150> header{};
  const auto put = [&](int at, const char* text) { std::memcpy(header.data() + at, text, std::strlen(text)); };
  // The study header fields are copied, at fixed offsets, into the recorder block: the name from
  // 50 to 0, the bytes at 85 and 110 to 36 and 37, and the fields at 120, 125 and 137 to 43, 46
  // and 49. Byte 59 holds the 0xAA end mark, and everything after it stays zero.
  put(50, "Ivan Petrov");
  header[85] = 'Y';
  header[110] = '1';
  put(120, "82");
  put(125, "178");
  put(137, "03/04/55");
  const auto block = buildRecorderPatientBlock(header);
  std::array<std::uint8_t, kPatientBlockAreaSize> golden{};
  std::memcpy(golden.data(), "Ivan Petrov", 11);
  golden[36] = 'Y';
  golden[37] = '1';
  std::memcpy(golden.data() + 43, "82", 2);
  std::memcpy(golden.data() + 46, "178", 3);
  std::memcpy(golden.data() + 49, "03/04/55", 8);
  golden[59] = 0xAA;
  EXPECT_EQ(block, golden);

  // Only the first 60 bytes, up to and including the end mark, are decoded; re-encoding those
  // fields must give the whole block back.
  const auto fields = decodeRecorderPatientBlock(std::span<const std::uint8_t, 60>(block.data(), 60));
  EXPECT_EQ(fields.name, "Ivan Petrov");
  EXPECT_EQ(fields.weight, "82");
  EXPECT_EQ(fields.height, "178");
  EXPECT_EQ(fields.birthDate, "03/04/55");
  EXPECT_EQ(encodeRecorderPatientBlock(fields), block);
}

TEST(RecorderPatientBlock, OverlongFieldsNeverReachTheNextFieldOrTheEndMark) {
  std::array<std::uint8_t, 150> header{};
  header.fill('9');  // no zero anywhere: every field runs to the end of its header area
  const auto block = buildRecorderPatientBlock(header);
  EXPECT_EQ(block[36], '9');  // pacemaker byte, not the name's 36th character
  EXPECT_EQ(block[59], 0xAA);
  // Each field is clipped to the width of its own slot in the block, so the filler never spills
  // past byte 59.
  for (int i = 60; i < kPatientBlockAreaSize; ++i) EXPECT_EQ(block[i], 0) << i;
}

TEST(OnLineFrame, GoldenBytesAndTrailers) {
  OnLineFrameFields fields{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const auto ecg = encodeOnLineFrame(fields, FrameFormat::Ecg);
  // The ECG frame carries only the first ten fields and ends with 0xAA 0x55 0xFF. The multichannel
  // frame also carries the eleventh field and ends with 0xFF 0xFF, so each trailer check rejects
  // the other format.
  EXPECT_EQ(ecg, (OnLineFrameBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xAA, 0x55, 0xFF}));
  const auto multi = encodeOnLineFrame(fields, FrameFormat::MultiChannel);
  EXPECT_EQ(multi, (OnLineFrameBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0xFF, 0xFF}));
  EXPECT_TRUE(hasFrameTrailer(ecg, FrameFormat::Ecg));
  EXPECT_FALSE(hasFrameTrailer(ecg, FrameFormat::MultiChannel));
  EXPECT_TRUE(hasFrameTrailer(multi, FrameFormat::MultiChannel));
  const auto back = decodeOnLineFrame(multi);
  EXPECT_EQ(back.meanPressure, 9);
  EXPECT_EQ(back.extra10, 11);
  FrameFormat format{};
  EXPECT_TRUE(frameFormatOfModel(7, format) && format == FrameFormat::Ecg);
  EXPECT_TRUE(frameFormatOfModel(5, format) && format == FrameFormat::MultiChannel);
  // An unknown model returns false.
  EXPECT_FALSE(frameFormatOfModel(1, format));
}

TEST(RecorderClock, BcdRoundTripAndClockBytes) {
  for (int v = 0; v <= 99; ++v) EXPECT_EQ(BcdToByte(ByteToBcd(static_cast<std::uint8_t>(v))), v);
  EXPECT_EQ(ByteToBcd(59), 0x59);
  EXPECT_EQ(BcdToByte(0x23), 23);
  const auto bytes = clockBytes(QDateTime(QDate(2014, 12, 31), QTime(23, 59, 58)));
  // Seconds, minutes, hours and the year's last two digits go out in BCD (58 → 0x58, 2014 → 0x14),
  // while the day and month are plain binary (31, not 0x31).
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 6>{0x58, 0x59, 0x23, 31, 12, 0x14}));
}

TEST(RecorderClock, StopWatchAcrossTheTickWrap) {
  // The tick counter starts 0x100 below the 32-bit wrap. Advancing by 0x300 leaves it at 0x200,
  // and the elapsed time is still 0x300 because the subtraction wraps modulo 2^32.
  zeph::test::InstalledClock clock(QDateTime(QDate(2014, 1, 1), QTime(0, 0)), 0xFFFFFF00u);
  StopWatches watches;
  std::int32_t elapsed = -1;
  // Passing false starts the slot and reports zero; passing true reads the ticks since that start.
  watches.StopWatch(elapsed, 1, false);
  EXPECT_EQ(elapsed, 0);
  clock.advance(0x300);  // the tick count wraps past zero
  watches.StopWatch(elapsed, 1, true);
  EXPECT_EQ(elapsed, 0x300);
  watches.StopWatch(elapsed, 0, true);  // slot 0 was never started: ticks since 0
  EXPECT_EQ(elapsed, 0x200);
  watches.StopWatch(elapsed, 10, false);  // no such slot
  EXPECT_EQ(elapsed, 0);
}
