/*
 * Converts rate codes to sample rates and file sizes, and encodes or decodes the two channel
 * headers at the offsets of channel_header. The ECG header stores its day, month, hour and minute
 * bytes as given. The multi-channel header packs them into BCD on encode and unpacks them on
 * decode, so a round trip gives plain numbers.
 */
#include "recorder/formats/ChannelHeader.h"

#include "recorder/formats/Bcd.h"

namespace zeph::recorder {

using namespace channel_header;

// Code 0 gives 128, code 1 gives 64 and code 127 gives 1.
double channelSampleRate(std::uint8_t rateCode) { return 128.0 / (rateCode + 1); }

qint64 largestChannelFileSize(std::uint8_t rateCode, int headerSize) {
  constexpr qint64 kLongestStudySeconds = qint64{kLongestStudyHours} * 3600;
  // 128 / (code + 1) samples a second, rounded up to whole samples.
  return headerSize + (kLongestStudySeconds * 128 + rateCode) / (rateCode + 1);
}

std::uint8_t channelYearCode(int year) { return static_cast<std::uint8_t>(toPackedBcd(year - 2000) + 0x30); }

std::array<std::uint8_t, kEcgChannelHeaderSize> encodeEcgChannelHeader(const EcgChannelHeader& h) {
  // Zero-initialised, so any byte not set below stays 0.
  std::array<std::uint8_t, kEcgChannelHeaderSize> b{};
  b[kLetter] = static_cast<std::uint8_t>(h.letter);
  b[kRateCode] = h.rateCode;
  b[kDay] = h.day;
  b[kMonth] = h.month;
  b[kHour] = h.hour;
  b[kMinute] = h.minute;
  b[kYearCode] = h.yearCode;
  b[kPacemaker] = static_cast<std::uint8_t>(h.pacemaker);
  return b;
}

EcgChannelHeader decodeEcgChannelHeader(const std::uint8_t* b) {
  EcgChannelHeader h;
  h.letter = static_cast<char>(b[kLetter]);
  h.rateCode = b[kRateCode];
  h.day = b[kDay];
  h.month = b[kMonth];
  h.hour = b[kHour];
  h.minute = b[kMinute];
  h.yearCode = b[kYearCode];
  h.pacemaker = static_cast<char>(b[kPacemaker]);
  return h;
}

std::array<std::uint8_t, kMultiChannelHeaderSize> encodeMultiChannelHeader(const MultiChannelHeader& h) {
  std::array<std::uint8_t, kMultiChannelHeaderSize> b{};
  b[kLetter] = static_cast<std::uint8_t>(h.letter);
  b[kRateCode] = h.rateCode;
  // toPackedBcd takes the value modulo 100; day 31 becomes 0x31.
  b[kDay] = toPackedBcd(h.day);
  b[kMonth] = toPackedBcd(h.month);
  b[kHour] = toPackedBcd(h.hour);
  b[kMinute] = toPackedBcd(h.minute);
  return b;
}

MultiChannelHeader decodeMultiChannelHeader(const std::uint8_t* b) {
  MultiChannelHeader h;
  h.letter = static_cast<char>(b[kLetter]);
  h.rateCode = b[kRateCode];
  // A nibble above 9 is not refused here; 0x1A reads as 20.
  h.day = BcdToByte(b[kDay]);
  h.month = BcdToByte(b[kMonth]);
  h.hour = BcdToByte(b[kHour]);
  h.minute = BcdToByte(b[kMinute]);
  return h;
}

}  // namespace zeph::recorder
