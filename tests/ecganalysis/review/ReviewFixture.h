#pragma once
// A reviewed record for the review-tool tests: a mark stream with beats (MarkStreamBuilder), two
// channels on a flat baseline with a chosen shape drawn at chosen samples, and an engine over it.
#include "ecganalysis/engine/MarkStreamBuilder.h"
#include "ecganalysis/engine/AnalysisEngine.h"

#include <cstdint>
#include <vector>

namespace zeph::test {

inline constexpr std::uint8_t kBaseline = 100;

struct ReviewFixture : MarkStreamBuilder {
  explicit ReviewFixture(std::int64_t samples, int halfWindow = 17) : MarkStreamBuilder(samples, halfWindow) {
    state.Channel1.assign(static_cast<std::size_t>(samples), kBaseline);
    state.Channel2.assign(static_cast<std::size_t>(samples), kBaseline);
    state.SearchEndSample = static_cast<std::int32_t>(samples - 4 * halfWindow);
    state.SveLimit = 65;
  }

  // A triangle of `height` over 2 x `half` + 1 samples peaking at `peak`, on channel 1 or 2.
  ReviewFixture& triangle(int channel, std::int64_t peak, int half, double height) {
    auto& x = channel == 1 ? state.Channel1 : state.Channel2;
    for (int k = -half; k <= half; ++k)
      x[peak + k] = static_cast<std::uint8_t>(kBaseline + static_cast<int>(height * (half - std::abs(k)) / half));
    return *this;
  }

  zeph::ecganalysis::BiquadFilter filter;
  zeph::ecganalysis::AnalysisEngine engine{state, filter};
};

}  // namespace zeph::test
