// QRS and pacemaker detection: band-passed slope energy, a threshold from the histogram of slope
// bursts, and the beat placed on the raw sample that deviates most from the local baseline.
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/AtOnce.h"
#include "ecganalysis/engine/ByteScan.h"
#include "ecganalysis/engine/SlopeEnergy.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zeph::ecganalysis {

namespace {

constexpr int kBaselineLag = 90;
constexpr int kQuietRun = 30;
constexpr int kBurstFloor = 102;
constexpr int kThresholdShare = 60;
constexpr int kSecondaryShare = 70;
constexpr int kPmActive = 3;

constexpr int kFusionSlopeShare = 3;  // a third

// First positions of the largest and the smallest sample of x[from, to). A window without a sample
// above 0 (or below 255) keeps its first position.
struct Extremes {
  std::int32_t maxPos, minPos;
  std::uint8_t max, min;
};
Extremes WindowExtremes(const std::vector<std::uint8_t>& x, std::int32_t from, std::int32_t to) {
  Extremes e{from, from, 0, 255};
  for (std::int32_t k = from; k < to; ++k) {
    if (x[k] > e.max) e.max = x[k], e.maxPos = k;
    if (x[k] < e.min) e.min = x[k], e.minPos = k;
  }
  return e;
}

// From Peak - W upward, the peak moves to every larger sample and the window's end moves with it.
std::int32_t WalkToLargest(const std::vector<std::uint8_t>& x, std::int32_t peak, int w, std::int32_t n) {
  if (peak - w < 0) return peak;
  std::uint8_t best = x[peak];
  for (std::int32_t k = peak - w; k < std::min(peak + w, n); ++k) {
    if (x[k] > best) best = x[k], peak = k;
  }
  return peak;
}

}  // namespace

std::uint8_t AnalysisEngine::DetectionThreshold(int channel, std::int32_t end, std::int32_t start, bool reverse) {
  const std::int32_t n = s_.N;
  auto& band = channel == 1 ? s_.Ch1Band : s_.Ch2Band;
  auto& rise = channel == 1 ? s_.Ch1RiseEnergy : s_.Ch2RiseEnergy;
  if (start == 0) {
    filter_.FilterChannel(s_.ChannelSamples(channel).data(), band.data(), static_cast<std::size_t>(n), kSetQrs);
    start = s_.W();
  }
  if (end >= n) end = n - kSlopeLag;
  const int sign = (channel == 1) == reverse ? -1 : 1;  // -1: the falling slope counts
  const std::uint8_t* b = band.data();
  std::uint8_t* r = rise.data();
  for (std::int32_t j = start; j < end; ++j) {
    const int d = sign * (b[j + kSlopeLag] - b[j]);
    r[j] = d < 0 ? 0 : SquareCapped(d);
  }

  std::array<std::uint32_t, 256> histogram{};
  if (end + 35 > n) end = n - 35;
  bool inBurst = false;
  int peak = 0;
  const auto nonZero = [](Bytes16 v) { return v != 0; };
  for (std::int32_t j = start; j < end; ++j) {
    if (!inBurst) {
      // A burst opens at the next rise; its first sample does not count toward its peak.
      j = static_cast<std::int32_t>(NextHit(r, j, end, nonZero));
      inBurst = j < end;
      continue;
    }
    const int e = r[j];
    if (e == 0) {
      if (peak > kBurstFloor) ++histogram[peak];
      peak = 0;
      inBurst = false;
    } else if (e > peak) {
      peak = e;
    }
  }
  int mode = 0;
  std::uint32_t best = 0;
  for (int v = 2; v < 256; ++v)
    if (histogram[v] > best) best = histogram[v], mode = v;
  if (best == 0) mode = inBurst ? peak : 0;
  return static_cast<std::uint8_t>(mode * kThresholdShare / 100);
}

void AnalysisEngine::BeatSearch(int channel) {
  const bool ch1 = channel == 1;
  const auto& x = s_.ChannelSamples(channel);
  const auto& e = ch1 ? s_.Ch1SlopeEnergy : s_.Ch2SlopeEnergy;
  auto& map = ch1 ? s_.MarkStream : s_.BackupMarkStream;
  const int threshold = ch1 ? s_.QrsThreshold1 : s_.QrsThreshold2;
  const int w = s_.W();
  const std::int32_t end = End();
  const int trackStart = ch1 ? 0 : 255;

  std::int32_t peakPos = 0;
  int track = trackStart;
  const std::uint8_t* marks = s_.MarkStream.data();
  const auto reaches = [t = Splat(static_cast<std::uint8_t>(threshold))](Bytes16 v) { return v >= t; };
  std::int64_t nextPm = -1;  // the first pacemaker beat from where it was last looked for
  for (std::int32_t i = w; i < end; ++i) {
    if (peakPos == 0) {
      // No burst tracked: nothing happens before the next energy at the threshold or pacemaker beat.
      if (nextPm < i) nextPm = NextHit(marks, i, end, PmLanes);
      i = static_cast<std::int32_t>(std::min(nextPm, NextHit(e.data(), i, end, reaches)));
      if (i >= end) break;
    }
    if (s_.MarkStream[i] == kCodePm) {
      // A pacemaker beat is never a QRS: skip past it and drop any burst tracked before it.
      i += 2 * w;
      peakPos = 0;
      track = trackStart;
    } else if (e[i] >= threshold) {
      if (ch1 ? x[i] > track : x[i] < track) track = x[i], peakPos = i;
    } else {
      if (peakPos != 0) {
        // The filters' start transient can put an extreme into the header: no beat before W.
        const std::int32_t beat = QrsBeatAt(channel, peakPos);
        if (beat >= w && !InPacedComplex(beat)) map[beat] = kCodeNn;
        // Refractory period: go on until a quiet run of 30 samples; stop at the end of the record.
        bool atEnd = false;
        for (;;) {
          if (i >= end) {
            atEnd = true;
            break;
          }
          if (e[i] >= threshold) {
            ++i;
            continue;
          }
          const auto q = static_cast<std::int32_t>(NextHit(e.data(), i, std::int64_t{end} + 1, reaches) - i);
          if (q < kQuietRun) {
            i += q;
          } else {
            if (i + kQuietRun < end) i += kQuietRun;
            break;
          }
        }
        peakPos = 0;
        if (atEnd) break;
      }
      track = trackStart;
    }
  }
}

std::int32_t AnalysisEngine::QrsBeatAt(int channel, std::int32_t peakPos) const {
  const auto& x = s_.ChannelSamples(channel);
  const auto& baseline = channel == 1 ? s_.Ch1Baseline : s_.Ch2Baseline;
  const int w = s_.W();
  const auto ext = WindowExtremes(x, peakPos - w, peakPos + w);
  const int base = baseline[std::min(ext.maxPos + kBaselineLag, s_.N - 1)];
  const bool atMax = std::abs(x[ext.maxPos] - base) > std::abs(x[ext.minPos] - base);
  return atMax ? ext.maxPos : ext.minPos;
}

void AnalysisEngine::SecondaryPass() {
  const int w = s_.W();
  const std::int32_t end = End();
  const auto& x1 = s_.Channel1;
  const auto& x2 = s_.Channel2;
  auto& marks = s_.MarkStream;
  const auto& backup = s_.BackupMarkStream;

  // Peak-to-peak amplitude of a channel around the neighbour beat at p; -1 when it is no beat.
  const auto neighbourAmplitude = [&](const std::vector<std::uint8_t>& x, const std::vector<std::uint8_t>& map,
                                      std::int32_t p) {
    if (p < 0 || map[p] != kCodeNn) return -1;
    const std::int32_t c = std::max<std::int32_t>(p, w);
    const auto ext = WindowExtremes(x, c - w, c + w);
    return ext.max - ext.min;
  };
  const auto previousMark = [&](const std::vector<std::uint8_t>& map, std::int32_t from) {
    for (std::int32_t k = from; k >= 0; --k)
      if (map[k] != 0) return k;
    return std::int32_t{-1};
  };
  const auto nextMark = [&](const std::vector<std::uint8_t>& map, std::int32_t from) {
    for (std::int32_t k = from; k <= end; ++k)
      if (map[k] != 0) return k;
    return std::int32_t{-1};
  };

  // A beat channel 1 found: a QRS, or for a pacemaker patient a pacemaker beat, which stands for the
  // complex it starts.
  const bool paced = s_.PacemakerPatient;
  const auto foundInChannel1 = [paced](std::uint8_t m) { return m == kCodeNn || (paced && m == kCodePm); };
  const auto isNn = [](Bytes16 v) { return v == Splat(kCodeNn); };
  for (std::int32_t i = 3 * w; i < end - 3 * w; ++i) {
    i = static_cast<std::int32_t>(NextHit(backup.data(), i, end - 3 * w, isNn));
    if (i >= end - 3 * w) break;
    if (std::any_of(marks.begin() + (i - 3 * w), marks.begin() + (i + 3 * w), foundInChannel1)) continue;
    const auto around1 = WindowExtremes(x1, i - w, i + w);
    if (around1.max == 0 || around1.max == 255) {
      marks[i] = kCodeNn;
      i += 2 * w;
      continue;
    }
    // Channel 1: both neighbour beats must be there; otherwise channel 2 decides.
    const int a1 = neighbourAmplitude(x1, marks, previousMark(marks, i));
    const int a2 = neighbourAmplitude(x1, marks, nextMark(marks, i));
    if (a1 >= 0 && a2 >= 0) {
      const int mean = (a1 + a2) / 2;
      if (mean * kSecondaryShare / 100 < around1.max - around1.min) {
        marks[around1.maxPos] = kCodeNn;
        continue;
      }
    }
    // Channel 2: a missing neighbour takes the other one's amplitude; with none the beat is dropped.
    int b1 = neighbourAmplitude(x2, backup, previousMark(backup, i - 1));
    int b2 = neighbourAmplitude(x2, backup, nextMark(backup, i + 1));
    if (b1 < 0) b1 = b2;
    if (b2 < 0) b2 = b1;
    if (b1 < 0) continue;
    const auto around2 = WindowExtremes(x2, i - w, i + w);
    if ((b1 + b2) / 2 * kSecondaryShare / 100 < around2.max - around2.min) marks[i] = kCodeNn;
  }
}

void AnalysisEngine::DetectQrs(const BiquadState& filterStart) {
  const std::int32_t end = End();
  const int w = s_.W();
  filter_.StartFrom(filterStart);
  const auto baselinePass = [&](int channel) {
    return FilterPass{s_.ChannelSamples(channel).data(), (channel == 1 ? s_.Ch1Baseline : s_.Ch2Baseline).data(),
                      kSetBaseline};
  };
  const auto qrsPass = [&](int channel) {
    return FilterPass{s_.ChannelSamples(channel).data(), (channel == 1 ? s_.Ch1Band : s_.Ch2Band).data(), kSetQrs};
  };
  // A channel's baseline and QRS band settled, its slope energy, and the band filtered once more (from
  // the delays the first band left) for the threshold.
  const auto settleChannel = [&](int channel, FilteringsAhead& bands) {
    bands.SettleNext();
    const BiquadState qrsStart = bands.SettleNext();
    const std::uint8_t* b = qrsPass(channel).out;
    std::uint8_t* energy = (channel == 1 ? s_.Ch1SlopeEnergy : s_.Ch2SlopeEnergy).data();
    // Each sample's slope energy depends on two band samples only: worked out in stretches at once.
    const int pieces = PiecesFor(end - w);
    ForEachAtOnce(pieces, [&](int k) {
      const std::int32_t from = w + static_cast<std::int32_t>(std::int64_t{end - w} * k / pieces);
      const std::int32_t to = w + static_cast<std::int32_t>(std::int64_t{end - w} * (k + 1) / pieces);
      for (std::int32_t i = from; i < to; ++i) energy[i] = SquareCapped(b[i + kSlopeLag] - b[i]);
    });
    if (end > w) std::fill(s_.BackupMarkStream.begin() + w, s_.BackupMarkStream.begin() + end, std::uint8_t{0});
    filter_.RefilterChannel(qrsPass(channel), s_.N, qrsStart);
  };
  Step(status::kQrs1);
  // The baseline and QRS band of both channels are worked out side by side, then settled in turn.
  const FilterPass passes[] = {baselinePass(1), qrsPass(1), baselinePass(2), qrsPass(2)};
  FilteringsAhead bands(filter_, passes, static_cast<std::size_t>(s_.N), PiecesFor(s_.N));
  settleChannel(1, bands);
  settleChannel(2, bands);
  // Channel 2's threshold beside channel 1's search; channel 2's search reads channel 1's marks.
  SideBySide([&] { s_.QrsThreshold2 = DetectionThreshold(2, s_.N, w, true); },
             [&] {
               s_.QrsThreshold1 = DetectionThreshold(1, s_.N, w, false);
               DropPmBeatsWithoutComplex();
               BeatSearch(1);
             });
  Step(status::kQrs2);
  BeatSearch(2);
  DropSpikeOnlyBeats();

  Step(status::kSecondary);
  SecondaryPass();
  ConfirmDroppedSpikes();
  MergeComplexEnds();
  SearchLongIntervals();
}

bool AnalysisEngine::InPacedComplex(std::int32_t r) const {
  if (!s_.PacemakerPatient) return false;
  const int w = s_.W();
  const auto from = s_.MarkStream.begin() + std::max(0, r - 2 * w + 1);
  const auto to = s_.MarkStream.begin() + std::min(s_.N, r + w + 1);
  return std::find(from, to, kCodePm) != to;
}

// That of a complex a third as steep as the record's usual one (whose energy the threshold is
// kThresholdShare % of), a ninth of its energy. A fusion beat's QRS, half as high as the record's other
// beats, has a quarter of their energy.
int AnalysisEngine::FusionFloor() const {
  return s_.QrsThreshold1 * 100 / (kThresholdShare * kFusionSlopeShare * kFusionSlopeShare);
}

void AnalysisEngine::CountPmBeats() {
  if (!s_.RecordLoaded || !s_.PacemakerPatient) return;
  s_.ClearRow(kRowPm, true);
  const std::uint8_t* marks = s_.MarkStream.data();
  const std::int64_t end = CountEnd();
  for (std::int64_t i = NextHit(marks, s_.W(), end, PmLanes); i < end; i = NextHit(marks, i + 1, end, PmLanes))
    s_.CountInRow(kRowPm, i);
  s_.EventRowName[kRowPm] = "PM beats";
}

void AnalysisEngine::MarkPmBeat(std::int64_t p) {
  const int w = s_.W();
  std::fill(s_.MarkStream.begin() + (p - w), s_.MarkStream.begin() + (p + w), kFillPm);
  s_.MarkStream[p] = kCodePm;
}

BiquadState AnalysisEngine::DetectPmBeats() {
  if (!s_.RecordLoaded) return filter_.Delays();
  const std::int32_t n = s_.N;
  const int w = s_.W();
  auto& energy = s_.ScratchBuffer;

  // Channel 1: one-sample falls of the pacemaker band; the beat at the largest raw sample. Both
  // channels' pacemaker bands are worked out side by side, channel 2's settled in its own step below.
  Step(status::kPm1);
  const FilterPass bands[] = {{s_.Channel1.data(), s_.Ch1Band.data(), kSetPacemaker},
                              {s_.Channel2.data(), s_.Ch2Band.data(), kSetPacemaker}};
  FilteringsAhead pacemakerBands(filter_, bands, static_cast<std::size_t>(n), PiecesFor(n));
  pacemakerBands.SettleNext();
  std::uint16_t* e = energy.data();
  const std::uint8_t* band1 = s_.Ch1Band.data();
  for (std::int32_t j = 0; j <= n - 2; ++j) {
    const int d = std::max(0, band1[j] - band1[j + 1]);
    e[j] = static_cast<std::uint16_t>(d < 6 ? d * d * d : d * d);
  }
  std::fill_n(s_.MarkStream.begin(), std::max(n - 1, 0), std::uint8_t{0});
  const std::vector<std::uint8_t>& x = s_.Channel1;
  std::int32_t peak = 0;
  int tracked = 0;
  std::vector<AnalysisEngineState::PmMark> found;
  for (std::int32_t j = 0; j <= n - 2; ++j) {
    if (e[j] >= kPmActive) {
      if (x[j] > tracked) tracked = x[j], peak = j;
    } else if (peak != 0) {
      // The first W samples hold the channel header and the filter's start: never a beat there.
      const std::int32_t at = WalkToLargest(x, peak, w, n);
      if (at >= w && s_.MarkStream[at] != kCodePm) {
        s_.MarkStream[at] = kCodePm;
        found.push_back({at, peak, false});
      }
      peak = 0;
      tracked = 0;
    }
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.beat < b.beat; });

  // Channel 2 marks no pacemaker beat of its own. Its spikes point down: the walk to the largest
  // sample around one ends on the baseline before the spike or on the T wave after it, never on the
  // spike (MIT-BIH record 107: 1,180 of its marks 6 to 35 samples before the paced QRS, 463 on the T
  // wave), and its four-sample rise finds a spike in every stretch of noise. Channel 1 finds the spikes.
  // Its pacemaker band is still filtered: the delays that filtering leaves are where the QRS
  // filterings start (DetectQrs), and so they decide the beats those find.
  Step(status::kPm2);
  pacemakerBands.SettleNext();
  const BiquadState qrsStart = filter_.Delays();

  // One pacemaker beat per paced complex: the spike stands for the QRS and the T wave it starts, the
  // 2 x W samples the QRS scans jump past it, so a mark among them is no beat of its own. Nor is one
  // from PmMarkEnd() on, where the marking fills no window.
  Step(status::kPmMark);
  std::uint8_t* marks = s_.MarkStream.data();
  const std::int64_t markEnd = PmMarkEnd();
  std::int64_t complexEnd = 0;
  s_.PmMarks.clear();
  for (AnalysisEngineState::PmMark mark : found) {
    const std::int64_t j = mark.beat;
    if (j >= markEnd) {
      marks[j] = 0;
      continue;
    }
    // A mark in the complex of the one before is kept aside: should that one have no complex after it,
    // this one may be the spike that starts one (DropPmBeatsWithoutComplex).
    mark.marked = j >= complexEnd;
    s_.PmMarks.push_back(mark);
    if (!mark.marked) {
      if (marks[j] == kCodePm) marks[j] = 0;  // under the fill of the mark before, it is gone already
      continue;
    }
    MarkPmBeat(j);
    complexEnd = j + 2 * w;
  }
  s_.EventRowName[kRowPm] = "PM beats";
  return qrsStart;
}

}  // namespace zeph::ecganalysis
