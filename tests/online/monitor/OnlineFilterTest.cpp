// The on-line ECG1 filter.
#include "online/monitor/OnlineFilter.h"

#include <gtest/gtest.h>

#include <vector>

using zeph::online::OnlineFilter;

namespace {

std::uint8_t settle(OnlineFilter& filter, std::uint8_t input, int samples = 20000) {
  std::uint8_t out = 0;
  for (int i = 0; i < samples; ++i) out = filter.RunOnlineFilter(input);
  return out;
}

}  // namespace

TEST(OnlineFilter, SteadyInputComesOutAtOneAndAHalfTimesIt) {
  OnlineFilter filter;
  filter.InitOnlineFilter();
  EXPECT_NEAR(settle(filter, 114), 171, 1);
  EXPECT_NEAR(settle(filter, 100), 150, 1);
}

TEST(OnlineFilter, OutputIsHeldInsideTheBandInsteadOfWrapping) {
  OnlineFilter filter;
  filter.InitOnlineFilter();
  // 171 × 1.5 is 256.5: the top of the band, not 0.
  EXPECT_EQ(settle(filter, 171), 255);
  // A tall R wave over a base line of 60 overshoots above 255 and then below 0: held at both ends
  // instead of coming out as a trough and a peak.
  settle(filter, 60);
  std::vector<int> out;
  for (int v : {250, 250, 250, 60, 60, 60}) out.push_back(filter.RunOnlineFilter(static_cast<std::uint8_t>(v)));
  EXPECT_EQ(out[0], 255);
  EXPECT_EQ(out[3], 0);
  EXPECT_GT(out[5], 60);
}
