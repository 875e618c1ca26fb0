/*
 * Converts the record directory between its 45-byte form and five entries. Each 9-byte entry holds
 * a checksum in byte 0, the four start bytes in 1..4, the two spare bytes in 5..6 and the length,
 * high byte first, in 7..8. Decoding fills every field even when the checksum does not match; it
 * only clears checksumOk.
 */
#include "recorder/core/RecordDirectory.h"

namespace zeph::recorder {

std::uint8_t recordDirectoryChecksum(std::span<const std::uint8_t, kRecordDirectoryEntrySize> entry) {
  unsigned sum = 0;
  // Byte 0 is skipped, so the same sum works on a buffer that already holds the checksum. For
  // example, bytes 1..8 summing to 0x1F3 give 0xF3.
  for (int i = 1; i < kRecordDirectoryEntrySize; ++i) sum += entry[i];
  return static_cast<std::uint8_t>(sum & 0xFF);
}

std::array<std::uint8_t, kRecordDirectoryEntrySize> encodeRecordDirectoryEntry(const RecordDirectoryEntry& entry) {
  std::array<std::uint8_t, kRecordDirectoryEntrySize> bytes{};
  for (int i = 0; i < 4; ++i) bytes[1 + i] = entry.start[i];
  bytes[5] = entry.spare[0];
  bytes[6] = entry.spare[1];
  bytes[7] = static_cast<std::uint8_t>(entry.length32 >> 8);
  bytes[8] = static_cast<std::uint8_t>(entry.length32 & 0xFF);
  // This must come last: the sum covers bytes 1..8, which have to be filled first.
  bytes[0] = recordDirectoryChecksum(bytes);
  return bytes;
}

RecordDirectoryEntry decodeRecordDirectoryEntry(std::span<const std::uint8_t, kRecordDirectoryEntrySize> bytes) {
  RecordDirectoryEntry entry;
  for (int i = 0; i < 4; ++i) entry.start[i] = bytes[1 + i];
  entry.spare = {bytes[5], bytes[6]};
  // For example, bytes 7 and 8 of 0x01 and 0x40 give 320 units of 32 bytes, which sizeKiB reports
  // as 10.
  entry.length32 = static_cast<std::uint16_t>((bytes[7] << 8) | bytes[8]);
  entry.checksumOk = bytes[0] == recordDirectoryChecksum(bytes);
  return entry;
}

std::array<std::uint8_t, kRecordDirectorySize> encodeRecordDirectory(const RecordDirectory& directory) {
  std::array<std::uint8_t, kRecordDirectorySize> bytes{};
  for (int slot = 0; slot < kRecordSlotCount; ++slot) {
    const auto entry = encodeRecordDirectoryEntry(directory[slot]);
    // Slot n occupies bytes 9n..9n+8, so slot 4 starts at byte 36.
    for (int i = 0; i < kRecordDirectoryEntrySize; ++i) bytes[slot * kRecordDirectoryEntrySize + i] = entry[i];
  }
  return bytes;
}

RecordDirectory decodeRecordDirectory(std::span<const std::uint8_t, kRecordDirectorySize> bytes) {
  RecordDirectory directory;
  for (int slot = 0; slot < kRecordSlotCount; ++slot)
    directory[slot] = decodeRecordDirectoryEntry(
        bytes.subspan(slot * kRecordDirectoryEntrySize).first<kRecordDirectoryEntrySize>());
  return directory;
}

}  // namespace zeph::recorder
