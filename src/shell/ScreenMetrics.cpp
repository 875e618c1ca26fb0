/*
 * Returns the test override when one is set, otherwise the primary screen's figures; with no
 * primary screen the struct's defaults are kept.
 */
#include "shell/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace zeph::shell {
namespace {
std::optional<ScreenMetrics> overridden;
}

ScreenMetrics screenMetrics() {
  if (overridden) return *overridden;
  ScreenMetrics metrics;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    metrics.width = screen->geometry().width();
    metrics.pixelsPerInch = static_cast<int>(screen->logicalDotsPerInchX());
    metrics.pixelRatio = screen->devicePixelRatio();
  }
  return metrics;
}

// Width 1280 at ratio 1.5 gives 1920, rounded to the nearest pixel.
int ScreenMetrics::deviceWidth() const { return static_cast<int>(std::lround(width * pixelRatio)); }

void setScreenMetrics(std::optional<ScreenMetrics> metrics) { overridden = metrics; }

}  // namespace zeph::shell
