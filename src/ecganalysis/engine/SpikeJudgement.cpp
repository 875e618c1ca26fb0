// A pacemaker patient's spikes judged: each spike found where the spike search marked it, taken out of
// channel 1 whatever its width and polarity, and the complex after it measured on the QRS band filtered
// anew; a spike without a complex like the record's own goes.
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/AtOnce.h"
#include "ecganalysis/engine/SlopeEnergy.h"

#include <algorithm>

namespace zeph::ecganalysis {

namespace {

constexpr int kLeadIn = 64;  // samples a stretch of the QRS band filtered anew settles over

// A spike is a run of one to kWidestSpike samples: the spikes of every shape left in record 107 by
// ecg-score --no-capture (one to three samples, up or down, with an overshoot or an after-potential).
constexpr int kWidestSpike = 3;
// Its first sample lies from kSpikeLead samples before where the spike search found it (the largest
// sample of the pacemaker band's fall) to one after: 0 to 4 samples after the spike's first on those
// spikes, one before on a paced complex of record 107 whose spike tops its upstroke.
constexpr int kSpikeLead = 4;
// It stands level on its samples: they differ by at most 1/kSpikeFlatness of its height (15, 20, 15
// stands 15 high and differs by 5), where a complex's rounded tip differs by as much as it stands.
constexpr int kSpikeFlatness = 2;

// The slope energy a fusion beat's complex must rise above: from 3/4 W + 4 samples before the spike to
// 4 before it, the band of the 170 ms before the spike. A spike that lands on the T wave of the beat
// before has it there; a P wave that the pacemaker follows lies further back.
int QuietBeforeSpike(int w) { return w * 3 / 4; }

// How far the run x[k, k + width) stands beyond both its neighbours, up or down; 0 or less where it
// does not, or where it is not level (a spike spread by the recorder's filter stands level on its
// samples, where the tip of a complex rounds off).
int SpikeHeight(const std::uint8_t* x, std::int64_t k, int width) {
  const auto [lowest, highest] = std::minmax_element(x + k, x + k + width);
  const int up = *lowest - std::max(x[k - 1], x[k + width]);
  const int down = std::min(x[k - 1], x[k + width]) - *highest;
  const int height = std::max(up, down);
  return (*highest - *lowest) * kSpikeFlatness <= height ? height : 0;
}

}  // namespace

void AnalysisEngine::TakeSpikeOut(std::vector<std::uint8_t>& x, std::int64_t start, const Spike& spike) {
  // A spike up to the larger of its neighbours, one down to the smaller, so that its own steps are no
  // slope.
  const std::int64_t before = spike.first - 1 - start, after = spike.last + 1 - start;
  if (spike.height == 0 || before < 0 || after >= static_cast<std::int64_t>(x.size())) return;
  const auto [low, high] = std::minmax(x[before], x[after]);
  for (std::int64_t k = before + 1; k < after; ++k) x[k] = std::clamp(x[k], low, high);
}

AnalysisEngine::Spike AnalysisEngine::SpikeOf(std::int64_t p) const {
  const auto& marks = s_.PmMarks;
  const auto mark = std::lower_bound(marks.begin(), marks.end(), p,
                                     [](const AnalysisEngineState::PmMark& m, std::int64_t at) { return m.beat < at; });
  const std::int64_t found = mark != marks.end() && mark->beat == p ? mark->found : p;
  const Spike spike = TallestSpikeIn(found - kSpikeLead, found + 2);
  return spike.height > 0 ? spike : Spike{p, p, 0};
}

AnalysisEngine::Spike AnalysisEngine::TallestSpikeIn(std::int64_t from, std::int64_t to) const {
  const std::uint8_t* x = s_.Channel1.data();
  Spike spike{from, from, 0};
  for (std::int64_t k = std::max<std::int64_t>(from, 1); k < to; ++k)
    for (int width = 1; width <= kWidestSpike && k + width + kSlopeLag <= s_.N; ++width)
      if (const int height = SpikeHeight(x, k, width); height > spike.height) spike = {k, k + width - 1, height};
  return spike;
}

void AnalysisEngine::TakeStretch(std::int64_t p, const Spike& spike, SpikeStretch& stretch) const {
  const int w = s_.W();
  // Judged after the spike where the beat stands on it; elsewhere (a spike pointing down, whose beat
  // stands on the largest sample around it) from the beat, the spike taken out all the same.
  const std::int64_t at = spike.first <= p && p <= spike.last ? spike.last : p;
  stretch.at = at;
  stretch.quietFrom = std::max<std::int64_t>(p - kSlopeLag - QuietBeforeSpike(w), 0);
  stretch.to = std::min<std::int64_t>(at + w, End());
  stretch.start = std::max<std::int64_t>(stretch.quietFrom - kLeadIn, 0);
  const std::int64_t end = std::max(stretch.to, at) + kSlopeLag;
  std::vector<std::uint8_t>& x = stretch.samples;
  x.assign(s_.Channel1.begin() + stretch.start, s_.Channel1.begin() + end);
  TakeSpikeOut(x, stretch.start, spike);
  stretch.band.resize(x.size());
}

AnalysisEngine::SpikeComplex AnalysisEngine::ComplexOf(const SpikeStretch& stretch) const {
  const auto largest = [&](std::int64_t from, std::int64_t until) {
    int most = -1;
    for (std::int64_t i = from; i < until; ++i) {
      const std::uint8_t* b = stretch.band.data() + (i - stretch.start);
      most = std::max<int>(most, SquareCapped(b[kSlopeLag] - b[0]));
    }
    return most;
  };
  const std::int64_t at = stretch.at;
  return {largest(at + kComplexFrom, stretch.to), largest(at + kLateComplexFrom, stretch.to),
          std::max(0, largest(stretch.quietFrom, stretch.quietFrom + QuietBeforeSpike(s_.W())))};
}

AnalysisEngine::SpikeComplex AnalysisEngine::JudgeSpike(std::int64_t p, const Spike& spike,
                                                        SpikeStretch& stretch) const {
  TakeStretch(p, spike, stretch);
  const FilterPass pass{stretch.samples.data(), stretch.band.data(), kSetQrs};
  AnalysisFilter::FilterStretches(pass, pass, stretch.samples.size());
  return ComplexOf(stretch);
}

std::vector<AnalysisEngine::SpikeComplex> AnalysisEngine::JudgeSpikes(const std::vector<std::int32_t>& beats) const {
  // Each spike is judged on its own stretch of the record: in pieces at once, two by two side by side
  // where their stretches are as long.
  std::vector<SpikeComplex> judged(beats.size());
  const int pieces = PiecesFor(s_.N);
  ForEachAtOnce(pieces, [&](int k) {
    SpikeStretch one, two;
    const std::size_t last = beats.size() * (k + 1) / pieces;
    std::size_t i = beats.size() * k / pieces;
    for (; i + 1 < last; i += 2) {
      const Spike first = SpikeOf(beats[i]), second = SpikeOf(beats[i + 1]);
      TakeStretch(beats[i], first, one);
      TakeStretch(beats[i + 1], second, two);
      if (one.samples.size() == two.samples.size()) {
        AnalysisFilter::FilterStretches({one.samples.data(), one.band.data(), kSetQrs},
                                        {two.samples.data(), two.band.data(), kSetQrs}, one.samples.size());
        judged[i] = ComplexOf(one);
        judged[i + 1] = ComplexOf(two);
      } else {
        judged[i] = JudgeSpike(beats[i], first, one);
        judged[i + 1] = JudgeSpike(beats[i + 1], second, two);
      }
    }
    if (i < last) judged[i] = JudgeSpike(beats[i], SpikeOf(beats[i]), one);
  });
  return judged;
}

void AnalysisEngine::DropPmBeatsWithoutComplex() {
  if (!s_.RecordLoaded || !s_.PacemakerPatient) return;
  const int w = s_.W();
  const int threshold = s_.QrsThreshold1;
  const int fusionFloor = FusionFloor();
  std::uint8_t* marks = s_.MarkStream.data();
  std::vector<std::int32_t> beats;
  for (std::int64_t p = NextHit(marks, w, s_.N, PmLanes); p < s_.N; p = NextHit(marks, p + 1, s_.N, PmLanes))
    beats.push_back(static_cast<std::int32_t>(p));
  const std::vector<SpikeComplex> judged = JudgeSpikes(beats);
  // The clear complexes, those at the QRS threshold, which every complex kept must look like.
  std::vector<std::int32_t> clear;
  for (std::size_t i = 0; i < beats.size(); ++i)
    if (judged[i].complex >= threshold) clear.push_back(beats[i]);
  // A complex at the QRS threshold, or a smaller one, as a fusion beat's where the spike meets the
  // patient's own QRS, which rises above the floor and above everything before it (which then stands on
  // a quiet baseline, not on the T wave of the beat before it nor in noise); either shaped like the
  // record's clear complexes around it.
  const auto startsComplex = [&](std::int32_t p, const SpikeComplex& j) {
    const bool complex = j.complex >= threshold || (j.complex >= fusionFloor && j.complex > j.before);
    const auto at = static_cast<std::size_t>(std::lower_bound(clear.begin(), clear.end(), p) - clear.begin());
    return complex && LooksLikeOwnComplexes(p, NeighboursOf(clear, at), Likeness::Shape);
  };
  s_.SpikesWithoutComplex.clear();
  std::vector<std::int32_t> kept;
  for (std::size_t i = 0; i < beats.size(); ++i) {
    const std::int32_t p = beats[i];
    if (startsComplex(p, judged[i])) {
      kept.push_back(p);
      continue;
    }
    // Its window and code go: the windows of two pacemaker beats never overlap.
    std::fill(marks + (p - w), marks + std::min<std::int64_t>(p + w, s_.N), std::uint8_t{0});
    s_.SpikesWithoutComplex.push_back(p);
  }
  // A spike the search set aside in the complex of a mark that is gone is judged in its turn, where its
  // beat stands on it (not on a T wave's largest sample) and 2 x W from every pacemaker beat kept.
  SpikeStretch stretch;
  for (const AnalysisEngineState::PmMark& mark : s_.PmMarks) {
    const std::int32_t p = mark.beat;
    const auto next = std::lower_bound(kept.begin(), kept.end(), p);
    if (mark.marked || (next != kept.end() && *next - p < 2 * w) || (next != kept.begin() && p - next[-1] < 2 * w))
      continue;
    const Spike spike = SpikeOf(p);
    if (spike.height == 0 || p < spike.first || p > spike.last) continue;
    if (startsComplex(p, JudgeSpike(p, spike, stretch))) {
      MarkPmBeat(p);
      kept.insert(next, p);
    } else {
      s_.SpikesWithoutComplex.insert(
          std::lower_bound(s_.SpikesWithoutComplex.begin(), s_.SpikesWithoutComplex.end(), p), p);
    }
  }
}

}  // namespace zeph::ecganalysis
