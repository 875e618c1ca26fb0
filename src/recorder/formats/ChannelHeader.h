#pragma once
// Headers of the channel files in data/watch: 8 bytes in front of an ECG channel (plain numbers)
// and 6 bytes in front of a multi-channel recorder's channel (start time in packed BCD).
#include <QtGlobal>

#include <array>
#include <cstdint>

namespace zeph::recorder {

constexpr int kEcgChannelHeaderSize = 8;
constexpr int kMultiChannelHeaderSize = 6;

// Byte offsets of the header fields; a multi-channel header ends after the minute.
namespace channel_header {
constexpr int kLetter = 0;
constexpr int kRateCode = 1;
constexpr int kDay = 2, kMonth = 3, kHour = 4, kMinute = 5;
constexpr int kYearCode = 6;
constexpr int kPacemaker = 7;
}  // namespace channel_header

struct EcgChannelHeader {
  char letter = 0;            // 'E' first ECG channel, 'C' second
  std::uint8_t rateCode = 0;  // samples per second = 128 / (rateCode + 1)
  std::uint8_t day = 0, month = 0;
  std::uint8_t hour = 0, minute = 0;
  std::uint8_t yearCode = 0;  // see channelYearCode
  char pacemaker = 0;         // 'Y', 'N', or 0 when no patient page was confirmed
};

struct MultiChannelHeader {
  char letter = 0;
  std::uint8_t rateCode = 0;
  std::uint8_t day = 0, month = 0, hour = 0, minute = 0;  // plain numbers (stored as BCD)
};

std::array<std::uint8_t, kEcgChannelHeaderSize> encodeEcgChannelHeader(const EcgChannelHeader& header);
EcgChannelHeader decodeEcgChannelHeader(const std::uint8_t* bytes);

std::array<std::uint8_t, kMultiChannelHeaderSize> encodeMultiChannelHeader(const MultiChannelHeader& header);
MultiChannelHeader decodeMultiChannelHeader(const std::uint8_t* bytes);

// Samples per second of a rate code.
double channelSampleRate(std::uint8_t rateCode);

// The longest study the program handles. A channel file holds one byte a sample after its header, so
// one longer than this at its own rate is refused by its size, before it is read.
constexpr int kLongestStudyHours = 48;
// The size of a channel file of kLongestStudyHours at the rate of `rateCode` behind a header of
// `headerSize` bytes.
qint64 largestChannelFileSize(std::uint8_t rateCode, int headerSize);

// The year byte of an ECG channel header: packed BCD of (year - 2000) plus 0x30, so 2009 gives '9'
// and 2010 gives 0x40.
std::uint8_t channelYearCode(int year);

}  // namespace zeph::recorder
