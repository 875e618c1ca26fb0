/*
 * Encodes and decodes download sectors: a 10-bit used length in bytes 0..1 where 0 stands for
 * 1024, the channel at byte 2, and at byte 3 the low byte of the sum of the used data bytes. The
 * same length and checksum helpers serve encoding, decoding and the normalise step the command
 * layer applies to received bytes, so a length written as 0 or normalised to 04 00 both read back
 * as 1024.
 */
#include "recorder/core/DownloadSector.h"

#include <algorithm>

namespace zeph::recorder {

namespace {

// 03 FF gives 1023; 04 00 masks to 0 and so gives 1024.
int maskedLength(std::uint8_t high, std::uint8_t low) {
  const int length = ((high & 0x03) << 8) | low;
  return length == 0 ? kSectorSize : length;
}

// Sums bytes 4 to usedLength-1; a used length of 4 or less sums nothing and gives 0.
std::uint8_t checksumOver(std::span<const std::uint8_t, kSectorSize> sector, int usedLength) {
  unsigned sum = 0;
  for (int i = kSectorHeaderSize; i < usedLength; ++i) sum += sector[i];
  return static_cast<std::uint8_t>(sum & 0xFF);
}

}  // namespace

void normaliseSectorLength(std::span<std::uint8_t, kSectorSize> sector) {
  sector[0] &= 0x03;
  // 04 00 still masks to length 0, so sectorUsedLength reads it as 1024.
  if (sector[0] == 0 && sector[1] == 0) sector[0] = 4;
}

int sectorUsedLength(std::span<const std::uint8_t, kSectorSize> sector) { return maskedLength(sector[0], sector[1]); }

std::uint8_t sectorChecksum(std::span<const std::uint8_t, kSectorSize> sector) {
  return checksumOver(sector, sectorUsedLength(sector));
}

std::array<std::uint8_t, kSectorSize> encodeDownloadSector(const DownloadSector& sector) {
  std::array<std::uint8_t, kSectorSize> bytes{};
  // Example: 100 data bytes give used 104, sent as 00 68; 1020 bytes give 1024, sent as 00 00.
  const int dataLength = std::min<int>(static_cast<int>(sector.data.size()), kSectorSize - kSectorHeaderSize);
  const int used = kSectorHeaderSize + dataLength;
  bytes[0] = static_cast<std::uint8_t>((used >> 8) & 0x03);  // 1024 is sent as 0
  bytes[1] = static_cast<std::uint8_t>(used & 0xFF);
  bytes[2] = static_cast<std::uint8_t>(sector.channel);
  std::copy_n(sector.data.begin(), dataLength, bytes.begin() + kSectorHeaderSize);
  // The checksum is taken after the data is copied; byte 3 lies outside the summed range.
  bytes[3] = checksumOver(bytes, used);
  return bytes;
}

DownloadSector decodeDownloadSector(std::span<const std::uint8_t, kSectorSize> bytes) {
  DownloadSector sector;
  const int used = maskedLength(bytes[0], bytes[1]);
  sector.channel = static_cast<char>(bytes[2]);
  // A used length of 4 or less leaves data empty.
  if (used > kSectorHeaderSize) sector.data.assign(bytes.begin() + kSectorHeaderSize, bytes.begin() + used);
  sector.checksumOk = bytes[3] == checksumOver(bytes, used);
  return sector;
}

}  // namespace zeph::recorder
