#pragma once
// Measures taken on a drawn window or printed page, for the tests of gains and of what texts cover: the
// longest vertical line of an ink, and the levels a trace holds over a stretch of it.
#include <QImage>
#include <QRect>

#include <algorithm>
#include <functional>
#include <vector>

namespace zeph::test {

using Ink = std::function<bool(QRgb)>;

inline bool IsDark(QRgb pixel) { return qGray(pixel) < 128; }
inline bool IsPureBlue(QRgb pixel) { return (pixel | 0xff000000u) == qRgb(0, 0, 255); }
inline bool IsRed(QRgb pixel) { return qRed(pixel) > 160 && qGreen(pixel) < 96 && qBlue(pixel) < 96; }

// The pixels of `ink` in `area`, and the column of the rightmost (-1 where there is none).
struct InkSpread {
  int pixels = 0;
  int rightmost = -1;
};
inline InkSpread InkIn(const QImage& image, const QRect& area, const Ink& ink) {
  const QRect inside = area & image.rect();
  InkSpread spread;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (ink(image.pixel(x, y))) {
        ++spread.pixels;
        spread.rightmost = std::max(spread.rightmost, x);
      }
  return spread;
}

// The longest run of `ink` down one column of `area`, in pixels.
inline int LongestColumnRun(const QImage& image, const QRect& area, const Ink& ink) {
  const QRect inside = area & image.rect();
  int longest = 0;
  for (int x = inside.left(); x <= inside.right(); ++x)
    for (int y = inside.top(), run = 0; y <= inside.bottom(); ++y) {
      run = ink(image.pixel(x, y)) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  return longest;
}

// The rows of `area` along which `ink` covers at least two fifths of its width, each group of neighbouring
// rows given by its middle row, top to bottom: the levels of a flat stretch of trace, however thick its pen.
inline std::vector<int> LevelRows(const QImage& image, const QRect& area, const Ink& ink) {
  const QRect inside = area & image.rect();
  std::vector<int> levels;
  int first = -1;
  for (int y = inside.top(); y <= inside.bottom() + 1; ++y) {
    int covered = 0;
    for (int x = inside.left(); y <= inside.bottom() && x <= inside.right(); ++x) covered += ink(image.pixel(x, y));
    const bool level = covered * 5 >= inside.width() * 2;
    if (level && first < 0) first = y;
    if (!level && first >= 0) {
      levels.push_back((first + y - 1) / 2);
      first = -1;
    }
  }
  return levels;
}

}  // namespace zeph::test
