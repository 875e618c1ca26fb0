#pragma once
// The screen's width in pixels and its pixels per inch, as the layout rules of the main window need
// them, and the pixels of the screen itself a pixel of the layout covers (1.5 on a desktop at 1.5×).
// Read from the primary screen; tests set them explicitly.
#include <optional>

namespace zeph::shell {

struct ScreenMetrics {
  int width = 800;
  int pixelsPerInch = 96;
  double pixelRatio = 1;
  // The width in the screen's own pixels, whatever the desktop's scale.
  int deviceWidth() const;
};

ScreenMetrics screenMetrics();
// Replaces the primary screen's figures; std::nullopt returns to them.
void setScreenMetrics(std::optional<ScreenMetrics> metrics);

}  // namespace zeph::shell
