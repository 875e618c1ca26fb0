#pragma once
// The picture of a dominant template: the amplitude-density image of the overlaid beats (lags
// across, amplitudes up) with the template curve and its caption, on a 320 x 256 black box.
#include "ecganalysis/engine/AnalysisEngineState.h"
#include "platform/core/Canvas.h"

#include <cstdint>
#include <vector>

namespace zeph::ecganalysis {

constexpr int kTemplateBoxWidth = 320;
constexpr int kTemplateBoxHeight = 256;
constexpr int kDefaultRedLevel = 40;  // intensities below it are drawn red, above it grey

// `density` holds 160 x 256 counts (lag-major); `kind` 0 sinus, 1 VES; `channel` 1 or 2.
void PaintDominantTemplate(platform::Canvas& canvas, const std::vector<std::int32_t>& density, const Template& t,
                           int kind, int channel, int redLevel = kDefaultRedLevel, int step = 2);

}  // namespace zeph::ecganalysis
