#pragma once
// Event records inside the mark stream, read and written through the viewer's record codec with the
// bounds of the stream checked.
#include "ecganalysis/engine/MarkStreamCodes.h"

namespace zeph::ecganalysis {

struct MarkRecord {
  std::uint8_t code = 0;   // low five bits of the code byte
  std::uint16_t value = 0;
};

// Writes the four bytes at `at`; nothing when they do not all lie inside the stream.
void WriteMarkRecord(MarkSpan marks, std::int64_t at, std::uint8_t code, std::uint16_t value);
// Reads the record at `at`; {0, 0} when it does not lie inside the stream.
MarkRecord ReadMarkRecord(std::span<const std::uint8_t> marks, std::int64_t at);
// Replaces the four bytes of a record with `fill`.
void RemoveMarkRecord(MarkSpan marks, std::int64_t at, std::uint8_t fill);
// Keeps a length in a 16-bit record value: longer lengths stand as 65535.
std::uint16_t SaturatedValue(std::int64_t value);

}  // namespace zeph::ecganalysis
