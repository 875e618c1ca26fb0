// Complexes compared by shape: a pacemaker beat kept, or a beat the search of long intervals adds, must
// look like the record's own complexes around it, on both channels.
#include "ecganalysis/engine/AnalysisEngine.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zeph::ecganalysis {

namespace {

// The record's own complexes a complex is compared with: the 8 beats before it and the 8 after it,
// some 13 s of record in which a paced patient's rhythm shows each of its usual complexes (record 217
// mixes paced, fusion, normal and ventricular complexes: with 4 beats either side its weak fusion beats
// left 18 to 19 intervals over 1.5 s, with 8, 8 to 9; with 12, 7 to 9, but P waves of 0.3 mV or muscle
// noise made a beat in a pause of 107 or 217 where they make none with 8).
constexpr std::size_t kNeighbours = 8;
// How many of them it must look like: two, so that no single false beat of the record (record 107's
// blocked P waves found as beats) vouches for a P wave or noise of the same shape. A spike's complex
// needs one of them only where that one is a pacemaker beat: a spike and a paced complex after it are
// what no P wave or noise shows, and the false beats two guard against are QRS beats. Record 217 has
// stretches of one paced complex among 16 fusion, normal and ventricular beats: its weak fusion beats
// left 10, 9 and 10 intervals over 1.5 s (seeds 1, 2, 3) with two everywhere, 9, 8 and 9 with one such;
// no pause made in 107 or 217 and no spike without capture holds a beat more.
constexpr long kVotes = 2;
// The window compared: from W/4 before each beat to W after it, a complex's onset (its spike, or its
// upstroke before the peak the QRS search places its beat on) and its QRS and early ST segment.
constexpr int kBeforeShare = 4;  // W / 4
// The shift tried either way: W/2, as far as a complex's beat stands from another's of the same shape
// (a spike and its paced complex's trough; a weak fusion beat's complex starting up to 12 samples
// early).
constexpr int kShiftShare = 2;  // W / 2
// Alike: the lesser of the two channels' correlations at 0.7 at least. Measured on records 107 and 217
// and the pauses made in them: their paced complexes match their neighbours at 0.97 and above (5th
// percentile; the lowest 0.82 and 0.49), 217's normal beats at 0.69, its fusion beats at 0.58; muscle
// noise of 0.2 mV rms in a pause at most 0.82 (107) and 0.70 (217), one candidate in a hundred at 0.7
// or more; blocked P waves of 0.3 mV at most 0.68 (107) but 0.89 (217, whose ventricular complexes are
// rounded and upright in both channels: there their size tells them apart). At 0.6, 4 of 49 noise
// pauses of record 107 held a beat (at 0.65, 3); at 0.75, record 217's VES called fell from 13, all of
// them real, to 3.
constexpr double kAlike = 0.7;
// As large: at least a third of the neighbour's range on both channels. A P wave of 0.3 mV is a
// quarter of record 217's ventricular complexes it resembles (0.27 of their range); at a half, weak
// fusion beats of 107 left 3 to 4 intervals over 1.5 s, at a third 1 to 2.
constexpr double kSizeShare = 1.0 / 3;

// The correlation of n samples from p with n from q; 0 where either is flat.
double Correlate(const std::uint8_t* p, const std::uint8_t* q, int n) {
  double sp = 0, sq = 0;
  for (int k = 0; k < n; ++k) sp += p[k], sq += q[k];
  const double mp = sp / n, mq = sq / n;
  double pq = 0, pp = 0, qq = 0;
  for (int k = 0; k < n; ++k) {
    const double u = p[k] - mp, v = q[k] - mq;
    pq += u * v, pp += u * u, qq += v * v;
  }
  return pp > 0 && qq > 0 ? pq / std::sqrt(pp * qq) : 0;
}

struct Match {
  double alike;  // the lesser of the two channels' correlations
  int shift;     // of c against r
};

}  // namespace

double AnalysisEngine::Correlation(int channel, std::int64_t p, std::int64_t q, int from, int to) const {
  const std::uint8_t* x = s_.ChannelSamples(channel).data();
  return Correlate(x + p + from, x + q + from, to - from);
}

std::vector<std::int32_t> AnalysisEngine::NeighboursOf(const std::vector<std::int32_t>& beats, std::size_t k) {
  const std::size_t from = k - std::min(k, kNeighbours), to = std::min(beats.size(), k + kNeighbours);
  return {beats.begin() + static_cast<std::ptrdiff_t>(from), beats.begin() + static_cast<std::ptrdiff_t>(to)};
}

bool AnalysisEngine::LooksLikeOwnComplexes(std::int32_t c, const std::vector<std::int32_t>& own,
                                           Likeness likeness, const Spike& spike) const {
  const int w = s_.W();
  const int from = -w / kBeforeShare, to = w, most = w / kShiftShare;
  // A complex whose window leaves the record cannot be compared: it looks like nothing.
  const auto inRecord = [&](std::int64_t at, int shift) { return at - shift + from >= 0 && at + shift + to <= s_.N; };
  if (!inRecord(c, most)) return false;
  // c's samples over every shift, from c - most + from on, its spike taken out of channel 1.
  const int n = to - from;
  const std::int64_t start = c - most + from;
  std::array<std::vector<std::uint8_t>, 2> cs;
  for (int channel = 1; channel <= 2; ++channel) {
    const auto x = s_.ChannelSamples(channel).begin() + start;
    cs[channel - 1].assign(x, x + (2 * most + n));
  }
  TakeSpikeOut(cs[0], start, spike);
  const auto window = [&](int channel, int shift) { return cs[channel - 1].data() + (most + shift); };
  // The best shift of c against r, on both channels at once.
  const auto match = [&](std::int32_t r) {
    Match best{-1, 0};
    for (int shift = -most; shift <= most; ++shift) {
      double alike = 1;
      for (int channel = 1; channel <= 2; ++channel)
        alike = std::min(alike, Correlate(window(channel, shift), s_.ChannelSamples(channel).data() + r + from, n));
      if (alike > best.alike) best = {alike, shift};
    }
    return best;
  };
  // As large on both channels, or for Likeness::ShapeAndSizeOnOne on one of them at least.
  const auto asLarge = [&](std::int32_t r, int shift) {
    int large = 0;
    for (int channel = 1; channel <= 2; ++channel) {
      const std::uint8_t* x = s_.ChannelSamples(channel).data();
      const auto [cLow, cHigh] = std::minmax_element(window(channel, shift), window(channel, shift) + n);
      const auto [rLow, rHigh] = std::minmax_element(x + r + from, x + r + to);
      large += *cHigh - *cLow >= kSizeShare * (*rHigh - *rLow);
    }
    return large == 2 || (large == 1 && likeness == Likeness::ShapeAndSizeOnOne);
  };
  // A spike's complex alike to one of the record's pacemaker beats is enough (kVotes).
  const auto votesOf = [&](std::int32_t r) { return spike.height > 0 && s_.MarkStream[r] == kCodePm ? kVotes : 1; };
  long alike = 0;
  for (const std::int32_t r : own) {
    if (r == c || !inRecord(r, 0)) continue;
    const Match m = match(r);
    if (m.alike >= kAlike && (likeness == Likeness::Shape || asLarge(r, m.shift)) && (alike += votesOf(r)) >= kVotes)
      return true;
  }
  return false;
}

}  // namespace zeph::ecganalysis
