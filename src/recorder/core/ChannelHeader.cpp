/*
 * Converts between packed BCD and integers and lays out the two channel-file headers: the 8-byte
 * ECG header keeps its date and time bytes as given, while the 6-byte multi-channel header stores
 * day, month, hour and minute packed BCD and unpacks them on decoding.
 */
#include "recorder/core/ChannelHeader.h"

namespace zeph::recorder {

// 0x23 gives 23; nibbles above 9 are not checked.
std::uint8_t fromPackedBcd(std::uint8_t bcd) { return static_cast<std::uint8_t>((bcd >> 4) * 10 + (bcd & 0x0F)); }

std::uint8_t toPackedBcd(int value) {
  // Wraps into 0..99 first, negatives included: 2024 gives 0x24, -1 gives 99, so 0x99.
  const int v = ((value % 100) + 100) % 100;
  return static_cast<std::uint8_t>(((v / 10) << 4) | (v % 10));
}

// Code 0 gives 128, 1 gives 64, 3 gives 32.
double channelSampleRate(std::uint8_t rateCode) { return 128.0 / (rateCode + 1); }

// 2024 gives 0x24 + 0x30 = 0x54.
std::uint8_t channelYearCode(int year) { return static_cast<std::uint8_t>(toPackedBcd(year - 2000) + 0x30); }

std::array<std::uint8_t, kEcgChannelHeaderSize> encodeEcgChannelHeader(const EcgChannelHeader& h) {
  return {static_cast<std::uint8_t>(h.letter), h.rateCode, h.day, h.month, h.hour, h.minute, h.yearCode,
          static_cast<std::uint8_t>(h.pacemaker)};
}

EcgChannelHeader decodeEcgChannelHeader(const std::uint8_t* b) {
  EcgChannelHeader h;
  h.letter = static_cast<char>(b[0]);
  h.rateCode = b[1];
  h.day = b[2];
  h.month = b[3];
  h.hour = b[4];
  h.minute = b[5];
  h.yearCode = b[6];
  h.pacemaker = static_cast<char>(b[7]);
  return h;
}

std::array<std::uint8_t, kMultiChannelHeaderSize> encodeMultiChannelHeader(const MultiChannelHeader& h) {
  return {static_cast<std::uint8_t>(h.letter), h.rateCode, toPackedBcd(h.day), toPackedBcd(h.month),
          toPackedBcd(h.hour), toPackedBcd(h.minute)};
}

MultiChannelHeader decodeMultiChannelHeader(const std::uint8_t* b) {
  MultiChannelHeader h;
  h.letter = static_cast<char>(b[0]);
  h.rateCode = b[1];
  h.day = fromPackedBcd(b[2]);
  h.month = fromPackedBcd(b[3]);
  h.hour = fromPackedBcd(b[4]);
  h.minute = fromPackedBcd(b[5]);
  return h;
}

}  // namespace zeph::recorder
