#include "ecganalysis/engine/AnalysisFilter.h"

#include "ecganalysis/engine/AtOnce.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>

namespace zeph::ecganalysis {

namespace {

struct AnalysisSet {
  int number;
  viewer::BiquadSet coefficients;
};

constexpr AnalysisSet kSets[] = {
    {kSetBaseline, {0.000288143796912, 0.000576287593824, 0.000288143796912, -1.951415189538843, 0.95256776472649}},
    {kSetPacemaker, {0.20031153315903813, 0.0, -0.20031153315903813, 0.6309642628640139, 0.5993769336819238}},
    {kSetQrs, {0.16591068104035045, 0.0, -0.16591068104035045, -1.6276217208067056, 0.6681786379192993}},
};

// Two filterings worked side by side, lane by lane: each lane rounds exactly as one filtering alone.
using Lanes = double __attribute__((vector_size(16)));

// The window's sets leave every gain at 1.0; multiplying by exactly 1.0 changes no bit, so the loops
// below leave those products out and give the shared cascade's results bit for bit. They keep its
// order of operations: w = u - a1 w1 - a2 w2, y = b0 w + b1 w1 + b2 w2.
bool UnitGains(const viewer::BiquadCoeffs& c) {
  return c.inputGain == 1.0 && c.interStageGain == 1.0 && c.outputGain == 1.0 && c.section1.gain == 1.0 &&
         c.section2.gain == 1.0;
}

template <typename V>
struct Section {
  V b0, b1, b2, a1, a2;
  V w1, w2;

  V Run(V u) {
    const V w = u - a1 * w1 - a2 * w2;
    const V y = b0 * w + b1 * w1 + b2 * w2;
    w2 = w1;
    w1 = w;
    return y;
  }
};

template <typename V>
struct Cascade {
  Section<V> s1, s2;
  V Run(V x) { return s2.Run(s1.Run(x)); }
};

Section<double> OneSection(const viewer::BiquadSection& c, const viewer::BiquadDelays& d) {
  return {c.b0, c.b1, c.b2, c.a1, c.a2, d.w1, d.w2};
}

Cascade<double> OneCascade(const viewer::BiquadCoeffs& c, const BiquadState& s) {
  return {OneSection(c.section1, s.section1), OneSection(c.section2, s.section2)};
}

Section<Lanes> TwoSections(const viewer::BiquadSection& c0, const viewer::BiquadDelays& d0,
                           const viewer::BiquadSection& c1, const viewer::BiquadDelays& d1) {
  return {Lanes{c0.b0, c1.b0}, Lanes{c0.b1, c1.b1}, Lanes{c0.b2, c1.b2}, Lanes{c0.a1, c1.a1},
          Lanes{c0.a2, c1.a2}, Lanes{d0.w1, d1.w1}, Lanes{d0.w2, d1.w2}};
}

Cascade<Lanes> TwoCascades(const viewer::BiquadCoeffs& c0, const BiquadState& s0, const viewer::BiquadCoeffs& c1,
                           const BiquadState& s1) {
  return {TwoSections(c0.section1, s0.section1, c1.section1, s1.section1),
          TwoSections(c0.section2, s0.section2, c1.section2, s1.section2)};
}

BiquadState DelaysOf(const Cascade<double>& f) { return {{f.s1.w1, f.s1.w2}, {f.s2.w1, f.s2.w2}}; }

BiquadState DelaysOf(const Cascade<Lanes>& f, int lane) {
  return {{f.s1.w1[lane], f.s1.w2[lane]}, {f.s2.w1[lane], f.s2.w2[lane]}};
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool LanesMet(const Cascade<Lanes>& f) {
  return SameBits(f.s1.w1[0], f.s1.w1[1]) && SameBits(f.s1.w2[0], f.s1.w2[1]) &&
         SameBits(f.s2.w1[0], f.s2.w1[1]) && SameBits(f.s2.w2[0], f.s2.w2[1]);
}

// A zero sample counts as 1.
double Input(std::uint8_t sample) { return std::max<int>(sample, 1); }

// Negative outputs give 0 and outputs above 255 give 255; written without branches, for the output
// of a band-pass falls below 0 at random.
template <typename V>
V Clipped(V y) {
  const V low = y > 0.0 ? y : 0.0;
  return low < 255.0 ? low : 255.0;
}
std::uint8_t Clip(double y) { return static_cast<std::uint8_t>(Clipped(y)); }

// The coefficients that loading `set` leaves: its own, or `loaded` for a set the window does not have.
viewer::BiquadCoeffs CoeffsOfSet(int set, double outputGain, const viewer::BiquadCoeffs& loaded) {
  for (const auto& s : kSets)
    if (s.number == set) return viewer::CoeffsFromSet(s.coefficients, outputGain);
  return loaded;
}

bool IsWindowSet(int set) {
  return std::any_of(std::begin(kSets), std::end(kSets), [set](const AnalysisSet& s) { return s.number == set; });
}

}  // namespace

void AnalysisFilter::LoadAnalysisFilter(int set, double outputGain) {
  filter_.FilterCoeffs = CoeffsOfSet(set, outputGain, filter_.FilterCoeffs);
}

std::uint8_t AnalysisFilter::AnalysisFilterStep(std::uint8_t sample) { return Clip(filter_.Cascade(Input(sample))); }

void AnalysisFilter::FilterChannel(const std::uint8_t* in, std::uint8_t* out, std::size_t count, int set) {
  LoadAnalysisFilter(set, 1.0);
  if (!UnitGains(filter_.FilterCoeffs)) {
    for (std::size_t i = 0; i < count; ++i) out[i] = AnalysisFilterStep(in[i]);
    return;
  }
  Cascade<double> f = OneCascade(filter_.FilterCoeffs, filter_.FilterState);
  for (std::size_t i = 0; i < count; ++i) out[i] = Clip(f.Run(Input(in[i])));
  filter_.FilterState = DelaysOf(f);
}

namespace {

// Runs a filtering from its true delays `truth` beside a run of it from `guess`, whose outputs `out`
// holds, writing the true outputs until both runs hold the same delays: from there on every output is
// the same. Returns the true end delays: `guessEnd` when the runs met, else the true run's own.
BiquadState CatchUp(const viewer::BiquadCoeffs& c, const FilterPass& pass, std::size_t count, const BiquadState& truth,
                    const BiquadState& guess, const BiquadState& guessEnd) {
  Cascade<Lanes> f = TwoCascades(c, truth, c, guess);
  for (std::size_t i = 0; i < count; ++i) {
    if (LanesMet(f)) return guessEnd;
    const double x = Input(pass.in[i]);
    pass.out[i] = Clip(f.Run(Lanes{x, x})[0]);
  }
  return DelaysOf(f, 0);
}

}  // namespace

void AnalysisFilter::RefilterChannel(const FilterPass& pass, std::size_t count, const BiquadState& earlierStart) {
  LoadAnalysisFilter(pass.set, 1.0);
  if (!UnitGains(filter_.FilterCoeffs)) {
    FilterChannel(pass.in, pass.out, count, pass.set);
    return;
  }
  // The earlier filtering ended with the delays the filter holds now.
  const BiquadState now = filter_.FilterState;
  filter_.FilterState = CatchUp(filter_.FilterCoeffs, pass, count, now, earlierStart, now);
}

namespace {

// The delays a section holds after the input u stood at its input for ever, and the output it then gives.
viewer::BiquadDelays SettledOn(const viewer::BiquadSection& c, double u, double& output) {
  const double w = u / (1 + c.a1 + c.a2);
  output = (c.b0 + c.b1 + c.b2) * w;
  return {w, w};
}

// The delays of the cascade after the sample stood at its input for ever.
BiquadState SettledOn(const viewer::BiquadCoeffs& c, std::uint8_t sample) {
  double between = 0, after = 0;
  return {SettledOn(c.section1, Input(sample), between), SettledOn(c.section2, between, after)};
}

}  // namespace

void AnalysisFilter::FilterStretches(const FilterPass& a, const FilterPass& b, std::size_t count) {
  if (count == 0 || !IsWindowSet(a.set) || !IsWindowSet(b.set)) return;
  const viewer::BiquadCoeffs ca = CoeffsOfSet(a.set, 1.0, {});
  const viewer::BiquadCoeffs cb = CoeffsOfSet(b.set, 1.0, {});
  Cascade<Lanes> f = TwoCascades(ca, SettledOn(ca, a.in[0]), cb, SettledOn(cb, b.in[0]));
  for (std::size_t i = 0; i < count; ++i) {
    const Lanes y = Clipped(f.Run(Lanes{Input(a.in[i]), Input(b.in[i])}));
    a.out[i] = static_cast<std::uint8_t>(y[0]);
    b.out[i] = static_cast<std::uint8_t>(y[1]);
  }
}

void AnalysisFilter::ResetState() { filter_.FilterState = viewer::BiquadState{}; }

namespace {

// Two filterings of the window's sets from settled delays, side by side; returns where they ended.
std::array<BiquadState, 2> RunSettled(const FilterPass& a, const FilterPass& b, std::size_t count) {
  Cascade<Lanes> f = TwoCascades(CoeffsOfSet(a.set, 1.0, {}), {}, CoeffsOfSet(b.set, 1.0, {}), {});
  for (std::size_t i = 0; i < count; ++i) {
    const Lanes y = Clipped(f.Run(Lanes{Input(a.in[i]), Input(b.in[i])}));
    a.out[i] = static_cast<std::uint8_t>(y[0]);
    b.out[i] = static_cast<std::uint8_t>(y[1]);
  }
  return {DelaysOf(f, 0), DelaysOf(f, 1)};
}

// The passes from sample `from` on.
std::vector<FilterPass> Stretch(const std::vector<FilterPass>& passes, std::size_t from) {
  std::vector<FilterPass> part;
  for (const FilterPass& p : passes) part.push_back({p.in + from, p.out + from, p.set});
  return part;
}

// The passes from settled delays over `count` samples, two by two; returns their ends. A last pass
// without a partner runs beside itself.
std::vector<BiquadState> RunAllSettled(const std::vector<FilterPass>& passes, std::size_t count) {
  std::vector<BiquadState> ends(passes.size());
  for (std::size_t i = 0; i < passes.size(); i += 2) {
    const auto pair = RunSettled(passes[i], passes[std::min(i + 1, passes.size() - 1)], count);
    ends[i] = pair[0];
    if (i + 1 < passes.size()) ends[i + 1] = pair[1];
  }
  return ends;
}

}  // namespace

FilteringsAhead::FilteringsAhead(AnalysisFilter& filter, std::span<const FilterPass> passes, std::size_t count,
                                 int pieces)
    : filter_(filter) {
  const std::size_t stretches = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(pieces, 1)), 1,
                                                        std::max<std::size_t>(count, 1));
  for (std::size_t k = 0; k <= stretches; ++k) pieceStarts_.push_back(count * k / stretches);
  std::vector<FilterPass> ahead;
  for (const FilterPass& pass : passes) {
    passes_.push_back({pass, IsWindowSet(pass.set), std::vector<BiquadState>(stretches)});
    if (passes_.back().ranAhead) ahead.push_back(pass);
  }
  ForEachAtOnce(static_cast<int>(stretches), [&](int k) {
    const std::size_t from = pieceStarts_[k];
    const std::vector<BiquadState> ends = RunAllSettled(Stretch(ahead, from), pieceStarts_[k + 1] - from);
    auto end = ends.begin();
    for (Ahead& a : passes_)
      if (a.ranAhead) a.ends[k] = *end++;
  });
}

BiquadState FilteringsAhead::SettleNext() {
  BiquadFilter& shared = filter_.filter_;
  const BiquadState start = shared.FilterState;
  if (next_ >= passes_.size()) return start;
  const Ahead& a = passes_[next_++];
  if (!a.ranAhead) {
    filter_.FilterChannel(a.pass.in, a.pass.out, pieceStarts_.back(), a.pass.set);
    return start;
  }
  shared.FilterCoeffs = CoeffsOfSet(a.pass.set, 1.0, shared.FilterCoeffs);
  for (std::size_t k = 0; k + 1 < pieceStarts_.size(); ++k) {
    const std::size_t from = pieceStarts_[k];
    const FilterPass stretch{a.pass.in + from, a.pass.out + from, a.pass.set};
    shared.FilterState =
        CatchUp(shared.FilterCoeffs, stretch, pieceStarts_[k + 1] - from, shared.FilterState, BiquadState{}, a.ends[k]);
  }
  return start;
}

}  // namespace zeph::ecganalysis
