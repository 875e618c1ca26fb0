#include "ecganalysis/core/AnalysisFilter.h"

namespace zeph::ecganalysis {

namespace {

struct SetCoefficients {
  int set;
  double b0, b1, b2, a1, a2;
};

constexpr SetCoefficients kSets[] = {
    {kSetBaseline, 0.000288143796912, 0.000576287593824, 0.000288143796912, -1.951415189538843, 0.95256776472649},
    {kSetPacemaker, 0.20031153315903813, 0.0, -0.20031153315903813, 0.6309642628640139, 0.5993769336819238},
    {kSetQrs, 0.16591068104035045, 0.0, -0.16591068104035045, -1.6276217208067056, 0.6681786379192993},
};

}  // namespace

void AnalysisFilter::LoadAnalysisFilter(int set, double outputGain) {
  for (const auto& s : kSets) {
    if (s.set != set) continue;
    const BiquadSection section{s.b0, s.b1, s.b2, 1.0, s.a1, s.a2};
    coeffs_.section1 = section;
    coeffs_.section2 = section;
    coeffs_.inputGain = 1.0;
    coeffs_.interStageGain = 1.0;
    coeffs_.outputGain = outputGain;
    return;
  }
}

std::uint8_t AnalysisFilter::AnalysisFilterStep(std::uint8_t sample) {
  const auto& c1 = coeffs_.section1;
  const auto& c2 = coeffs_.section2;
  double x = sample == 0 ? 1.0 : static_cast<double>(sample);
  x = x * coeffs_.inputGain;
  const double w = (x - c1.a1 * state_.w1a - c1.a2 * state_.w2a) * c1.gain;
  const double y1 = c1.b0 * w + c1.b1 * state_.w1a + c1.b2 * state_.w2a;
  state_.w2a = state_.w1a;
  state_.w1a = w;
  const double u = y1 * coeffs_.interStageGain;
  const double v = (u - c2.a1 * state_.w1b - c2.a2 * state_.w2b) * c2.gain;
  const double y2 = c2.b0 * v + c2.b1 * state_.w1b + c2.b2 * state_.w2b;
  state_.w2b = state_.w1b;
  state_.w1b = v;
  const double y = y2 * coeffs_.outputGain;
  if (!(y > 0.0)) return 0;
  if (y >= 255.0) return 255;
  return static_cast<std::uint8_t>(y);
}

void AnalysisFilter::FilterChannel(const std::uint8_t* in, std::uint8_t* out, std::size_t count, int set) {
  LoadAnalysisFilter(set, 1.0);
  for (std::size_t i = 0; i < count; ++i) out[i] = AnalysisFilterStep(in[i]);
}

void AnalysisFilter::ResetState() { state_ = BiquadState{}; }

}  // namespace zeph::ecganalysis
