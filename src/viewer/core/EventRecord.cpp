/*
 * Packs and unpacks event records: decoding keeps the code's low 5 bits and rebuilds the value
 * from 4, 6 and 6 bits, while writing sets 0xC0 on each value byte.
 */
#include "viewer/core/EventRecord.h"

namespace zeph::viewer {

EventRecordFields DecodeEventRecord(const std::uint8_t* record) {
  return EventRecordFields{
      static_cast<std::uint8_t>(record[0] & 0x1F),
      static_cast<std::uint16_t>(((record[1] & 0x0F) << 12) | ((record[2] & 0x3F) << 6) | (record[3] & 0x3F))};
}

bool WriteEventRecord(std::span<std::uint8_t> stream, std::size_t position, std::uint8_t code, std::uint16_t value) {
  // Checked by subtraction so that position plus four cannot overflow; a position past the end
  // fails first.
  if (position > stream.size() || stream.size() - position < EventRecordSize) return false;
  std::uint8_t* out = stream.data() + position;
  out[0] = code;
  out[1] = static_cast<std::uint8_t>(0xC0 | ((value >> 12) & 0x0F));
  out[2] = static_cast<std::uint8_t>(0xC0 | ((value >> 6) & 0x3F));
  out[3] = static_cast<std::uint8_t>(0xC0 | (value & 0x3F));
  return true;
}

}  // namespace zeph::viewer
