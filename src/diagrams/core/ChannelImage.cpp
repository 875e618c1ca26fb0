/*
 * Reads a channel image's letter, start time and sample rate from its header bytes, each with a
 * fallback for an image too short to hold that byte, and picks the window a diagram works on.
 */
#include "diagrams/core/ChannelImage.h"

#include "recorder/formats/Bcd.h"
#include "recorder/formats/ChannelHeader.h"

namespace zeph::diagrams {

namespace ch = recorder::channel_header;

char ChannelLetterOf(std::span<const std::uint8_t> image) { return image.empty() ? 'Z' : char(image[ch::kLetter]); }

int ImageStartHour(std::span<const std::uint8_t> image) {
  return image.size() > ch::kHour ? recorder::BcdToByte(image[ch::kHour]) : 0;
}

int ImageStartMinute(std::span<const std::uint8_t> image) {
  return image.size() > ch::kMinute ? recorder::BcdToByte(image[ch::kMinute]) : 0;
}

float ImageSampleRate(std::span<const std::uint8_t> image) {
  return image.size() > ch::kRateCode ? static_cast<float>(recorder::channelSampleRate(image[ch::kRateCode])) : 0.0f;
}

std::optional<int> ChooseWorkWindow(const WindowChoice& windows) {
  for (int n = 4; n >= 1; --n) {
    const auto i = std::size_t(n - 1);
    if (!windows.active[i]) continue;
    // The highest-numbered active window decides alone: if it is empty, lower active windows are
    // not tried.
    if (windows.images[i].empty()) return std::nullopt;
    return n;
  }
  return std::nullopt;
}

}  // namespace zeph::diagrams
