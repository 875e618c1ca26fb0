#pragma once
// The analysis window's filter sets and its own step of the program-wide two-section IIR filter
// (the coefficients and the delays that the viewer shares).
#include "viewer/core/BiquadFilter.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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

  // FilterChannel(pass) again, right after the same filtering started from the delays `earlierStart`
  // wrote `pass.out`: only the start, until the two runs meet, is filtered again.
  void RefilterChannel(const FilterPass& pass, std::size_t count, const BiquadState& earlierStart);

  // Two stretches of `count` samples, each through its pass's set (one of the window's) from delays of
  // its own, settled on its first sample as if that sample had stood for ever, side by side: each gives
  // what it gives alone, and the same pass given twice is one stretch. The shared filter's delays stay
  // as they are. Where a set is not one of the window's, nothing is written.
  static void FilterStretches(const FilterPass& a, const FilterPass& b, std::size_t count);

  // Zeroes the delays: an analysis run starts from a settled filter.
  void ResetState();
  // The delays the filter holds, and the filter set to go on from given ones.
  BiquadState Delays() const { return filter_.FilterState; }
  void StartFrom(const BiquadState& delays) { filter_.FilterState = delays; }

 private:
  friend class FilteringsAhead;
  BiquadFilter& filter_;
};

// Filterings of whole channels worked out ahead from settled delays: side by side, so that two cost
// about what one does, and over `pieces` stretches of the record at once, each on a thread of its own
// and starting from settled delays too. Each filtering is then settled in the order given: it takes
// the delays the filter holds (those left by the filterings before it), the start of each stretch is
// filtered again from the delays that lead into it until that run meets the one from settled delays,
// and the filter is left as FilterChannel(pass) would leave it. A pass's outputs are right once it is
// settled, whatever the number of pieces. No output may overlap an input or another output.
class FilteringsAhead {
 public:
  FilteringsAhead(AnalysisFilter& filter, std::span<const FilterPass> passes, std::size_t count, int pieces = 1);
  // Settles the next pass; returns the delays it started from.
  BiquadState SettleNext();

 private:
  struct Ahead {
    FilterPass pass;
    bool ranAhead;                 // a set of the window's, run from settled delays
    std::vector<BiquadState> ends;  // where that run ended in each piece
  };
  AnalysisFilter& filter_;
  std::vector<Ahead> passes_;
  std::vector<std::size_t> pieceStarts_;  // the first sample of each piece, then the count
  std::size_t next_ = 0;
};

}  // namespace zeph::ecganalysis
