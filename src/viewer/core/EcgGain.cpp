#include "viewer/core/EcgGain.h"

#include "viewer/core/EcgGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zeph::viewer {

namespace {
constexpr int FullEcgScale = 255000;  // the 255 sample units of a band, × 1000
}

bool IsEcgChannel(char letter) { return letter == 'E' || letter == 'C'; }

int SharedEcgHeight(std::span<const GainBand> bands) {
  int height = std::numeric_limits<int>::max();
  for (const GainBand& band : bands)
    if (band.ecg || band.millivoltStep) height = std::min(height, band.part.height);
  return height == std::numeric_limits<int>::max() ? 0 : std::max(height, 0);
}

BandPart CentredTrace(const BandPart& part, int height) {
  if (height >= part.height) return part;
  return {part.bottom - (part.height - height) / 2, height};
}

int EcgScale(int height, float screenPixels) {
  if (height <= 0) return 0;
  const int scale = FullEcgScale / height;
  const int step = MillivoltStepHeight(scale);
  if (!(screenPixels > 1) || step <= 0) return scale;
  // The largest scale at which 53.5 units still reach `step` whole pixels; never below `scale`, which
  // reaches them already.
  return static_cast<int>(EcgUnitsPerMv * 1000) / step;
}

int MillivoltStepHeight(int scale) {
  return scale > 0 ? static_cast<int>(std::trunc(EcgUnitsPerMv * 1000 / scale)) : 0;
}

}  // namespace zeph::viewer
