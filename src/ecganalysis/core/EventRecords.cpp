/*
 * Decoding drops the 0xC0 tag bits and keeps only the code's low five bits, so a code above 31
 * reads back changed.
 */
#include "ecganalysis/core/EventRecords.h"

namespace zeph::ecganalysis {

DecodedEventRecord DecodeEventRecord(const std::uint8_t* r) {
  return {static_cast<std::uint8_t>(r[0] & 0x1F),
          static_cast<std::uint16_t>(((r[1] & 0x0F) << 12) | ((r[2] & 0x3F) << 6) | (r[3] & 0x3F))};
}

void WriteEventRecord(std::uint8_t* d, std::uint8_t code, std::uint16_t value) {
  d[0] = code;
  // Example: value 0x1234 is written as 0xC1, 0xC8, 0xF4.
  d[1] = static_cast<std::uint8_t>(0xC0 | ((value >> 12) & 0x0F));
  d[2] = static_cast<std::uint8_t>(0xC0 | ((value >> 6) & 0x3F));
  d[3] = static_cast<std::uint8_t>(0xC0 | (value & 0x3F));
}

}  // namespace zeph::ecganalysis
