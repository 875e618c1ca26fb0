#pragma once
// One 1024-byte sector of a record, the reply to '1'..'5', 'n' and 'r': used length (big-endian,
// 10 bits) in bytes 0..1, channel letter at 2, checksum of the data at 3, data from 4.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zeph::recorder {

constexpr int kSectorSize = 1024;
constexpr int kSectorHeaderSize = 4;

// What the command layer does to bytes 0..1 of every received sector: keep the low two bits of
// byte 0 and read an all-zero length as 1024 (byte 0 becomes 4).
void normaliseSectorLength(std::span<std::uint8_t, kSectorSize> sector);
// The used length of a normalised sector, 1..1024.
int sectorUsedLength(std::span<const std::uint8_t, kSectorSize> sector);
// Low byte of the sum of bytes 4..L-1 (L the used length; nothing summed when L <= 4).
std::uint8_t sectorChecksum(std::span<const std::uint8_t, kSectorSize> sector);

struct DownloadSector {
  char channel = 0;
  std::vector<std::uint8_t> data;  // at most 1020 bytes
  bool checksumOk = true;          // set by decoding
};

// Builds the sector with its length and checksum; data beyond 1020 bytes is not taken.
std::array<std::uint8_t, kSectorSize> encodeDownloadSector(const DownloadSector& sector);
// Reads a sector (its length bytes as sent or normalised).
DownloadSector decodeDownloadSector(std::span<const std::uint8_t, kSectorSize> bytes);

}  // namespace zeph::recorder
