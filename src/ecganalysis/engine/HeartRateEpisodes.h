#pragma once
// The tachycardia and bradycardia episodes the heart-rate pass left in the mark stream, each at the
// sample it began on: the analysis window's rows and the printed report count the same list.
#include "ecganalysis/engine/MarkStreamCodes.h"

#include <cstdint>
#include <vector>

namespace zeph::ecganalysis {

struct HeartRateEpisode {
  bool tachycardia = false;  // else a bradycardia
  // The first sample of the episode's 10-interval window: a beat of any class, or the end of an
  // artefact zone, where the window starts again.
  std::int64_t first = 0;
  std::uint16_t length = 0;  // samples up to the beat that ended it, 65535 for a longer one
  friend bool operator==(const HeartRateEpisode&, const HeartRateEpisode&) = default;
};

// Every record 10 at first + 5 and 11 at first + 9 with its first sample in W .. N - W - 1, in record
// order, whatever stands at that sample.
std::vector<HeartRateEpisode> HeartRateEpisodesOf(std::span<const std::uint8_t> marks, int w);

}  // namespace zeph::ecganalysis
