#pragma once
// Small ECG channel images for the event map's tests: an 8-byte header ('E' or 'C', the rate code)
// and unsigned samples, with spikes or a hand-delineated beat shape placed at chosen samples. The
// R-peak pass's first windows begin at byte 6: header bytes 6 and 7 are kept at the signal's level
// so that no step from the header looks like a beat.
#include <cstdint>
#include <vector>

namespace zeph::eventreview::test {

inline std::vector<std::uint8_t> FlatImage(std::size_t count, std::uint8_t level = 128, char letter = 'E',
                                           std::uint8_t rateCode = 0) {
  std::vector<std::uint8_t> image(count, level);
  image[0] = static_cast<std::uint8_t>(letter);
  image[1] = rateCode;
  for (std::size_t i = 2; i < 6 && i < count; ++i) image[i] = 0;
  return image;
}

// A one-sample spike of `height` levels above the image's level at p, on a flat line.
inline void AddSpike(std::vector<std::uint8_t>& image, std::size_t p, int height) {
  image[p] = static_cast<std::uint8_t>(image[p] + height);
}

// A flat image at 128 Hz with a spike every `rr` samples, the first at `first`.
inline std::vector<std::uint8_t> SpikeTrain(std::size_t count, std::size_t first, std::size_t rr, int height = 60) {
  auto image = FlatImage(count);
  for (std::size_t p = first; p < count; p += rr) AddSpike(image, p, height);
  return image;
}

// A beat on a baseline of 100 whose delineation was worked out by hand (R peak at R):
// QRS onset R - 3, S wave end R + 3, J point R + 9, QRS 6 samples; its T wave ends at R + 35 and the
// P wave before it starts at R - 21 (PQ 18).
inline void AddShapedBeat(std::vector<std::uint8_t>& x, std::size_t R) {
  const std::pair<int, int> shape[] = {
      {-20, 105}, {-19, 110}, {-18, 115}, {-17, 110}, {-16, 105},              // P wave
      {-2, 130},  {-1, 170},  {0, 220},   {1, 160},   {2, 100}, {3, 80}, {4, 90},  // QRS
      {26, 110},  {27, 120},  {28, 130},  {29, 135},  {30, 140}, {31, 135}, {32, 130}, {33, 120}, {34, 110}};  // T
  for (auto [offset, level] : shape) x[R + offset] = static_cast<std::uint8_t>(level);
}

inline std::vector<std::uint8_t> ShapedBeats(std::size_t count, std::size_t first, std::size_t rr) {
  auto image = FlatImage(count, 100);
  for (std::size_t R = first; R + 40 < count; R += rr) AddShapedBeat(image, R);
  return image;
}

}  // namespace zeph::eventreview::test
