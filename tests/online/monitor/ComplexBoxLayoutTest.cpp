// The averaged complex in the monitor's complex box: the trace and its letters P, Q, R, S and T stay
// clear of the legend's values, whatever the box and the complex's height, at the scale of the box's
// 1 mV step.
#include "online/monitor/DetectorFixture.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using zeph::test::DetectorFixture;
namespace sim = zeph::recorder::sim;

namespace {

// The complex box of a velo test with ECG1, ECG2, heart rate, VO2 and ST on a 1920 × 1080 screen at 1x
// and at 1.5x, and of a low main window.
struct Box {
  const char* name;
  QSize size;
};
const Box kBoxes[] = {{"1x", {102, 441}}, {"1.5x", {100, 273}}, {"low window", {100, 150}}};

// The synthetic ECG at 150 beats a minute with its deflections multiplied by `factor` about a base line
// moved to `base` (ECG1; ECG2 20 units higher): low, normal, tall and upside down.
struct Height {
  double factor;
  int base;
};
const Height kHeights[] = {{0.4, 100}, {1, 100}, {1.8, 50}, {-1, 160}};

std::vector<std::uint8_t> scaledBeats(const Height& h, int beats) {
  std::vector<std::uint8_t> pairs = sim::syntheticEcgPair(sim::syntheticRrSamples(150), beats);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const int base = i % 2 == 0 ? 100 : 120;
    const int moved = (i % 2 == 0 ? h.base : h.base + 20) + static_cast<int>(std::lround((pairs[i] - base) * h.factor));
    pairs[i] = static_cast<std::uint8_t>(std::clamp(moved, 0, 255));
  }
  return pairs;
}

struct DrawnComplex {
  QImage grid;   // the box when the drawing starts: the paper, the 1 mV step and the legend
  QImage whole;  // the box when the complex and its letters are drawn
};

// Beats until the first averaged complex is drawn whole.
std::optional<DrawnComplex> drawFirstComplex(DetectorFixture& f, const Height& h) {
  const std::vector<std::uint8_t> pairs = scaledBeats(h, 200);
  DrawnComplex drawn;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const bool drawing = f.state->ComplexDrawActive == 1;
    f.sample(pairs[i], pairs[i + 1]);
    if (!drawing && f.state->ComplexDrawActive == 1) drawn.grid = f.canvas.image().copy();
    if (drawing && f.state->ComplexDrawActive == 0) {
      drawn.whole = f.canvas.image().copy();
      return drawn;
    }
  }
  return std::nullopt;
}

// The rectangle around the pixels of `color`.
QRect boundsOf(const QImage& image, QColor color) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == color) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// The pixels drawn over the grid inside `area`.
int drawnInside(const DrawnComplex& d, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += d.grid.pixel(x, y) != d.whole.pixel(x, y);
  return n;
}

// The height of the 1 mV step's riser in the grid: the white run in its column.
int stepHeight(const QImage& grid) {
  const int column = grid.width() - 30;
  int top = -1, bottom = -1;
  for (int y = grid.height() - 1; y >= 0; --y) {
    const bool white = grid.pixelColor(column, y) == QColor(Qt::white);
    if (white && bottom < 0) bottom = y;
    if (white) top = y;
    if (!white && bottom >= 0) break;
  }
  return bottom - top;
}

}  // namespace

TEST(ComplexBoxLayout, TheComplexAndItsLettersStayBelowTheValuesAtTheScaleOfTheStep) {
  for (const Box& box : kBoxes) {
    for (const Height& h : kHeights) {
      SCOPED_TRACE(testing::Message() << box.name << " box, deflections × " << h.factor);
      DetectorFixture f(true, box.size);
      const std::optional<DrawnComplex> drawn = drawFirstComplex(f, h);
      ASSERT_TRUE(drawn) << "a complex is measured and drawn";
      const QRect values = boundsOf(drawn->grid, Qt::yellow);
      ASSERT_FALSE(values.isEmpty()) << "the legend";
      EXPECT_EQ(drawnInside(*drawn, values), 0) << "nothing drawn over the values";

      const zeph::online::ComplexPlacement& place = f.state->ComplexPlace;
      ASSERT_TRUE(place.room);
      const QRect inside(QPoint(0, 0), box.size);
      int letters = 0;
      for (int i = 0; i < zeph::online::kComplexLetterCount; ++i) {
        const std::optional<QRect>& letter = place.letters[static_cast<std::size_t>(i)];
        if (!letter) continue;
        ++letters;
        const char name = zeph::online::kComplexLetters[i];
        EXPECT_FALSE(letter->intersects(values)) << name << " over the values";
        EXPECT_TRUE(inside.contains(*letter)) << name << " inside the box";
        for (int j = i + 1; j < zeph::online::kComplexLetterCount; ++j) {
          const std::optional<QRect>& other = place.letters[static_cast<std::size_t>(j)];
          EXPECT_FALSE(other && letter->intersects(*other)) << name << " over " << zeph::online::kComplexLetters[j];
        }
      }
      if (box.size.height() > 200) {
        EXPECT_EQ(letters, 5) << "every letter";
      }

      // The complex's largest deflection from its first sample is drawn at the scale of the 1 mV step
      // (whose height is truncated to whole pixels).
      const auto& x = f.state->ComplexDrawn;
      const int first = x[0];
      const int peak = static_cast<int>(std::max_element(x.begin(), x.begin() + f.state->MeasuredRrSamples, [first](int a, int b) {
                                          return std::abs(a - first) < std::abs(b - first);
                                        }) - x.begin());
      const double peakMv = (x[static_cast<std::size_t>(peak)] - first) / zeph::viewer::EcgUnitsPerMv;
      const int rise = place.point(x, 0).y() - place.point(x, peak).y();
      EXPECT_NEAR(rise / peakMv, stepHeight(drawn->grid), 1.5) << "gain " << place.gain;
      EXPECT_GT(std::min(place.point(x, peak).y(), place.point(x, 0).y()), values.bottom()) << "the peak below the values";
    }
  }
}
