#include "ecganalysis/engine/HeartRateEpisodes.h"

#include "ecganalysis/engine/ByteScan.h"
#include "ecganalysis/engine/MarkRecords.h"

#include <algorithm>

namespace zeph::ecganalysis {

std::vector<HeartRateEpisode> HeartRateEpisodesOf(std::span<const std::uint8_t> marks, int w) {
  std::vector<HeartRateEpisode> episodes;
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  // The code bytes 10 and 11 stand for nothing else in the stream: no beat code, class fill, marker
  // or record byte holds them.
  const auto isRecord = [](Bytes16 v) { return (v == Splat(kTachycardia)) | (v == Splat(kBradycardia)); };
  const std::int64_t end = std::min<std::int64_t>(n - w + kBradycardiaOffset, n);
  for (std::int64_t p = NextHit(marks.data(), w + kPauseOffset, end, isRecord); p < end;
       p = NextHit(marks.data(), p + 1, end, isRecord)) {
    const bool tachycardia = marks[p] == kTachycardia;
    const std::int64_t first = p - (tachycardia ? kPauseOffset : kBradycardiaOffset);
    if (first < w || first >= n - w) continue;
    episodes.push_back({tachycardia, first, ReadMarkRecord(marks, p).value});
  }
  return episodes;
}

}  // namespace zeph::ecganalysis
