#pragma once
// Stand-in for the viewer's EventRecord coding until its module provides it: a code byte and a
// 16-bit value spread over three bytes of 0xC0 plus 4, 6 and 6 bits.
#include <cstdint>

namespace zeph::ecganalysis {

struct DecodedEventRecord {
  std::uint8_t code = 0;
  std::uint16_t value = 0;
};

DecodedEventRecord DecodeEventRecord(const std::uint8_t* record);
void WriteEventRecord(std::uint8_t* destination, std::uint8_t code, std::uint16_t value);

}  // namespace zeph::ecganalysis
