#pragma once
// The on-line filter of ECG1: two equal second-order sections in direct form II with a deep notch near
// 0.7 Hz at 128 samples per second, unity gain elsewhere and an output gain of 1.5. Its delays start
// as those of a steady input of about 114, so a run starts without a transient.
#include <array>
#include <cstdint>

namespace zeph::online {

struct OnlineFilterSection {
  double b0 = 0, b1 = 0, b2 = 0, gain = 1, a1 = 0, a2 = 0;
};

struct OnlineFilterCoeffs {
  std::array<OnlineFilterSection, 2> sections{};
  double inputGain = 1, interStageGain = 1, outputGain = 1;
};

struct OnlineFilterState {
  std::array<std::array<double, 2>, 2> delays{};  // per section w[n-1], w[n-2]
};

struct OnlineFilter {
  OnlineFilterCoeffs OnLineFilterCoeffs;
  OnlineFilterState OnLineFilterState;
  std::uint8_t FilteredEcg = 0;

  // Loads the coefficients and preloads the delays.
  void InitOnlineFilter();
  // Filters one ECG1 sample into FilteredEcg. The output is held to 0..255: a tall R wave stays the
  // top of the band instead of wrapping round to its bottom.
  std::uint8_t RunOnlineFilter(std::uint8_t ecg1);
};

}  // namespace zeph::online
