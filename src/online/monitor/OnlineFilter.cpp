/*
 * Runs each ECG1 byte through two cascaded second-order sections, then scales, truncates and
 * clamps the result back to a byte. InitOnlineFilter has to run before RunOnlineFilter: the
 * default sections have all-zero numerators, so without it every output is 0.
 */
#include "online/monitor/OnlineFilter.h"

#include <algorithm>
#include <cmath>

namespace zeph::online {

namespace {

constexpr OnlineFilterSection kSection{0.800523108193557, -1.600062215175773, 0.800523108193557,
                                       1.0,               -1.600062215175774, 0.601046216387115};

}  // namespace

void OnlineFilter::InitOnlineFilter() {
  OnLineFilterCoeffs.sections = {kSection, kSection};
  OnLineFilterCoeffs.inputGain = 1.0;
  OnLineFilterCoeffs.interStageGain = 1.0;
  OnLineFilterCoeffs.outputGain = 1.5;
  OnLineFilterState.delays = {{{115690.682821836, 115669.4374641166}, {115726.320726329, 115724.913164959}}};
}

std::uint8_t OnlineFilter::RunOnlineFilter(std::uint8_t ecg1) {
  double x = ecg1 * OnLineFilterCoeffs.inputGain;
  for (std::size_t s = 0; s < 2; ++s) {
    const OnlineFilterSection& c = OnLineFilterCoeffs.sections[s];
    auto& d = OnLineFilterState.delays[s];
    // Direct form II: w takes the input minus the feedback from the section's own past w values,
    // scaled by gain, and y is then built from w and the same two delays.
    const double w = (x - c.a1 * d[0] - c.a2 * d[1]) * c.gain;
    const double y = c.b0 * w + c.b1 * d[0] + c.b2 * d[1];
    // The delays shift only after y has used the old values, so w[n-2] drops out and the new w
    // becomes w[n-1].
    d[1] = d[0];
    d[0] = w;
    // Only the first section's output is scaled by interStageGain, and the second section's output
    // goes on to outputGain.
    x = s == 0 ? y * OnLineFilterCoeffs.interStageGain : y;
  }
  const double out = std::trunc(x * OnLineFilterCoeffs.outputGain);
  // NaN or infinity becomes 0, and clamping before the cast keeps the conversion in range: 300.7
  // truncates to 300 and is then held at 255.
  FilteredEcg = static_cast<std::uint8_t>(std::isfinite(out) ? std::clamp(out, 0.0, 255.0) : 0.0);
  return FilteredEcg;
}

}  // namespace zeph::online
