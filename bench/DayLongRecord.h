#pragma once
// A day-long two-channel ECG record for the benchmarks: record 100 of the MIT-BIH database (in the
// tests' data) repeated to 24 hours of samples behind its channel-file header.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zeph::bench {

inline constexpr std::size_t kChannelHeader = 8;
inline constexpr std::size_t kDaySamples = 24u * 3600u * 128u;

// "ECG11.dat" or "ECG21.dat" of record 100, repeated to a day; empty when the file is missing.
inline std::vector<std::uint8_t> DayLongChannel(const char* name) {
  std::ifstream in(std::string(ZEPH_SOURCE_DIR "/tests/data/mitdb100/") + name, std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() <= kChannelHeader) return {};
  std::vector<std::uint8_t> out(file.begin(), file.begin() + kChannelHeader);
  out.reserve(kChannelHeader + kDaySamples);
  while (out.size() < kChannelHeader + kDaySamples) {
    const std::size_t take = std::min(file.size() - kChannelHeader, kChannelHeader + kDaySamples - out.size());
    out.insert(out.end(), file.begin() + kChannelHeader, file.begin() + kChannelHeader + take);
  }
  return out;
}

}  // namespace zeph::bench
