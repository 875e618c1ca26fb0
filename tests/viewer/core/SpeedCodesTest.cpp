#include "viewer/core/SpeedCodes.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zeph::viewer;

TEST(SpeedCodes, PixelScalesOfA96DpiScreen) {
  const float base32 = BasePixelsPerSample(96, 32);  // a 32-samples-per-second multi-channel study
  EXPECT_NEAR(base32, 2.9528f, 1e-4);
  EXPECT_NEAR(PixelsPerSample(base32, 4), 0.2362f, 1e-4);  // 2 mm/s: 4 or 5 samples per column
  EXPECT_EQ(PixelsPerSample(base32, 1), base32);
  EXPECT_EQ(PixelsPerSample(base32, -3), base32 / (1.0f / 3.0f));
  for (int outside : {0, -1, 6, -6, 1000}) {
    EXPECT_EQ(PixelsPerSample(base32, outside), 0.0f) << outside;
    EXPECT_EQ(PaperSpeed(outside), 0.0) << outside;
  }
  EXPECT_EQ(BasePixelsPerSample(96, 0), 0.0f);
}

TEST(SpeedCodes, AbsIntHasAnAnswerForEveryValue) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {0, 0}, {5, 5}, {-5, 5}, {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
      {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(AbsInt(value), expected) << value;
}
