#include "ecganalysis/review/TemplatePicture.h"

#include <gtest/gtest.h>

namespace zeph::ecganalysis {
namespace {

TEST(TemplatePicture, DensityInGreyTemplateCurveInLimeOnBlack) {
  std::vector<std::int32_t> density(kTemplateLags * kAmplitudes, 0);
  Template t;
  t.fill(100);
  for (int n = 0; n < kTemplateLags; ++n) {
    density[n * kAmplitudes + 100] = 10;  // every beat at 100
    density[n * kAmplitudes + 90] = 1;    // one beat at 90: intensity 25, below the red level
  }
  platform::Canvas canvas;
  PaintDominantTemplate(canvas, density, t, 0, 1);
  ASSERT_EQ(canvas.width(), 320);
  ASSERT_EQ(canvas.height(), 256);
  EXPECT_EQ(canvas.Pixel(100, 255 - 100), QColor(0, 255, 0));  // the curve over the densest line
  EXPECT_EQ(canvas.Pixel(100, 255 - 90), QColor(25, 0, 0));    // rare amplitude in red
  EXPECT_EQ(canvas.Pixel(100, 255 - 150), QColor(Qt::black));  // no beat there
  EXPECT_EQ(canvas.Pixel(10, 255 - 90), QColor(Qt::black));    // left of the drawn lags
}

}  // namespace
}  // namespace zeph::ecganalysis
