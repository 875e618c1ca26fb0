// A pacemaker patient's spikes dropped for want of a clear complex, judged again after the QRS search:
// a beat the search found where the complex is only the spike goes, one whose complex the search found
// is that complex's pacemaker beat, and an interval that reads as a missed beat is searched again at a
// lower threshold, with the spikes taken out, before it stands.
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/ByteScan.h"
#include "ecganalysis/engine/SlopeEnergy.h"

#include <algorithm>
#include <array>

namespace zeph::ecganalysis {

namespace {

// A captured complex has its largest deflection, where the QRS search places its beat, on the spike or
// within 125 ms after it.
constexpr int kCapturedExtreme = 16;

// The last intervals of the rhythm; their median is the interval the next beat is expected after.
class RecentIntervals {
 public:
  explicit RecentIntervals(std::int32_t start) { last_.fill(start); }
  void Add(std::int32_t interval) { last_[next_++ % last_.size()] = interval; }
  std::int32_t Median() const {
    auto sorted = last_;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    return sorted[sorted.size() / 2];
  }
  // Whether the interval is over one and a half times the rhythm's; most are not even over one and a
  // half times the shortest of the last intervals, which tells it without the median.
  bool Long(std::int64_t interval) const {
    if (2 * interval <= 3 * std::int64_t{*std::min_element(last_.begin(), last_.end())}) return false;
    return 2 * interval > 3 * std::int64_t{Median()};
  }

 private:
  std::array<std::int32_t, 8> last_{};
  std::size_t next_ = 0;
};

std::vector<std::int32_t> BeatsOf(const std::vector<std::uint8_t>& marks, std::int64_t from, std::int64_t to) {
  std::vector<std::int32_t> beats;
  for (std::int64_t i = NextHit(marks.data(), from, to, BeatCodeLanes); i < to;
       i = NextHit(marks.data(), i + 1, to, BeatCodeLanes))
    beats.push_back(static_cast<std::int32_t>(i));
  return beats;
}

// The median interval between the beats (at least two).
std::int32_t MedianInterval(const std::vector<std::int32_t>& beats) {
  std::vector<std::int32_t> intervals(beats.size() - 1);
  for (std::size_t k = 1; k < beats.size(); ++k) intervals[k - 1] = beats[k] - beats[k - 1];
  std::nth_element(intervals.begin(), intervals.begin() + intervals.size() / 2, intervals.end());
  return intervals[intervals.size() / 2];
}

}  // namespace

void AnalysisEngine::DropSpikeOnlyBeats() {
  if (!s_.RecordLoaded || !s_.PacemakerPatient) return;
  const std::vector<std::int32_t> beats = BeatsOf(s_.MarkStream, s_.W(), End());
  SpikeStretch stretch;
  for (const std::int32_t p : s_.SpikesWithoutComplex) {
    const Spike spike = SpikeOf(p);
    if (spike.height == 0 || spike.first >= End()) continue;
    // The beat the QRS search placed on the spike or where a captured complex has its largest
    // deflection after it, if any.
    const std::int64_t until = std::min<std::int64_t>(spike.last + kCapturedExtreme + 1, End());
    std::int64_t beat = NextHit(s_.MarkStream.data(), spike.first, until, BeatCodeLanes);
    if (beat >= until || s_.MarkStream[beat] != kCodeNn) beat = -1;
    JudgeSpike(spike.first, spike, stretch);
    if (!OnlyTheSpike(spike, beat, stretch, beats)) continue;
    if (beat >= 0) s_.MarkStream[beat] = 0;
    // Its slope energy read without it, so that the search of long intervals finds no QRS there either.
    const std::uint8_t* band = stretch.band.data() - stretch.start;
    for (std::int64_t i = std::max(spike.first - kSlopeLag, stretch.start); i < stretch.to; ++i)
      s_.Ch1SlopeEnergy[i] = SquareCapped(band[i + kSlopeLag] - band[i]);
  }
}

bool AnalysisEngine::OnlyTheSpike(const Spike& spike, std::int64_t beat, const SpikeStretch& stretch,
                                  const std::vector<std::int32_t>& beats) const {
  // Channel 1's steepest slope from W/3 before the complex (its beat, or its spike) to W after the
  // spike: before the spike's first sample enters the band as the record has it, from there on from
  // the stretch filtered without the spike.
  const std::int64_t start = beat >= 0 ? std::min(beat, spike.first) : spike.first;
  const std::int64_t from = std::max(spike.first - kSlopeLag, stretch.start);
  const std::uint8_t* band = stretch.band.data() - stretch.start;
  int steepest = 0;
  for (std::int64_t i = std::max<std::int64_t>(start - s_.W() / kQrsLeadShare - kSlopeLag, 0); i < from; ++i)
    steepest = std::max<int>(steepest, s_.Ch1SlopeEnergy[i]);
  for (std::int64_t i = from; i < stretch.to; ++i)
    steepest = std::max<int>(steepest, SquareCapped(band[i + kSlopeLag] - band[i]));
  if (steepest >= s_.QrsThreshold1) return false;
  const std::int64_t c = beat >= 0 ? beat : spike.first;
  const auto k = static_cast<std::size_t>(std::lower_bound(beats.begin(), beats.end(), c) - beats.begin());
  return !LooksLikeOwnComplexes(static_cast<std::int32_t>(c), NeighboursOf(beats, k), Likeness::ShapeAndSizeOnOne,
                                spike);
}

void AnalysisEngine::ConfirmDroppedSpikes() {
  if (!s_.RecordLoaded || !s_.PacemakerPatient) return;
  const int w = s_.W();
  const int floor = FusionFloor();
  const std::uint8_t* marks = s_.MarkStream.data();
  SpikeStretch stretch;
  for (const std::int32_t p : s_.SpikesWithoutComplex) {
    if (JudgeSpike(p, SpikeOf(p), stretch).complex < floor) continue;
    // The one beat from W before the spike to 2 x W after it, a QRS placed where a captured complex
    // has its largest deflection.
    const std::int64_t to = std::min<std::int64_t>(p + 2 * w + 1, End());
    const std::int64_t beat = NextHit(marks, p - w, to, BeatCodeLanes);
    if (beat < p || beat > p + kCapturedExtreme || marks[beat] != kCodeNn ||
        NextHit(marks, beat + 1, to, BeatCodeLanes) < to)
      continue;
    s_.MarkStream[beat] = 0;
    MarkPmBeat(p);
  }
}

void AnalysisEngine::SearchLongIntervals() {
  if (!s_.RecordLoaded || !s_.PacemakerPatient) return;
  const std::vector<std::int32_t> beats = BeatsOf(s_.MarkStream, s_.W(), End());
  if (beats.size() < 2) return;
  RecentIntervals recent(MedianInterval(beats));
  for (std::size_t k = 1; k < beats.size(); ++k) {
    // Each beat found splits the interval; the part after it is searched in turn.
    std::int32_t a = beats[k - 1];
    const std::int32_t b = beats[k];
    std::vector<std::int32_t> own;
    while (recent.Long(b - a)) {
      if (own.empty()) own = NeighboursOf(beats, k);
      const std::optional<std::int32_t> found = FindMissedBeat(a, b, recent.Median(), own);
      if (!found) break;
      recent.Add(*found - a);
      a = *found;
    }
    recent.Add(b - a);
  }
}

std::optional<std::int32_t> AnalysisEngine::FindMissedBeat(std::int32_t a, std::int32_t b, std::int32_t rhythm,
                                                           const std::vector<std::int32_t>& own) {
  const int w = s_.W();
  const std::int32_t margin = std::max(rhythm / 2, 2 * w);
  const std::int32_t from = a + margin;
  const std::int32_t to = b - margin;
  if (from >= to) return std::nullopt;
  // A lower threshold than the fusion floor, judged where the band has let go of what came before the
  // spike.
  const int floor = FusionFloor() / 2;
  const auto& spikes = s_.SpikesWithoutComplex;
  // The spikes of the marks dropped within W of the span, in it.
  std::vector<Spike> inSpan;
  for (auto it = std::lower_bound(spikes.begin(), spikes.end(), from - w); it != spikes.end() && *it < to + w; ++it) {
    const Spike spike = SpikeOf(*it);
    if (spike.height > 0 && spike.first >= from && spike.first < to) inSpan.push_back(spike);
  }
  SpikeStretch stretch;
  const auto complexOf = [&](const Spike& spike) { return JudgeSpike(spike.first, spike, stretch).lateComplex; };
  // The spike of the largest complex of those that look like the record's own, the spike taken out of
  // the complex compared: a larger complex of another shape in the span (noise, a T wave's slope after
  // a spike) hides none behind it (on record 217 with weak fusion beats, seed 1, one interval over
  // 1.5 s stood so), and a complex that starts before its spike is compared without the spike, which
  // stands where the record's own complexes have none.
  std::vector<std::pair<int, Spike>> judged;
  for (const Spike& spike : inSpan)
    if (const int complex = complexOf(spike); complex >= floor) judged.push_back({complex, spike});
  std::stable_sort(judged.begin(), judged.end(), [](const auto& p, const auto& q) { return p.first > q.first; });
  for (const auto& [complex, spike] : judged)
    if (LooksLikeOwnComplexes(static_cast<std::int32_t>(spike.first), own, Likeness::Shape, spike)) {
      MarkPmBeat(spike.first);
      return static_cast<std::int32_t>(spike.first);
    }
  // Else, where the rhythm expects the beat (within W), a spike that the spike search did not mark: on
  // a weak fusion complex that starts before its spike, the pacemaker band's fall stays under what the
  // search takes (record 217 with weak fusion beats, seeds 1, 2 and 3: one interval over 1.5 s each
  // stood so). Then a QRS there: a spike whose complex did not pass is a loss of capture, or a
  // complex's own tip the spike search took for a spike.
  const Span expected{std::max(from, a + rhythm - w), std::min(to, a + rhythm + w)};
  if (const std::optional<std::int32_t> paced = FindUnmarkedSpike(expected, floor, own)) return paced;
  return FindMissedQrs(a, b, expected, FusionFloor(), own);
}

std::optional<std::int32_t> AnalysisEngine::FindUnmarkedSpike(Span span, int floor,
                                                              const std::vector<std::int32_t>& own) {
  if (span.from >= span.to) return std::nullopt;
  const Spike spike = TallestSpikeIn(span.from, span.to);
  SpikeStretch stretch;
  if (spike.height == 0 || JudgeSpike(spike.first, spike, stretch).lateComplex < floor ||
      !LooksLikeOwnComplexes(static_cast<std::int32_t>(spike.first), own, Likeness::Shape, spike))
    return std::nullopt;
  MarkPmBeat(spike.first);
  return static_cast<std::int32_t>(spike.first);
}

std::optional<std::int32_t> AnalysisEngine::FindMissedQrs(std::int32_t a, std::int32_t b, Span span, int floor,
                                                          const std::vector<std::int32_t>& own) {
  if (span.from >= span.to) return std::nullopt;
  const int w = s_.W();
  const std::uint8_t* e = s_.Ch1SlopeEnergy.data();
  std::int32_t q = span.from;
  for (std::int32_t i = span.from; i < span.to; ++i)
    if (e[i] > e[q]) q = i;
  if (e[q] < floor) return std::nullopt;
  // Its burst (the samples around it at the floor or above, within the span), and the beat placed as
  // the QRS search places it.
  std::int32_t peak = q;
  const auto& x = s_.Channel1;
  for (std::int32_t i = q; i >= span.from && e[i] >= floor; --i)
    if (x[i] > x[peak]) peak = i;
  for (std::int32_t i = q; i < span.to && e[i] >= floor; ++i)
    if (x[i] > x[peak]) peak = i;
  const std::int32_t beat = QrsBeatAt(1, peak);
  if (beat - a < 2 * w || b - beat < 2 * w || !LooksLikeOwnComplexes(beat, own, Likeness::ShapeAndSize)) return std::nullopt;
  s_.MarkStream[beat] = kCodeNn;
  return beat;
}

}  // namespace zeph::ecganalysis
