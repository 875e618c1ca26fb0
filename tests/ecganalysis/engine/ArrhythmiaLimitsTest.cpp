// Limits never set take the limits dialog's start values; set ones are kept.
#include "ecganalysis/engine/ArrhythmiaLimits.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;

TEST(ArrhythmiaLimits, OnlyUnsetLimitsTakeTheDialogsValues) {
  // Zero in every field marks each limit as unset, so all four are replaced.
  const ArrhythmiaLimits fresh = UnsetLimitsDefaulted({0, 0, 0, 0.0f});
  EXPECT_EQ(fresh.sveLimit, 65);
  EXPECT_EQ(fresh.tachycardiaLimit, 120);
  EXPECT_EQ(fresh.bradycardiaLimit, 40);
  EXPECT_FLOAT_EQ(fresh.pauseLimit, 1.5f);
  // Nonzero values, including a tachycardia limit below the default, pass through unchanged.
  const ArrhythmiaLimits set = UnsetLimitsDefaulted({70, 100, 55, 2.5f});
  EXPECT_EQ(set.sveLimit, 70);
  EXPECT_EQ(set.tachycardiaLimit, 100);
  EXPECT_EQ(set.bradycardiaLimit, 55);
  EXPECT_FLOAT_EQ(set.pauseLimit, 2.5f);
  // A negative pause limit is defaulted to 1.5 just as zero is.
  EXPECT_FLOAT_EQ(UnsetLimitsDefaulted({0, 0, 0, -1.0f}).pauseLimit, 1.5f);
}
