#pragma once
// Channel images and picture comparisons for the renderer's tests.
#include "platform/core/Canvas.h"
#include "viewer/core/GraphView.h"
#include "viewer/core/SignalRenderer.h"

#include <QImage>
#include <QRect>

#include <cmath>
#include <cstdint>
#include <vector>

namespace zeph::viewer::test {

inline constexpr double ScreenDpi = 96.0;

// An ECG-study channel image: 8-byte header (letter, rate code 0, day, month, hour, minute) and a
// waveform with slow and fast parts, so traces differ from column to column.
inline std::vector<std::uint8_t> channelImage(char letter, int samples, int hour = 7, int minute = 5) {
  std::vector<std::uint8_t> image(8 + static_cast<std::size_t>(samples));
  image[0] = static_cast<std::uint8_t>(letter);
  image[2] = 14;
  image[3] = 12;
  image[4] = static_cast<std::uint8_t>(hour);
  image[5] = static_cast<std::uint8_t>(minute);
  for (int i = 0; i < samples; ++i) {
    const double v = 128 + 60 * std::sin(i * 0.05) + ((i % 97) < 4 ? 50 : 0) - ((i * 13) % 23);
    image[8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
  }
  return image;
}

inline void loadWindow(GraphViewState& view, int n, std::vector<std::uint8_t> image, float basePx) {
  view.GrBufferSize[n] = static_cast<std::int32_t>(image.size());
  view.GrSamples[n] = std::move(image);
  view.GrLoaded[n] = 1;
  view.GrOpen[n] = 1;
  view.GrBasePixPerSample[n] = basePx;
}

inline RenderContext screenContext() {
  RenderContext context;
  context.recorderKind = 2;
  context.sampleRate = 128;
  context.grid.pixelsPerMm = static_cast<float>(ScreenDpi / 25.4);
  return context;
}

// Pixels that differ outside the excluded rectangles.
inline int differingPixels(const QImage& a, const QImage& b, const std::vector<QRect>& excluded = {}) {
  if (a.size() != b.size()) return -1;
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      bool skip = false;
      for (const QRect& r : excluded) skip = skip || r.contains(x, y);
      if (!skip && a.pixel(x, y) != b.pixel(x, y)) ++differing;
    }
  return differing;
}

// The rectangle a band's time label covers (with a margin for the font).
inline QRect timeLabelRect(int bandBottom) { return QRect(0, bandBottom - TimeLabelRise - 2, 90, 20); }

}  // namespace zeph::viewer::test
