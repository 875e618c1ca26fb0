// The converter's resampling from 360 to 128 samples per second keeps the ECG band and removes what
// would fold back into it from the recorder's Nyquist rate (64 Hz) on.
#include "mitbih/RecorderConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zeph::mitbih {
namespace {

// Peak amplitude, away from the edges, of a unit sine of `hz` resampled from 360 to 128 per second.
double ResampledAmplitude(double hz) {
  std::vector<double> sine(36000);
  for (std::size_t i = 0; i < sine.size(); ++i) sine[i] = std::sin(2 * std::numbers::pi * hz * i / 360.0);
  const auto out = resamplePolyphase(sine, 16, 45);
  double peak = 0;
  for (std::size_t m = 200; m + 200 < out.size(); ++m) peak = std::max(peak, std::fabs(out[m]));
  return peak;
}

TEST(ConverterFilter, PassesTheEcgBandAndStopsFromTheRecordersNyquistRateOn) {
  struct Case {
    double hz, atLeast, atMost;
  };
  const Case cases[] = {
      {5, 0.999, 1.001},   {25, 0.999, 1.001},  {40, 0.98, 1.001},  // the ECG band
      {48, 0.45, 0.55},                                              // half gain
      {64, 0, 1e-3},       {66, 0, 1e-3},       {80, 0, 1e-3},      {120, 0, 1e-3}, {179, 0, 1e-3},  // 60 dB down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hz);
    const double amplitude = ResampledAmplitude(c.hz);
    EXPECT_GE(amplitude, c.atLeast);
    EXPECT_LE(amplitude, c.atMost);
  }
}

}  // namespace
}  // namespace zeph::mitbih
