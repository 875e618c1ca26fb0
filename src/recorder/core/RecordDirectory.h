#pragma once
// The recorder's record directory: the reply to 'i' is five 9-byte entries, one per record slot.
#include <array>
#include <cstdint>
#include <span>

namespace zeph::recorder {

constexpr int kRecordDirectoryEntrySize = 9;
constexpr int kRecordSlotCount = 5;
constexpr int kRecordDirectorySize = kRecordDirectoryEntrySize * kRecordSlotCount;  // 45

struct RecordDirectoryEntry {
  std::array<std::uint8_t, 4> start{};   // the recorder's own coding of the record start
  std::array<std::uint8_t, 2> spare{};   // unused, covered by the checksum
  std::uint16_t length32 = 0;            // record length in units of 32 bytes; 0 marks an empty slot
  bool checksumOk = true;                // set by decoding

  bool empty() const { return length32 == 0; }
  std::uint32_t sizeKiB() const { return length32 >> 5; }
};

// Low byte of the sum of bytes 1..8 of an entry.
std::uint8_t recordDirectoryChecksum(std::span<const std::uint8_t, kRecordDirectoryEntrySize> entry);

std::array<std::uint8_t, kRecordDirectoryEntrySize> encodeRecordDirectoryEntry(const RecordDirectoryEntry& entry);
RecordDirectoryEntry decodeRecordDirectoryEntry(std::span<const std::uint8_t, kRecordDirectoryEntrySize> bytes);

using RecordDirectory = std::array<RecordDirectoryEntry, kRecordSlotCount>;
std::array<std::uint8_t, kRecordDirectorySize> encodeRecordDirectory(const RecordDirectory& directory);
RecordDirectory decodeRecordDirectory(std::span<const std::uint8_t, kRecordDirectorySize> bytes);

}  // namespace zeph::recorder
