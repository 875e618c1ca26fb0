#include "eventreview/core/RPeakPass.h"

#include "eventreview/core/EventCodes.h"
#include "eventreview/core/SlidingExtremes.h"
#include "recorder/formats/ChannelHeader.h"

#include <algorithm>

namespace zeph::eventreview {

namespace {

constexpr int kProgressBeats = 500;
constexpr int kHistogramBands = 40;
constexpr int kDeviationSpan = 300;

void UpdateExtremes(RPeakState& s, std::int32_t h) {
  s.HrMax = std::max(s.HrMax, h);
  s.MaxHeartRate = std::max(s.MaxHeartRate, h);
  s.MaxPulseRate = std::max(s.MaxPulseRate, h);
  s.HrMin = std::min(s.HrMin, h);
  s.MinHeartRate = std::min(s.MinHeartRate, h);
  s.MinPulseRate = std::min(s.MinPulseRate, h);
}

// Step 6: the scan for R peaks; marks the map and fills RrSeries and TrendSeries. Returns the number of
// beats.
std::size_t FindPeaks(RPeakState& s, std::span<const std::uint8_t> image, std::int64_t w, const RPeakHooks& hooks) {
  const std::int64_t count = static_cast<std::int64_t>(image.size());
  std::size_t k = 0;
  if (w < 1) return k;  // no window to compare
  SlidingExtremes first(image), second(image);
  std::int64_t previous = 0;
  for (std::int64_t g = 6; g < count - 2 * w; ++g) {
    first.moveTo(g, g + w);
    second.moveTo(g + w, g + 2 * w - 1);
    const std::int64_t p = g + w;
    const std::uint8_t max1 = first.max(), max2 = second.max();
    if (max1 != max2 || image[static_cast<std::size_t>(p)] != max1) continue;
    if (max1 - first.min() <= 20 && max2 - second.min() <= 20) continue;
    s.EventMarks[static_cast<std::size_t>(p)] = kNn;
    g += 2 * w;
    if (s.ProgressTick == kProgressBeats) {
      if (hooks.progressStep) hooks.progressStep();
      s.ProgressTick = 0;
    }
    ++s.ProgressTick;
    const std::int32_t rr = std::max<std::int32_t>(static_cast<std::int32_t>(p - previous), 1);
    previous = p;
    if (k >= s.RrSeries.size()) continue;  // cannot happen: beats lie at least 3 samples apart
    s.RrSeries[k] = rr;
    const float h = 60000.0f / (static_cast<float>(rr) * s.MsPerSample);
    s.TrendSeries[k] = h;
    // The first beat's "RR" is its distance from the image's start, no interval: no heart rate of it.
    if (k > 0) UpdateExtremes(s, static_cast<std::int32_t>(h));
    ++k;
  }
  return k;
}

// Steps 7 to 9: the RR histogram in bands of 50 ms below 2000 ms, as bar heights; from the second beat,
// the first one's entry being its distance from the image's start.
void FillHistogram(RPeakState& s, std::int32_t cell) {
  std::array<std::int64_t, 100> counts{};
  for (std::size_t k = 1; k < s.RrSeries.size(); ++k) {
    const std::int32_t rr = s.RrSeries[k];
    if (rr == 0) break;
    const double v = static_cast<double>(static_cast<float>(rr) * s.MsPerSample);
    if (v * 0.05 > 0 && v * 0.05 < 100) ++counts[static_cast<std::size_t>(v * 0.02)];
  }
  for (int band = 0; band < kHistogramBands; ++band)
    if (counts[band] != 0) s.HistogramBars[band] = HistogramBarHeight(counts[band], cell);
}

// Step 10: each beat's heart rate against the mean of the 300 beats up to it, in percent.
void FillDeviationIndex(RPeakState& s, std::size_t beats) {
  s.HrDevMin = 200;
  s.HrDevMax = 0;
  s.HrDevIndex.assign(beats, 0);
  for (std::size_t i = kFirstDeviationBeat; i < beats; ++i) {
    std::int32_t sum = 0;
    for (std::size_t j = 0; j < kDeviationSpan; ++j) sum = static_cast<std::int32_t>(static_cast<float>(sum) + s.TrendSeries[i - j]);
    const std::int32_t m = sum / kDeviationSpan;
    if (m == 0) continue;  // rates below 1 bpm: no index, the entry stays 0
    const std::int32_t index = static_cast<std::int32_t>(s.TrendSeries[i] / static_cast<float>(m) * 100.0f);
    s.HrDevIndex[i - kFirstDeviationBeat] = index;
    s.HrDevMin = std::min(s.HrDevMin, index);
    s.HrDevMax = std::max(s.HrDevMax, index);
  }
}

}  // namespace

std::optional<int> RPeakRate(std::span<const std::uint8_t> image, std::optional<float> resampledLetterRate) {
  namespace ch = recorder::channel_header;
  if (image.size() <= ch::kRateCode || (image[ch::kLetter] != 'E' && image[ch::kLetter] != 'C')) return std::nullopt;
  const float rate = resampledLetterRate && *resampledLetterRate >= 1.0f
                         ? *resampledLetterRate
                         : static_cast<float>(recorder::channelSampleRate(image[ch::kRateCode]));
  const int r = static_cast<int>(rate);
  if (r < 1) return std::nullopt;
  return r;
}

std::int32_t HistogramBarHeight(std::int64_t n, std::int32_t u) {
  struct Step {
    std::int64_t upTo, from, span;
  };
  static constexpr Step steps[] = {{10, 0, 10},       {50, 10, 40},        {100, 50, 50},       {500, 100, 400},
                                   {1000, 500, 500}, {5000, 1000, 4000}, {10000, 5000, 5000}};
  if (n <= 0) return 0;
  std::int64_t cells = 0;
  for (const Step& step : steps) {
    if (n <= step.upTo) return static_cast<std::int32_t>((n - step.from) * u / step.span + cells * u);
    ++cells;
  }
  return 7 * u;
}

bool ComputeRrSeries(RPeakState& s, std::span<const std::uint8_t> image, std::optional<float> resampledLetterRate,
                     std::int32_t diagramCell, const RPeakHooks& hooks) {
  const std::optional<int> r = RPeakRate(image, resampledLetterRate);
  if (!r) return false;
  DelineateBeats(s.Delineation, image);
  s.HistogramBars.fill(0);
  s.HrMin = 220;
  s.HrMax = 0;
  s.MinPulseRate = 300;
  s.MaxPulseRate = 0;
  s.MsPerSample = 1000.0f / static_cast<float>(*r);
  s.ProgressTick = 0;
  const std::size_t count = image.size();
  s.EventMarks.assign(count, 0);
  s.RrSeries.assign(count / 2, 0);
  s.TrendSeries.assign(count / 2, 0.0f);
  const std::size_t beats = FindPeaks(s, image, static_cast<std::int64_t>(*r * 0.25), hooks);
  // The kept copy starts as the pass left the map, so discarding edits before any keep brings the
  // detected beats back instead of an empty map.
  s.SavedEventMarks = s.EventMarks;
  FillHistogram(s, diagramCell);
  s.RecordDurationMs = static_cast<float>(count) * s.MsPerSample;
  FillDeviationIndex(s, beats);
  return true;
}

}  // namespace zeph::eventreview
