#pragma once
// Packed BCD, as the recorders and their files store clock fields: high nibble the tens, low nibble
// the units.
#include <cstdint>

namespace zeph::recorder {

inline std::uint8_t BcdToByte(std::uint8_t b) { return static_cast<std::uint8_t>((b >> 4) * 10 + (b & 0x0F)); }
// Meaningful for 0..99.
inline std::uint8_t ByteToBcd(std::uint8_t v) { return static_cast<std::uint8_t>(((v / 10) << 4) + (v % 10)); }
// The packed BCD of a value taken modulo 100; BcdToByte reads it back.
inline std::uint8_t toPackedBcd(int value) { return ByteToBcd(static_cast<std::uint8_t>(((value % 100) + 100) % 100)); }
// Whether a byte is the packed BCD of a value 0..largest (both nibbles decimal digits).
constexpr bool holdsPackedBcd(std::uint8_t b, int largest) {
  return (b >> 4) <= 9 && (b & 0x0F) <= 9 && (b >> 4) * 10 + (b & 0x0F) <= largest;
}

}  // namespace zeph::recorder
