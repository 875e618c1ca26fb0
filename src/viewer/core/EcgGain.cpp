#include "viewer/core/EcgGain.h"

#include "viewer/core/EcgGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zeph::viewer {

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

int MillivoltStepHeight(int scale) {
  return scale > 0 ? static_cast<int>(std::trunc(EcgUnitsPerMv * 1000 / scale)) : 0;
}

}  // namespace zeph::viewer
