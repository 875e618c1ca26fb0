/*
 * Tiles the open graphic windows: one to three share the usable height in full-width rows stacked
 * from area.top, four split width and height in half.
 */
#include "viewer/core/ArrangeLayout.h"

namespace zeph::viewer {

std::array<std::optional<QRect>, 5> ArrangeGraphWindows(const std::array<bool, 5>& open, const ArrangeArea& area) {
  std::array<std::optional<QRect>, 5> placed{};
  int count = 0;
  for (int n = 1; n <= 4; ++n) count += open[n] ? 1 : 0;
  if (count == 0) return placed;
  const bool grid = count == 4;
  const int width = grid ? area.clientWidth / 2 : area.clientWidth;
  // Example: three open windows, client height 600, status bar 20, toolbar 40 give rows of 180 at
  // top, top+180 and top+360.
  const int height = (area.clientHeight - area.statusBarHeight - area.toolbarHeight) / (grid ? 2 : count);
  int top = area.top;
  for (int n = 1; n <= 4; ++n) {
    if (!open[n]) continue;
    int left = 0;
    // In the grid, windows 3 and 4 move to the right column, and top restarts at window 3 so that
    // column lines up with the left one.
    if (grid && n >= 3) {
      left = width;
      if (n == 3) top = area.top;
    }
    placed[n] = QRect(left, top, width, height);
    top += height;
  }
  return placed;
}

}  // namespace zeph::viewer
