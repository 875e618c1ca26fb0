/*
 * Three fixed coefficient sets, looked up by number, are loaded into the shared two-section
 * filter, and samples then pass through it one byte at a time, with each output clamped to 0..255.
 * FilterChannel loads a set at unit gain and steps every sample. It leaves the delays as they are,
 * so they carry over from one call to the next until ResetState zeroes them.
 */
#include "ecganalysis/core/AnalysisFilter.h"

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

}  // namespace

void AnalysisFilter::LoadAnalysisFilter(int set, double outputGain) {
  // The loop does not stop at a match, so if two entries had the same number the last one would
  // win; a number not in the table leaves the coefficients as they were.
  for (const auto& s : kSets)
    if (s.number == set) filter_.FilterCoeffs = viewer::CoeffsFromSet(s.coefficients, outputGain);
}

std::uint8_t AnalysisFilter::AnalysisFilterStep(std::uint8_t sample) {
  const double y = filter_.Cascade(sample == 0 ? 1.0 : static_cast<double>(sample));
  // The negated test also sends a NaN output to 0. Values in range are truncated, so 12.9 gives
  // 12.
  if (!(y > 0.0)) return 0;
  if (y >= 255.0) return 255;
  return static_cast<std::uint8_t>(y);
}

void AnalysisFilter::FilterChannel(const std::uint8_t* in, std::uint8_t* out, std::size_t count, int set) {
  LoadAnalysisFilter(set, 1.0);
  for (std::size_t i = 0; i < count; ++i) out[i] = AnalysisFilterStep(in[i]);
}

void AnalysisFilter::ResetState() { filter_.FilterState = viewer::BiquadState{}; }

}  // namespace zeph::ecganalysis
