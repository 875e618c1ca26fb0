#include "recorder/sim/RecorderSimulator.h"

#include <gtest/gtest.h>

using zeph::recorder::sim::syntheticEcg;

// The R peaks of channel 1 in the repeated minute, and the longest and shortest gap between them.
TEST(SyntheticEcg, OneMinuteHoldsTheRateAndItsBeatsAreEvenlySpaced) {
  for (int bpm : {60, 120, 150, 170}) {
    const std::vector<std::uint8_t> ecg = syntheticEcg(bpm);
    ASSERT_EQ(ecg.size(), 2u * 60 * 128);
    std::vector<int> peaks;
    for (int i = 0; i < 60 * 128; ++i) {
      if (ecg[2 * static_cast<std::size_t>(i)] > 180) peaks.push_back(i);
    }
    ASSERT_EQ(static_cast<int>(peaks.size()), bpm) << bpm;
    int shortest = 1 << 30, longest = 0;
    for (std::size_t k = 0; k < peaks.size(); ++k) {
      const int next = k + 1 < peaks.size() ? peaks[k + 1] : peaks[0] + 60 * 128;
      shortest = std::min(shortest, next - peaks[k]);
      longest = std::max(longest, next - peaks[k]);
    }
    EXPECT_LE(longest - shortest, 1) << bpm;
    EXPECT_NEAR(60.0 * 128 / shortest, bpm, bpm * 0.03) << bpm;
  }
}

TEST(SyntheticEcg, TheStSegmentsSinkByTheStepsAsked) {
  for (int bpm : {60, 150}) {
    const std::vector<std::uint8_t> flat = syntheticEcg(bpm), low = syntheticEcg(bpm, 9);
    const std::size_t st = 2 * (20 + 8);  // 8 samples after the first R peak
    EXPECT_EQ(flat[st] - low[st], 9) << bpm;
    EXPECT_EQ(flat[st + 1] - low[st + 1], 6) << bpm;  // channel 2
    EXPECT_EQ(flat[2 * 20], low[2 * 20]) << bpm;      // the R peak keeps its height
  }
}
