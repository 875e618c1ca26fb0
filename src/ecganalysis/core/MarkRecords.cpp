/*
 * Writes, reads and blanks four-byte records at a position in the mark stream, using the
 * 0xC0-tagged value layout, and clamps values into 16 bits.
 */
#include "ecganalysis/core/MarkRecords.h"

#include <algorithm>

namespace zeph::ecg {

void WriteMarkRecord(MarkSpan marks, std::int64_t at, std::uint8_t code, std::uint16_t value) {
  // A record that would run past either end of the stream is skipped whole, so no partial record
  // is ever written.
  if (!Inside(marks, at) || !Inside(marks, at + 3)) return;
  marks[at] = code;
  marks[at + 1] = static_cast<std::uint8_t>(0xC0 | ((value >> 12) & 0x0F));
  marks[at + 2] = static_cast<std::uint8_t>(0xC0 | ((value >> 6) & 0x3F));
  marks[at + 3] = static_cast<std::uint8_t>(0xC0 | (value & 0x3F));
}

MarkRecord ReadMarkRecord(MarkSpan marks, std::int64_t at) {
  if (!Inside(marks, at) || !Inside(marks, at + 3)) return {};
  return {static_cast<std::uint8_t>(marks[at] & 0x1F),
          static_cast<std::uint16_t>(((marks[at + 1] & 0x0F) << 12) | ((marks[at + 2] & 0x3F) << 6) |
                                     (marks[at + 3] & 0x3F))};
}

void RemoveMarkRecord(MarkSpan marks, std::int64_t at, std::uint8_t fill) {
  // Unlike writing, blanking clears whichever of the four bytes lie inside the stream.
  for (std::int64_t i = at; i < at + 4; ++i)
    if (Inside(marks, i)) marks[i] = fill;
}

std::uint16_t SaturatedValue(std::int64_t value) {
  // Example: -5 gives 0 and 70000 gives 65535.
  return static_cast<std::uint16_t>(std::clamp<std::int64_t>(value, 0, 65535));
}

}  // namespace zeph::ecg
