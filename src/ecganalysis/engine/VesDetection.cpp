// VES detection: measures of the sinus templates, six-criterion scoring of every beat against them,
// and the final match of the candidates against their own dominant VES template.
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/AtOnce.h"
#include "ecganalysis/engine/ByteScan.h"
#include "ecganalysis/engine/RhythmPasses.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace zeph::ecganalysis {

namespace {

constexpr int kAlignFirst = 60;  // only lags 60..100 move when a slope profile is aligned
constexpr int kAlignLast = 100;
constexpr int kBandFirst = 60;   // lags compared with the tolerance bands: 60..99
constexpr int kBandLast = 99;
constexpr int kBaselineLag = 90;
constexpr std::int32_t kMinimumSupport = 5;

enum VesFlag : unsigned {
  kFlagShape = 0x01,
  kFlagAmplitude = 0x02,
  kFlagWide = 0x04,
  kFlagSlow = 0x08,
  kFlagPremature = 0x10,
  kFlagPolarity = 0x20,
};

// Lags 60..100 of a slope profile, the only ones that are aligned and compared with the bands.
using AlignedLags = std::array<std::int64_t, kAlignLast - kAlignFirst + 1>;

// Moves the lags by `shift` (right when positive), repeating the edge lag.
void AlignProfile(AlignedLags& p, int shift) {
  if (shift == 0) return;
  AlignedLags moved;
  for (int j = 0; j < static_cast<int>(p.size()); ++j) {
    const int from = shift > 0 ? std::max(j - shift, 0) : std::min(j - shift, static_cast<int>(p.size()) - 1);
    moved[j] = p[from];
  }
  p = moved;
}

void MeasureTemplate(const Template& original, TemplateMeasures& m) {
  std::array<int, kAmplitudes> histogram{};
  for (auto v : original) ++histogram[v];
  const int base = static_cast<int>(std::max_element(histogram.begin(), histogram.end()) - histogram.begin());
  const int maxValue = *std::max_element(original.begin(), original.end());
  const int minValue = *std::min_element(original.begin(), original.end());
  m.Range = static_cast<std::uint8_t>(maxValue - minValue);

  Template t = original;
  int level;
  if (maxValue - base > base - minValue) {
    level = base + (maxValue - base) * 15 / 100;
  } else {
    for (auto& v : t) v = static_cast<std::uint8_t>(255 - v);
    level = (255 - base) + (base - minValue) * 15 / 100;
  }
  int width = 0;
  for (int lag = 70; lag <= 89; ++lag)
    if (t[lag] >= level) ++width;
  m.Width = static_cast<std::uint8_t>(width);

  int sum = 0;
  int k = kTemplateCentre;
  while (k > 0 && t[k] == 255) --k;
  for (int step = 0; step < 3 && k > 0; ++step, --k) sum += std::abs(t[k] - t[k - 1]);
  k = kTemplateCentre;
  while (k < kTemplateLags - 1 && t[k] == 255) ++k;
  for (int step = 0; step < 3 && k < kTemplateLags - 1; ++step, ++k) sum += std::abs(t[k] - t[k + 1]);
  m.Sharpness = static_cast<std::uint8_t>(sum / 6);
}

}  // namespace

bool IsVesCandidate(unsigned flags, int width, int templateWidth) {
  const int count = std::popcount(flags & 0x3Fu);
  return count >= 5 || (count == 4 && width > 2 * templateWidth && !(flags & kFlagShape));
}

void AnalysisEngine::FindVesCandidates() {
  if (!s_.RecordLoaded) return;
  // Channel 2's template is moved so that its minimum lies at the beat sample.
  auto& t2 = s_.SinusTemplate2;
  const int minLag = static_cast<int>(std::min_element(t2.begin(), t2.begin() + kSlopeLags) - t2.begin());
  for (int shift = kTemplateCentre - minLag; shift > 0; --shift)
    for (int i = kSlopeLags - 1; i >= 0; --i) t2[i + 1] = t2[i];
  for (int shift = kTemplateCentre - minLag; shift < 0; ++shift)
    for (int i = 0; i < kSlopeLags; ++i) t2[i] = t2[i + 1];

  for (int c = 0; c < 2; ++c) {
    const Template& t = c == 0 ? s_.SinusTemplate1 : s_.SinusTemplate2;
    auto& m = s_.Measures[c];
    m.SlopePeak = 0;
    for (int i = 0; i < kSlopeLags; ++i) {
      m.Slope[i] = c == 0 ? t[i + 4] - t[i] : t[i] - t[i + 4];
      m.SlopePeak = std::max(m.SlopePeak, static_cast<std::uint32_t>(m.Slope[i] * m.Slope[i]));
    }
    m.BandMargin = m.SlopePeak * 70 / 100;
    for (int i = 0; i < kSlopeLags; ++i) {
      const auto squared = static_cast<std::uint32_t>(m.Slope[i] * m.Slope[i]);
      m.BandLow[i] = squared + m.BandMargin;
      m.BandHigh[i] = squared + 3 * m.BandMargin;
    }
    MeasureTemplate(t, m);
  }
}

namespace {

// A sinus beat scored against its channel's template, but for prematurity: that depends on the beat
// scored before it, so it is judged once the beats are put in order.
struct BeatScore {
  std::int32_t r;
  bool scored;        // false: too near the start or no slope of the template's sign; it does not count
  unsigned flags;     // every flag but kFlagPremature
  int width;
  std::int64_t next;  // samples to the next normal beat
};

// The sinus beats of the channel in [from, to), each scored on its own.
std::vector<BeatScore> ScoreBeats(const AnalysisEngineState& st, int channel, std::int32_t from, std::int32_t to) {
  std::vector<BeatScore> beats;
  const bool ch1 = channel == 1;
  const auto& x = st.ChannelSamples(channel);
  const auto& baseline = ch1 ? st.Ch1Baseline : st.Ch2Baseline;
  const auto& m = st.Measures[ch1 ? 0 : 1];
  const std::uint8_t* marks = st.MarkStream.data();
  const std::int32_t n = st.N;
  const int w = st.W();
  const auto baselineAt = [&](std::int64_t i) { return static_cast<int>(baseline[std::min<std::int64_t>(i, n - 1)]); };
  const int peakLag = static_cast<int>(std::max_element(m.BandHigh.begin(), m.BandHigh.end()) - m.BandHigh.begin());
  // Channel 1 compares the rising slope x[k + 4] - x[k] with the template's, channel 2 the falling one.
  std::array<std::int32_t, kSlopeLags> templateSlope;
  for (int k = 0; k < kSlopeLags; ++k) templateSlope[k] = ch1 ? m.Slope[k] : -m.Slope[k];

  const auto isSinusBeat = [](Bytes16 v) { return (v == Splat(kCodeNn)) | (v == Splat(kCodeSves)); };
  const auto isNn = [](Bytes16 v) { return v == Splat(kCodeNn); };
  for (std::int32_t r = from; r < to; ++r) {
    r = static_cast<std::int32_t>(NextHit(marks, r, to, isSinusBeat));
    if (r >= to) break;
    BeatScore& beat = beats.emplace_back(BeatScore{r, false, 0, 0, 0});
    std::int32_t s = r;
    if (!ch1) {
      int lowest = 255;
      for (std::int32_t k = r - 10; k < r + 10; ++k)
        if (x[k] < lowest) lowest = x[k], s = k;
    }
    if (s <= kTemplateLags) continue;

    // Slope profile against the template's (products fit 32 bits), up to the record's end.
    std::array<std::int32_t, kSlopeLags> p;
    const std::int32_t a = s - kTemplateCentre;
    const int lags = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{n} - 4 - a, 0, kSlopeLags));
    std::int32_t maxP = 0;
    for (int k = 0; k < lags; ++k) {
      p[k] = (x[a + k + 4] - x[a + k]) * templateSlope[k];
      maxP = std::max(maxP, p[k]);
    }
    if (maxP == 0) continue;
    beat.scored = true;
    std::fill(p.begin() + lags, p.end(), 0);
    const int maxLag = static_cast<int>(std::find(p.begin(), p.end(), maxP) - p.begin());
    // Scaled so that a beat of the template's shape lies midway between the bands.
    const double scale = static_cast<double>(m.SlopePeak) / static_cast<double>(maxP);
    AlignedLags scaled;
    for (int k = kAlignFirst; k <= kAlignLast; ++k)
      scaled[k - kAlignFirst] = static_cast<std::int64_t>(p[k] * scale + 2.0 * m.BandMargin);

    int highest = 0, lowest = 255;
    for (std::int32_t k = r - w; k < r + w; ++k) highest = std::max<int>(highest, x[k]), lowest = std::min<int>(lowest, x[k]);
    const int amplitude = highest - lowest;
    if (amplitude > m.Range * 120 / 100 || amplitude < m.Range * 20 / 100) beat.flags |= kFlagAmplitude;

    const int base = baselineAt(static_cast<std::int64_t>(r) + kBaselineLag);
    const int up = std::abs(highest - base), down = std::abs(lowest - base);
    if (ch1 ? up < down : up > down) beat.flags |= kFlagPolarity;

    AlignProfile(scaled, peakLag - maxLag);
    for (int j = kBandFirst; j <= kBandLast; ++j) {
      // Unsigned comparison: a negative product is far above every band.
      const std::int64_t v = scaled[j - kAlignFirst];
      if (v < 0 || v > m.BandHigh[j] || v < m.BandLow[j]) {
        beat.flags |= kFlagShape;
        break;
      }
    }

    // Width and mean slope against the moving baseline.
    const auto b = [&](std::int64_t j) { return baselineAt(r + kBaselineLag + j); };
    const bool above = b(0) < x[r];
    const auto outside = [&](int value, std::int64_t j) { return above ? b(j) < value : b(j) > value; };
    std::int64_t f = 0;
    while (r + f + kBaselineLag < n && outside(x[r + f], f)) ++f;
    std::int64_t g = 0;
    int stepSum = 0;
    while (g <= kBaselineLag && r + g + kBaselineLag < n && outside(x[r - g], g)) {
      stepSum += std::abs(x[r + g] - x[r + g + 1]);
      ++g;
    }
    const int meanSlope = g == 0 ? 255 : static_cast<int>(stepSum / g);
    beat.width = static_cast<int>(std::min<std::int64_t>(f + g, 255));
    if (beat.width > m.Width) beat.flags |= kFlagWide;
    if (m.Sharpness * 90 / 100 > meanSlope) beat.flags |= kFlagSlow;
    beat.next = NextHit(marks, std::int64_t{r} + 1, n, isNn) - r;
  }
  return beats;
}

}  // namespace

VesScoring AnalysisEngine::ScoreChannel(int channel, int pieces) const {
  // The beats are scored in stretches of the record at once, then judged in order.
  const std::int32_t from = kTemplateLags, to = s_.N - s_.W();
  std::vector<std::vector<BeatScore>> stretches(static_cast<std::size_t>(std::max(pieces, 1)));
  const auto bound = [&](std::size_t i) {
    return to <= from ? from : static_cast<std::int32_t>(from + std::int64_t{to - from} * i / stretches.size());
  };
  ForEachAtOnce(static_cast<int>(stretches.size()),
                [&](int i) { stretches[i] = ScoreBeats(s_, channel, bound(i), bound(i + 1)); });

  VesScoring scoring;
  const std::uint8_t templateWidth = s_.Measures[channel == 1 ? 0 : 1].Width;
  std::int32_t replaced = -1;  // channel 2 marks the sample after a candidate: a beat there is gone
  for (const auto& stretch : stretches) {
    for (const BeatScore& beat : stretch) {
      if (beat.r == replaced || !beat.scored) continue;
      unsigned flags = beat.flags;
      const std::int64_t previous = beat.r - scoring.lastScored;
      if ((beat.next + previous) * 43 / 100 > previous) flags |= kFlagPremature;
      scoring.lastScored = beat.r;
      if (!IsVesCandidate(flags, beat.width, templateWidth)) continue;
      scoring.candidates.push_back(beat.r);
      if (channel == 2) replaced = beat.r + 1;
    }
  }
  return scoring;
}

void AnalysisEngine::MarkCandidates(int channel, const VesScoring& scoring) {
  for (const std::int32_t r : scoring.candidates) {
    if (channel == 1) {
      s_.MarkStream[r - 1] = kCandidateCh1;
      ++s_.Channel1CandidateCount;
    } else {
      s_.MarkStream[r + 1] = kCandidateCh2;
    }
  }
  s_.LastCandidate = scoring.lastScored;
}

void AnalysisEngine::ScoreVesCandidates(int channel) {
  if (!s_.RecordLoaded) return;
  MarkCandidates(channel, ScoreChannel(channel, 1));
}

void AnalysisEngine::ScoreVesCandidatesOfBothChannels(int piecesEach) {
  if (!s_.RecordLoaded) return;
  VesScoring ch1, ch2;
  SideBySide([&] { ch2 = ScoreChannel(2, piecesEach); }, [&] { ch1 = ScoreChannel(1, piecesEach); });
  // Channel 2 was scored on the marks before channel 1's candidates were marked. It saw what it would
  // have seen after them unless a candidate mark took the place of a beat code: then it is scored again.
  const auto hidesABeat = [&](std::int32_t r) {
    const std::uint8_t m = s_.MarkStream[r - 1];
    return m == kCodeNn || m == kCodeSves;
  };
  const bool again = std::any_of(ch1.candidates.begin(), ch1.candidates.end(), hidesABeat);
  MarkCandidates(1, ch1);
  MarkCandidates(2, again ? ScoreChannel(2, piecesEach) : ch2);
}

void AnalysisEngine::MatchVesTemplate(int channel) {
  if (!s_.RecordLoaded) return;
  if (s_.VesSupport1 < kMinimumSupport && s_.VesSupport2 < kMinimumSupport) return;
  const bool ch1 = channel == 1;
  const Template& v = ch1 ? (s_.VesSupport1 >= kMinimumSupport ? s_.VesTemplate1 : s_.VesTemplate2)
                          : (s_.VesSupport2 >= kMinimumSupport ? s_.VesTemplate2 : s_.VesTemplate1);
  const std::uint8_t code = ch1 ? kCandidateCh1 : kCandidateCh2;
  const auto& x = s_.ChannelSamples(channel);
  const std::int32_t n = s_.N;

  std::array<int, kTemplateLags> smooth{};
  for (int i = 0; i < 155; ++i) smooth[i] = (v[i] + v[i + 1] + v[i + 2] + v[i + 3] + v[i + 4]) / 5;
  for (int i = 155; i < kTemplateLags; ++i) smooth[i] = smooth[154];
  std::array<std::uint32_t, kSlopeLags> energy{};
  std::uint32_t maxE = 0;
  int peakLag = 0;
  for (int i = 0; i < kSlopeLags; ++i) {
    const int d = smooth[i + 4] - smooth[i];
    energy[i] = static_cast<std::uint32_t>(d * d);
    if (energy[i] >= maxE) maxE = energy[i], peakLag = i;
  }
  const std::uint32_t margin = maxE * 60 / 100;

  const auto isCandidate = [code](Bytes16 v) { return v == code; };
  const std::int32_t last = n - s_.W();
  for (std::int32_t p = kTemplateLags; p < last; ++p) {
    p = static_cast<std::int32_t>(NextHit(s_.MarkStream.data(), p, last, isCandidate));
    if (p >= last) break;
    std::array<std::int64_t, kSlopeLags> c{};
    std::int64_t maxC = 0;
    int candLag = 0;
    const std::int32_t a = p - kTemplateCentre;
    for (int k = 0; k < kSlopeLags && a + k + 4 < n; ++k) {
      const int d = x[a + k + 4] - x[a + k];
      c[k] = d * d;
      if (c[k] >= maxC) maxC = c[k], candLag = k;
    }
    AlignedLags aligned;
    std::copy(c.begin() + kAlignFirst, c.begin() + kAlignLast + 1, aligned.begin());
    AlignProfile(aligned, peakLag - candLag);
    if (maxC == 0) continue;
    const double scale = static_cast<double>(maxE) / static_cast<double>(maxC);
    bool fits = true;
    for (int j = kBandFirst; j <= kBandLast && fits; ++j) {
      const auto scaled = static_cast<std::int64_t>(aligned[j - kAlignFirst] * scale + 2.0 * margin);
      fits = energy[j] + margin <= scaled && scaled <= energy[j] + 3 * margin;
    }
    if (fits) s_.MarkStream[p] = kCodeVes;
  }
}

void AnalysisEngine::MarkVes() {
  if (!s_.RecordLoaded) return;
  s_.ClearRow(kRowVes);
  Step(status::kVes1);
  MatchVesTemplate(1);
  Step(status::kVes2);
  MatchVesTemplate(2);
  const int w = s_.W();
  auto& marks = s_.MarkStream;
  const auto isVes = [](Bytes16 v) { return v == Splat(kCodeVes); };
  for (std::int32_t i = 0; i < s_.N; ++i) {
    i = static_cast<std::int32_t>(NextHit(marks.data(), i, s_.N, isVes));
    if (i >= s_.N) break;
    std::fill(marks.begin() + std::max(0, i - w), marks.begin() + std::min(s_.N, i + w), kFillVes);
    marks[i] = kCodeVes;
  }
  DetectVesSeries(s_);
}

}  // namespace zeph::ecganalysis
