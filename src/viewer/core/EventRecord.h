#pragma once
// The 4-byte event record that the ECG analysis embeds in its per-sample mark stream: a code byte
// (the code is its low 5 bits; the top 3 bits belong to the writer) and a 16-bit value spread over
// three bytes of 0xC0 plus 4, 6 and 6 bits of the value, so they never read as a beat code or marker.
#include <cstddef>
#include <cstdint>
#include <span>

namespace zeph::viewer {

inline constexpr std::size_t EventRecordSize = 4;

struct EventRecordFields {
  std::uint8_t code = 0;
  std::uint16_t value = 0;
};

// Unpacks the four bytes at `record`.
EventRecordFields DecodeEventRecord(const std::uint8_t* record);

// Writes a record at `position` of `stream`: byte 0 the whole code byte, then the value. Writes nothing
// and returns false when the four bytes do not fit inside the stream.
bool WriteEventRecord(std::span<std::uint8_t> stream, std::size_t position, std::uint8_t code, std::uint16_t value);

}  // namespace zeph::viewer
