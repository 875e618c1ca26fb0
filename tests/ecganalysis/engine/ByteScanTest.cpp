// The sixteen-at-a-time search finds what a byte-by-byte search finds, and reads nothing from the
// end of its range on.
#include "ecganalysis/engine/ByteScan.h"
#include "ecganalysis/engine/ZeroedBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace zeph::ecganalysis {
namespace {

TEST(ByteScan, FindsTheFirstHitOfEveryRangeLikeAPlainSearch) {
  // Beat codes, record bytes and fills at random places, with long runs of zero between them.
  std::vector<std::uint8_t> bytes(150, 0);
  std::uint32_t seed = 7;
  const std::uint8_t pool[] = {kCodeNn, kCodeVes, kCodeSves, kCodePm, 0x20, 0x60, 0xC3, 14, 78};
  for (int k = 0; k < 25; ++k) {
    seed = seed * 1664525u + 1013904223u;
    bytes[(seed >> 8) % bytes.size()] = pool[(seed >> 20) % std::size(pool)];
  }
  const auto isBeat = [](std::uint8_t b) { return b == kCodeNn || b == kCodeVes || b == kCodeSves || b == kCodePm; };
  const auto isRecord = [](std::uint8_t b) { return b >= kRecordValueBits; };
  const auto recordLanes = [](Bytes16 v) { return v >= kRecordValueBits; };
  for (std::int64_t to = 0; to <= static_cast<std::int64_t>(bytes.size()); ++to) {
    // An exact copy of the range: a read past `to` is a read past the buffer.
    const std::vector<std::uint8_t> range(bytes.begin(), bytes.begin() + to);
    for (std::int64_t from = 0; from <= to + 2; ++from) {
      const auto plain = [&](auto test) {
        if (from >= to) return to;
        return static_cast<std::int64_t>(std::find_if(range.begin() + from, range.end(), test) - range.begin());
      };
      ASSERT_EQ(NextHit(range.data(), from, to, BeatCodeLanes), plain(isBeat)) << from << " " << to;
      ASSERT_EQ(NextHit(range.data(), from, to, recordLanes), plain(isRecord)) << from << " " << to;
    }
  }
}

TEST(ZeroedBuffer, NewBuffersReadAsZeroWhateverTheMemoryHeldBefore) {
  for (const std::size_t size : {std::size_t{100}, std::size_t{5000}, std::size_t{3} << 20}) {
    SCOPED_TRACE(size);
    {
      ZeroedBytes used(size);
      std::memset(used.data(), 0xA5, size);
    }
    ZeroedBytes fresh;
    fresh.resize(size);
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), 0), static_cast<std::ptrdiff_t>(size));
    ZeroedVector<std::uint16_t> wide;
    wide.resize(size);
    EXPECT_EQ(std::count(wide.begin(), wide.end(), 0), static_cast<std::ptrdiff_t>(size));
  }
}

}  // namespace
}  // namespace zeph::ecganalysis
