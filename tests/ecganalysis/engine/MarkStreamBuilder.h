#pragma once
// Builds analysis states for the rhythm tests: a mark stream with beats and their class fills at
// chosen samples, and overview rows of 100 columns.
#include "ecganalysis/engine/AnalysisEngineState.h"
#include "ecganalysis/engine/MarkStreamCodes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zeph::test {

struct MarkStreamBuilder {
  explicit MarkStreamBuilder(std::int64_t samples, int halfWindow = 17) : marks(state.MarkStream), w(halfWindow) {
    state.RecordLoaded = true;
    state.N = static_cast<std::int32_t>(samples);
    state.BeatHalfWindow = static_cast<std::uint8_t>(halfWindow);
    state.MarkStream.assign(static_cast<std::size_t>(samples), 0);
    state.BackupMarkStream.assign(static_cast<std::size_t>(samples), 0);
    state.DensityColumns = 100;
    for (auto& row : state.RowDensity) row.assign(100, 0);
    state.SamplesPerRowPixel = static_cast<std::uint32_t>(samples / 100 + 1);
    state.Rhythm.SizeTrend(100);
    state.Rhythm.TachycardiaLimit = 100;
    state.Rhythm.BradycardiaLimit = 50;
    state.Rhythm.PauseThreshold = 20000;
  }

  // A beat code at r with its class fill on r-W .. r+W-1.
  MarkStreamBuilder& beat(std::int64_t r, std::uint8_t code) {
    for (std::int64_t v = r - w; v < r + w; ++v)
      if (v >= 0 && v < static_cast<std::int64_t>(marks.size())) marks[v] = code & 0xE0;
    marks[r] = code;
    beats.push_back(r);
    return *this;
  }
  // Beats from a pattern of letters (N NN, V VES, S SVES, P PM), `spacing` samples apart from `first`.
  MarkStreamBuilder& pattern(const std::string& letters, std::int64_t first, std::int64_t spacing) {
    using namespace zeph::ecganalysis;
    std::int64_t r = first;
    for (char c : letters) {
      beat(r, c == 'V' ? kCodeVes : c == 'S' ? kCodeSves : c == 'P' ? kCodePm : kCodeNn);
      r += spacing;
    }
    return *this;
  }
  zeph::ecganalysis::MarkSpan span() { return marks; }
  const std::array<std::int32_t, zeph::ecganalysis::kEventRowCount>& counts() const { return state.EventRowCount; }

  zeph::ecganalysis::AnalysisEngineState state;
  std::vector<std::uint8_t>& marks;
  int w;
  std::vector<std::int64_t> beats;
};

}  // namespace zeph::test
