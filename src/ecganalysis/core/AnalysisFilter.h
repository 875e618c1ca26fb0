#pragma once
// The analysis window's filter sets and its own step of the program-wide two-section IIR filter
// (the coefficients and the delays that the viewer shares).
#include "viewer/core/BiquadFilter.h"

#include <cstddef>
#include <cstdint>

namespace zeph::ecganalysis {

using viewer::BiquadFilter;
using viewer::BiquadState;

enum AnalysisFilterSet : int {
  kSetBaseline = 4,    // low-pass, half power about 0.7 Hz
  kSetPacemaker = 18,  // band-pass about 35 to 45 Hz
  kSetQrs = 20,        // band-pass about 2 to 10 Hz
};

// One filtering of a whole channel: `count` samples of `in` through a set into `out`.
struct FilterPass {
  const std::uint8_t* in;
  std::uint8_t* out;
  int set;
};

class AnalysisFilter {
 public:
  explicit AnalysisFilter(BiquadFilter& filter) : filter_(filter) {}

  // Loads a set into both sections (gains 1.0, the given output gain); an unknown set changes nothing.
  void LoadAnalysisFilter(int set, double outputGain);
  // One sample: a zero input counts as 1, negative outputs give 0 and outputs above 255 give 255.
  std::uint8_t AnalysisFilterStep(std::uint8_t sample);
  // LoadAnalysisFilter(set, 1.0), then every sample of `in` through the step into `out`.
  void FilterChannel(const std::uint8_t* in, std::uint8_t* out, std::size_t count, int set);

  // The same outputs, delays and loaded set as FilterChannel(first) and then FilterChannel(second),
  // in about the time of one: the second runs alongside the first from settled delays, then its
  // start is run again from the delays the first left until the two runs meet. Returns those delays
  // (where the second filtering started). No output may overlap an input.
  BiquadState FilterChannelPair(const FilterPass& first, const FilterPass& second, std::size_t count);
  // FilterChannel(pass) again, right after the same filtering started from the delays `earlierStart`
  // wrote `pass.out`: only the start, until the two runs meet, is filtered again.
  void RefilterChannel(const FilterPass& pass, std::size_t count, const BiquadState& earlierStart);

  // Zeroes the delays: an analysis run starts from a settled filter.
  void ResetState();

 private:
  BiquadFilter& filter_;
};

}  // namespace zeph::ecganalysis
