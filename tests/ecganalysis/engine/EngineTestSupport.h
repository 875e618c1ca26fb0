/*
 * Holds an engine bound to its own state and filter, opened on two flat channels of n samples at
 * one level with the chosen pacemaker mode and SVE limit. It also counts, or lists by sample, the
 * marks that carry a given code.
 */
#pragma once
// A loaded analysis engine over a flat two-channel record, for the phase tests.
#include "ecganalysis/engine/AnalysisEngine.h"

#include <cstdint>
#include <vector>

namespace zeph::ecganalysis::test {

struct EngineFixture {
  AnalysisEngineState state;
  BiquadFilter filter;
  // Declared after state and filter, so both are constructed before the engine that takes them.
  AnalysisEngine engine{state, filter};

  explicit EngineFixture(std::int32_t n = 20000, bool pacemaker = false, int sveLimit = 65, std::uint8_t level = 128) {
    RecordOptions options;
    options.pacemakerPatient = pacemaker;
    options.sveLimit = sveLimit;
    options.rowWidth = 100;
    options.densityColumns = 200;
    engine.OpenFromBuffers(std::vector<std::uint8_t>(n, level), std::vector<std::uint8_t>(n, level), options);
  }
  int Count(std::uint8_t code) const {
    int c = 0;
    for (auto m : state.MarkStream) c += m == code;
    return c;
  }
  std::vector<std::int32_t> Positions(std::uint8_t code) const {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < state.N; ++i)
      if (state.MarkStream[i] == code) out.push_back(i);
    return out;
  }
};

}  // namespace zeph::ecganalysis::test
