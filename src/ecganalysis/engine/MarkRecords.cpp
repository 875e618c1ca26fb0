/*
 * Bounds-checked access to the four-byte event records in the mark stream, through the viewer's
 * record codec, plus a clamp that fits lengths into a 16-bit record value.
 */
#include "ecganalysis/engine/MarkRecords.h"

#include "viewer/core/EventRecord.h"

#include <algorithm>

namespace zeph::ecganalysis {

void WriteMarkRecord(MarkSpan marks, std::int64_t at, std::uint8_t code, std::uint16_t value) {
  if (at < 0) return;
  zeph::viewer::WriteEventRecord(marks, static_cast<std::size_t>(at), code, value);
}

MarkRecord ReadMarkRecord(std::span<const std::uint8_t> marks, std::int64_t at) {
  // The record spans at .. at + 3, so with a stream of 10 bytes the last readable record starts at
  // 6.
  if (at < 0 || at + 3 >= static_cast<std::int64_t>(marks.size())) return {};
  const auto fields = zeph::viewer::DecodeEventRecord(marks.data() + at);
  return {fields.code, fields.value};
}

void RemoveMarkRecord(MarkSpan marks, std::int64_t at, std::uint8_t fill) {
  // Each byte is checked on its own, so the part of a record that lies inside the stream is still
  // filled.
  for (std::int64_t i = at; i < at + 4; ++i)
    if (Inside(marks, i)) marks[i] = fill;
}

std::uint16_t SaturatedValue(std::int64_t value) {
  // For example, -3 becomes 0 and 70000 becomes 65535.
  return static_cast<std::uint16_t>(std::clamp<std::int64_t>(value, 0, 65535));
}

}  // namespace zeph::ecganalysis
