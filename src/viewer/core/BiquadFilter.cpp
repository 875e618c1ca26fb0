/*
 * Runs 8-bit channel samples through a cascade of two biquad sections whose coefficients come from
 * a built-in table, and marks beats in a channel image. LoadFilterCoefficients copies a table row
 * into BiquadFilter's coefficients, and FilterSample drives Cascade, which steps each section
 * through runSection and carries the delays in the object's state from call to call. FilterBuffer
 * loads set 1, feeds every sample from offset 100 through FilterSample with the caller's detect
 * flag, and at each DetectHit finds the extreme sample nearby and grades its width with
 * MovingBaseline and deflectionWidth.
 */
#include "viewer/core/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zeph::viewer {

// Each row holds b0, b1, b2, a1, a2 in BiquadSet order; its index is the set number
// LoadFilterCoefficients takes.
const std::array<BiquadSet, FilterSetCount> ViewerFilterSets{{
    {0.000148021986532, 0.000296043973064, 0.000148021986532, -1.96529337262269, 0.965885460568818},
    {0.165910681040351, 0, -0.165910681040351, -1.202689773870091, 0.668178637919299},
    {0.26351761205434, 0, -0.26351761205434, -1.256549157231036, 0.47296477589132},
    {0.307128716864439, 0, -0.307128716864439, -1.280613710724936, 0.385742566271121},
    {0.000288143796912, 0.000576287593824, 0.000288143796912, -1.951415189538843, 0.95256776472649},
    {0.000582076134236, 0.001164152268472, 0.000582076134236, -1.930606427219668, 0.932934731756612},
    {0.001287783724582, 0.002575567449164, 0.001287783724582, -1.895957017835712, 0.90110815273404},
    {0.002251582656847, 0.004503165313693, 0.002251582656847, -1.861361146829083, 0.870367477456469},
    {0.00844269292908, 0.01688538585816, 0.00844269292908, -1.723776172762509, 0.757546944478829},
    {0.200311533159038, 0, -0.200311533159038, -0.161609590239793, 0.599376933681924},
    {0.128926239686387, -0.257852479372774, 0.128926239686387, 0.759843078831094, 0.275548037576643},
    {0.044279708659141, 0.088559417318282, 0.044279708659141, -1.322887357495264, 0.500006192131829},
    {0.08782128175913716, 0.17564256351827431, 0.08782128175913716, -1.004772209703067, 0.3560573367396153},
    {0.1399392868668516, 0.2798785737337032, 0.1399392868668516, -0.6997380282733656, 0.2594951757407721},
}};

BiquadCoeffs CoeffsFromSet(const BiquadSet& set, double outputGain) {
  const BiquadSection section{set.b0, set.b1, set.b2, 1.0, set.a1, set.a2};
  // Both sections get the same coefficients, so a run applies the set twice in series.
  return BiquadCoeffs{section, section, 1.0, 1.0, outputGain};
}

bool BiquadFilter::LoadFilterCoefficients(int set, float outputGain) {
  if (set < 0 || set >= FilterSetCount) return false;
  FilterCoeffs = CoeffsFromSet(ViewerFilterSets[static_cast<std::size_t>(set)], outputGain);
  return true;
}

namespace {

// Direct form II step: the new intermediate value w takes the feedback from the two delays, the
// output combines w with the same delays, and the delays then shift so w becomes w1.
double runSection(const BiquadSection& c, BiquadDelays& d, double u, double outGain) {
  const double w = (u - c.a1 * d.w1 - c.a2 * d.w2) * c.gain;
  const double y = (c.b0 * w + c.b1 * d.w1 + c.b2 * d.w2) * outGain;
  d.w2 = d.w1;
  d.w1 = w;
  return y;
}

}  // namespace

double BiquadFilter::Cascade(double x) {
  // The input gain scales the raw sample before section 1, and the inter-stage gain is applied as
  // section 1's output gain.
  const double y1 =
      runSection(FilterCoeffs.section1, FilterState.section1, x * FilterCoeffs.inputGain, FilterCoeffs.interStageGain);
  return runSection(FilterCoeffs.section2, FilterState.section2, y1, FilterCoeffs.outputGain);
}

std::int32_t BiquadFilter::FilterSample(std::uint8_t x, std::uint8_t detect) {
  const double y = Cascade(x);
  // The output is truncated toward zero and clamped to the int32 range before the cast, so a huge
  // value cannot overflow the conversion.
  if (detect == 0) return static_cast<std::int32_t>(std::clamp(std::trunc(y), -2147483648.0, 2147483647.0));
  const int level = y < 0 ? 0 : static_cast<int>(std::min(std::trunc(y), 255.0));
  const bool hit = level >= DetectLevel;
  if (hit) Detection.active = true;
  if (Detection.active) {
    // Trace: a hit sets active and counter 1, which reports DetectHit; later samples raise the
    // counter to 26, where it exceeds DetectRefractory and the state resets to 0, so only a hit
    // after that reports again.
    ++Detection.counter;
    if (Detection.counter > DetectRefractory) Detection = DetectionState{};
  }
  return hit && Detection.counter == 1 ? DetectHit : 0;
}

namespace {

// Half-width of the moving average the width walks of the marking pass compare with: one second at
// 128 samples per second on either side.
constexpr std::ptrdiff_t BaselineHalfWidth = 64;

class MovingBaseline {
 public:
  explicit MovingBaseline(std::span<const std::uint8_t> image) : prefix_(image.size() + 1, 0) {
    // Prefix sums: prefix_[i] is the sum of the first i samples, so any window's sum costs two
    // lookups.
    for (std::size_t i = 0; i < image.size(); ++i) prefix_[i + 1] = prefix_[i] + image[i];
  }
  // Sample value compared with the mean around `at`, without rounding: sign of value - mean.
  int compare(std::ptrdiff_t at, int value) const {
    const auto n = static_cast<std::ptrdiff_t>(prefix_.size()) - 1;
    const std::ptrdiff_t from = std::max<std::ptrdiff_t>(0, at - BaselineHalfWidth);
    // The window is clipped at both ends; for at = 10 it runs from 0 to 74, 75 samples instead of
    // 129.
    const std::ptrdiff_t to = std::min<std::ptrdiff_t>(n, at + BaselineHalfWidth + 1);
    const std::int64_t sum = prefix_[static_cast<std::size_t>(to)] - prefix_[static_cast<std::size_t>(from)];
    // Scaling the value by the sample count instead of dividing the sum compares with the exact
    // mean, with no rounding.
    const std::int64_t scaled = static_cast<std::int64_t>(value) * (to - from);
    return scaled > sum ? 1 : (scaled < sum ? -1 : 0);
  }

 private:
  std::vector<std::int64_t> prefix_;
};

// Width of the deflection with its extreme at m: steps beyond the baseline, then further down the
// flanks, on both sides. `sign` is +1 for an upward deflection and -1 for a downward one.
int deflectionWidth(std::span<const std::uint8_t> image, const MovingBaseline& baseline, std::ptrdiff_t m,
                    int sign) {
  const auto n = static_cast<std::ptrdiff_t>(image.size());
  auto beyond = [sign](int a, int b) { return sign * (a - b) > 0; };
  int width = 0;
  for (const int dir : {-1, 1}) {
    std::ptrdiff_t k = m + dir;
    // First phase on each side: walk while the sample lies on the deflection's side of the local
    // mean.
    while (k >= 0 && k < n && sign * baseline.compare(k, image[static_cast<std::size_t>(k)]) > 0) {
      ++width;
      k += dir;
    }
    // Second phase: keep walking while each sample is still beyond its next neighbour, so the
    // count also covers the flank down to a turning point; m itself is not counted.
    while (k >= 0 && k < n && k + dir >= 0 && k + dir < n &&
           beyond(image[static_cast<std::size_t>(k)], image[static_cast<std::size_t>(k + dir)])) {
      ++width;
      k += dir;
    }
  }
  return width;
}

}  // namespace

void FilterBuffer(BiquadFilter& filter, std::span<const std::uint8_t> image, std::uint8_t detect,
                  std::span<std::uint8_t> eventMarks, std::span<std::uint8_t> savedEventMarks) {
  constexpr std::size_t FirstOffset = 100;
  constexpr std::ptrdiff_t SearchBefore = 35, SearchAfter = 4;
  constexpr int WideBeatWidth = 15;
  // The set is loaded even when the image is too short to filter, so the shared filter ends on set
  // 1 in both cases.
  filter.LoadFilterCoefficients(1, 2.0f);
  if (image.size() <= FirstOffset) return;
  const char letter = static_cast<char>(image[0]);
  const bool upward = letter == 'E';
  // An image of any other letter selects savedEventMarks, but marking stays off unless the letter
  // is 'E' or 'C'.
  std::span<std::uint8_t> marks = upward ? eventMarks : savedEventMarks;
  const bool marking = (letter == 'E' || letter == 'C') && !marks.empty();
  // Without marking, the baseline is built over an empty span, which skips the prefix sums; it is
  // never consulted then.
  const MovingBaseline baseline(marking ? image : std::span<const std::uint8_t>{});
  const auto n = static_cast<std::ptrdiff_t>(image.size());
  for (std::ptrdiff_t i = FirstOffset; i < n; ++i) {
    // Filtering runs over every sample even when nothing is marked, so the shared filter and
    // detection state always advance over the whole image.
    const std::int32_t r = filter.FilterSample(image[static_cast<std::size_t>(i)], detect);
    if (r != DetectHit || !marking) continue;
    const std::ptrdiff_t last = std::min(i + SearchAfter, n - 1);
    // The search spans 35 samples before the hit to 4 after it, cut at the image end; i starts at
    // 100, so m never goes negative. Strict comparison keeps the earliest of equal extremes.
    std::ptrdiff_t m = i - SearchBefore;
    for (std::ptrdiff_t k = m + 1; k <= last; ++k) {
      const int a = image[static_cast<std::size_t>(k)], best = image[static_cast<std::size_t>(m)];
      if (upward ? a > best : a < best) m = k;
    }
    if (static_cast<std::size_t>(m) >= marks.size()) continue;
    const int width = deflectionWidth(image, baseline, m, upward ? 1 : -1);
    marks[static_cast<std::size_t>(m)] = width >= WideBeatWidth ? 2 : 1;
  }
}

}  // namespace zeph::viewer
