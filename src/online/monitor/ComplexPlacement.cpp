#include "online/monitor/ComplexPlacement.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace zeph::online {

namespace {

// Each letter beside its point: P, R and T above it, Q below at its left, S below at its right.
struct LetterSpot {
  std::int32_t ComplexPoints::* point;
  int dx, dy;
};
const LetterSpot kSpots[kComplexLetterCount] = {
    {&ComplexPoints::PPeak, 0, -15}, {&ComplexPoints::Q, -5, 5}, {&ComplexPoints::R, 7, -15},
    {&ComplexPoints::S, 5, 10},      {&ComplexPoints::TPeak, 0, -15},
};

// Below this part of the box's scale the letters leave the trace too little room: it is drawn without
// them; below the second, a box too low for the complex draws none.
constexpr float kLeastScaleWithLetters = 0.25f;
constexpr float kLeastScale = 0.1f;

struct Drawing {
  const ComplexSamples& x;
  int count;
  const ComplexPoints& points;
  const ComplexBoxSpace& space;
  const QFontMetrics& font;
};

// The placement at `gain` with its first sample on row 0.
ComplexPlacement atGain(const Drawing& d, float gain, bool withLetters) {
  ComplexPlacement p;
  p.room = true;
  p.xScale = d.space.xScale;
  p.pixelsPerUnit = d.space.pixelsPerUnit * gain;
  p.gain = gain;
  if (!withLetters) return p;
  for (int i = 0; i < kComplexLetterCount; ++i) {
    const LetterSpot& spot = kSpots[i];
    const int k = d.points.*spot.point;
    if (k <= 0 || k >= d.count) continue;  // 0: a point not found
    const QPoint corner = p.point(d.x, k) + QPoint(spot.dx, spot.dy);
    p.letters[static_cast<std::size_t>(i)] = QRect(corner, QSize(d.font.horizontalAdvance(QLatin1Char(kComplexLetters[i])), d.font.height()));
  }
  return p;
}

// The first and last rows the trace (drawn two pixels wide) and the letters cover.
std::pair<int, int> rowsCovered(const Drawing& d, const ComplexPlacement& p) {
  int top = INT_MAX, bottom = INT_MIN;
  for (int k = 0; k < d.count; ++k) {
    const int y = p.point(d.x, k).y();
    top = std::min(top, y - 1);
    bottom = std::max(bottom, y + 1);
  }
  for (const std::optional<QRect>& letter : p.letters) {
    if (!letter) continue;
    top = std::min(top, letter->top());
    bottom = std::max(bottom, letter->bottom());
  }
  return {top, bottom};
}

// The placement at `gain` moved to the top of the free part, if it fits there.
std::optional<ComplexPlacement> fitted(const Drawing& d, float gain, bool withLetters) {
  ComplexPlacement p = atGain(d, gain, withLetters);
  const auto [top, bottom] = rowsCovered(d, p);
  if (bottom - top + 1 > d.space.free.height()) return std::nullopt;
  const int shift = d.space.free.top() - top;
  p.baseY += shift;
  for (std::optional<QRect>& letter : p.letters)
    if (letter) letter->translate(0, shift);
  return p;
}

// The placement at the highest gain down to `least` that fits (the rows grow with the gain).
std::optional<ComplexPlacement> highestFitting(const Drawing& d, float least, bool withLetters) {
  if (auto whole = fitted(d, 1, withLetters)) return whole;
  if (!fitted(d, least, withLetters)) return std::nullopt;
  float low = least, high = 1;
  for (int i = 0; i < 20; ++i) {
    const float middle = (low + high) / 2;
    (fitted(d, middle, withLetters) ? low : high) = middle;
  }
  return fitted(d, low, withLetters);
}

}  // namespace

QPoint ComplexPlacement::point(const ComplexSamples& x, int k) const {
  const auto at = static_cast<std::size_t>(std::clamp(k, 0, kComplexLen - 1));
  const int rise = static_cast<int>(std::lround((x[at] - x[0]) * pixelsPerUnit));
  return {static_cast<int>(5 + k * xScale), baseY - rise};
}

ComplexPlacement placeComplex(const ComplexSamples& x, int count, const ComplexPoints& points, const ComplexBoxSpace& space,
                              const QFontMetrics& font) {
  const Drawing d{x, std::clamp(count, 1, kComplexLen), points, space, font};
  if (auto lettered = highestFitting(d, kLeastScaleWithLetters, true)) return *lettered;
  if (auto trace = highestFitting(d, kLeastScale, false)) return *trace;
  return {};
}

}  // namespace zeph::online
