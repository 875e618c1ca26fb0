#pragma once
// What the diagrams read of a channel file image as the graphic windows hold it (header included):
// its letter, its start time and rate from the 6-byte multi-channel header, and which window a
// diagram works on.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace zeph::diagrams {

inline constexpr int ChannelHeaderSize = 6;

// Byte 0 of the image, or 'Z' when the window holds nothing.
char ChannelLetterOf(std::span<const std::uint8_t> image);
// Start hour and minute of a multi-channel image (bytes 4 and 5, packed BCD); 0 for a short image.
int ImageStartHour(std::span<const std::uint8_t> image);
int ImageStartMinute(std::span<const std::uint8_t> image);
// Samples per second from the rate code in byte 1: 128 / (code + 1); 0 for a short image.
float ImageSampleRate(std::span<const std::uint8_t> image);

// The window a diagram works on: the last of GR1..GR4 marked active. A window that holds no image
// counts as no window, so a diagram never reads a missing channel.
struct WindowChoice {
  std::array<bool, 4> active{};
  std::array<std::span<const std::uint8_t>, 4> images{};
};
std::optional<int> ChooseWorkWindow(const WindowChoice& windows);  // 1..4

}  // namespace zeph::diagrams
