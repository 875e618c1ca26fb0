#pragma once
// Where the averaged complex and its letters P, Q, R, S and T stand in the monitor's complex box: whole,
// in the free part of the box below the legend's values, at the scale of the box's 1 mV step when they
// fit there and scaled down into it when they do not.
#include "online/monitor/ComplexMeasurement.h"

#include <QFontMetrics>
#include <QPoint>
#include <QRect>

#include <array>
#include <optional>

namespace zeph::online {

inline constexpr int kComplexLetterCount = 5;
inline constexpr char kComplexLetters[kComplexLetterCount + 1] = "PQRST";

struct ComplexPlacement {
  bool room = false;          // the free part holds at least the trace: nothing is drawn without it
  float xScale = 1;           // pixels per sample
  int baseY = 0;              // the row of the complex's first sample
  double pixelsPerUnit = 0;   // rows per sample unit
  float gain = 1;             // pixelsPerUnit as a part of the box's scale: the box's 1 mV step is drawn with it
  // The letters' text rectangles; none for a point outside the samples drawn, or when only the trace fits.
  std::array<std::optional<QRect>, kComplexLetterCount> letters{};

  // Where sample k of the complex `x` is drawn.
  QPoint point(const ComplexSamples& x, int k) const;
};

struct ComplexBoxSpace {
  QRect free;                  // the part of the box below the legend
  float xScale = 1;            // pixels per sample
  double pixelsPerUnit = 1;    // the box's scale: rows per sample unit
};

// The placement of the first `count` samples of `x` with the letters of `points` in `font`: the
// highest scale up to the box's at which the trace and the letters fit in `space.free`, the drawing
// at its top. When the letters cannot fit at any scale, the trace alone.
ComplexPlacement placeComplex(const ComplexSamples& x, int count, const ComplexPoints& points, const ComplexBoxSpace& space,
                              const QFontMetrics& font);

}  // namespace zeph::online
