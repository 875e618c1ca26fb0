#pragma once
// The screen's width in pixels and its pixels per inch, as the layout rules of the main window need
// them. Read from the primary screen; tests set them explicitly.
#include <optional>

namespace zeph::shell {

struct ScreenMetrics {
  int width = 800;
  int pixelsPerInch = 96;
};

ScreenMetrics screenMetrics();
// Replaces the primary screen's figures; std::nullopt returns to them.
void setScreenMetrics(std::optional<ScreenMetrics> metrics);

}  // namespace zeph::shell
