/*
 * Walks a RIFF file's chunks, takes the byte rate from the fmt chunk, and divides the length of
 * the data chunk by it to give milliseconds.
 */
#include "platform/core/WavInfo.h"

#include <cstdint>

namespace zeph::platform {
namespace {

std::uint32_t littleEndian32(QByteArrayView bytes, qsizetype at) {
  std::uint32_t value = 0;
  // Starts from the highest byte and shifts down, so the bytes 10 27 00 00 read as 0x2710 = 10000.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

}  // namespace

std::optional<long long> wavDurationMs(QByteArrayView bytes) {
  if (bytes.size() < 12 || bytes.first(4) != "RIFF" || bytes.sliced(8, 4) != "WAVE") return std::nullopt;
  std::uint32_t byteRate = 0;
  qsizetype at = 12;
  while (at + 8 <= bytes.size()) {
    const QByteArrayView id = bytes.sliced(at, 4);
    const std::uint32_t size = littleEndian32(bytes, at + 4);
    const qsizetype body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > bytes.size()) return std::nullopt;
      byteRate = littleEndian32(bytes, body + 8);
    } else if (id == "data") {
      // A data chunk that comes before any fmt chunk gives no duration.
      if (byteRate == 0) return std::nullopt;
      // A data chunk that claims more than the file holds plays what is there.
      const long long available = std::min<long long>(size, bytes.size() - body);
      // For example, 32000 data bytes at 32000 bytes per second give 1000 ms.
      return available * 1000 / byteRate;
    }
    // Chunk bodies are padded to an even length, so an odd size skips one byte more.
    at = body + static_cast<qsizetype>(size) + (size & 1);
  }
  return std::nullopt;
}

}  // namespace zeph::platform
