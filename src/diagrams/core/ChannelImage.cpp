#include "diagrams/core/ChannelImage.h"

namespace zeph::diagrams {

char ChannelLetterOf(std::span<const std::uint8_t> image) { return image.empty() ? 'Z' : char(image[0]); }

int ImageStartHour(std::span<const std::uint8_t> image) { return image.size() > 4 ? BcdValue(image[4]) : 0; }

int ImageStartMinute(std::span<const std::uint8_t> image) { return image.size() > 5 ? BcdValue(image[5]) : 0; }

float ImageSampleRate(std::span<const std::uint8_t> image) {
  return image.size() > 1 ? 128.0f / (float(image[1]) + 1.0f) : 0.0f;
}

std::optional<int> ChooseWorkWindow(const WindowChoice& windows) {
  for (int n = 4; n >= 1; --n) {
    const auto i = std::size_t(n - 1);
    if (!windows.active[i]) continue;
    if (windows.images[i].empty()) return std::nullopt;
    return n;
  }
  return std::nullopt;
}

}  // namespace zeph::diagrams
