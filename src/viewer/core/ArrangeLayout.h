#pragma once
// "Arrange": the tiling of the open graphic windows below the toolbar.
#include <QRect>

#include <array>
#include <optional>

namespace zeph::viewer {

struct ArrangeArea {
  int top = 0;              // top of the first row
  int clientWidth = 0;      // width to share
  int clientHeight = 0;     // height of the main client area
  int statusBarHeight = 0;  // taken off the height
  int toolbarHeight = 0;    // taken off the height
};

// Geometry of each window 1..4 (entry 0 unused); an entry is empty when that window is closed.
// One to three open windows lie in full-width rows of equal height in window order; four form a
// 2 x 2 grid (GR1 top left, GR2 bottom left, GR3 top right, GR4 bottom right).
std::array<std::optional<QRect>, 5> ArrangeGraphWindows(const std::array<bool, 5>& open, const ArrangeArea& area);

}  // namespace zeph::viewer
