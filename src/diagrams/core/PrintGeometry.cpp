/*
 * Maps a device resolution onto one of the three drawn resolutions and returns that resolution's
 * fixed page geometry.
 */
#include "diagrams/core/PrintGeometry.h"

namespace zeph::diagrams {

int PageDpiFor(int deviceDpi) { return deviceDpi == 150 || deviceDpi == 300 || deviceDpi == 600 ? deviceDpi : 300; }

PageResolution PageResolutionFor(int dpi) {
  // Going through PageDpiFor makes any unhandled dpi, such as 72, take the 300 case.
  switch (PageDpiFor(dpi)) {
    case 150: return {150, 0.5f, 100, 200, 200, 0.5f, 100};
    case 600: return {600, 2.0f, 300, 300, 800, 2.0f, 300};
    default: return {300, 1.0f, 200, 300, 400, 1.0f, 150};
  }
}

}  // namespace zeph::diagrams
