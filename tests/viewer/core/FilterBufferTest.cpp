#include "viewer/core/BiquadFilter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zeph::viewer;

namespace {

// A channel image: 8-byte header with the letter, a flat line at 128 and, at each peak, a triangular
// deflection of the given height rising over `rise` samples and falling over `fall` samples.
struct Beat {
  int peak;
  int rise;
  int fall;
  int height;
};

std::vector<std::uint8_t> channelImage(char letter, int length, const std::vector<Beat>& beats) {
  std::vector<std::uint8_t> image(static_cast<std::size_t>(length), 128);
  image[0] = static_cast<std::uint8_t>(letter);
  for (const Beat& b : beats)
    for (int k = -b.rise; k <= b.fall; ++k)
      image[static_cast<std::size_t>(b.peak + k)] = static_cast<std::uint8_t>(
          128 + (k <= 0 ? b.height * (b.rise + k) / b.rise : b.height * (b.fall - k) / b.fall));
  return image;
}

// A filter that has already run on a flat line, as the program's filter has after earlier runs: the
// step into the image's first filtered sample then raises no detection.
BiquadFilter settledFilter() {
  BiquadFilter filter;
  filter.LoadFilterCoefficients(1, 2.0f);
  for (int i = 0; i < 500; ++i) filter.FilterSample(128, 0);
  return filter;
}

std::vector<int> markedAt(const std::vector<std::uint8_t>& marks, std::uint8_t code) {
  std::vector<int> at;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i] == code) at.push_back(static_cast<int>(i));
  return at;
}

}  // namespace

TEST(FilterBuffer, MarksNarrowAndWideBeatsOfTheFirstEcgChannelAtTheirPeaks) {
  const auto image = channelImage('E', 1200, {{300, 3, 3, 100}, {500, 4, 14, 120}, {700, 3, 3, 100}, {900, 4, 14, 120}});
  std::vector<std::uint8_t> marks(image.size()), saved(image.size());
  BiquadFilter filter = settledFilter();
  FilterBuffer(filter, image, 1, marks, saved);
  EXPECT_EQ(markedAt(marks, 1), (std::vector<int>{300, 700}));
  EXPECT_EQ(markedAt(marks, 2), (std::vector<int>{500, 900}));
  EXPECT_EQ(markedAt(saved, 1).size() + markedAt(saved, 2).size(), 0u);
}

TEST(FilterBuffer, MarksDownwardBeatsOfTheSecondChannelInTheSavedMap) {
  const auto image = channelImage('C', 1200, {{400, 3, 3, -100}, {800, 4, 14, -120}});
  std::vector<std::uint8_t> marks(image.size()), saved(image.size());
  BiquadFilter filter = settledFilter();
  FilterBuffer(filter, image, 1, marks, saved);
  EXPECT_EQ(markedAt(saved, 1), (std::vector<int>{400}));
  EXPECT_EQ(markedAt(saved, 2), (std::vector<int>{800}));
  EXPECT_EQ(markedAt(marks, 1).size() + markedAt(marks, 2).size(), 0u);
}

TEST(FilterBuffer, StaysInsideShortImagesAndMissingMaps) {
  // A beat at the image's very end, a map shorter than the image, no map at all, a tiny image.
  const auto image = channelImage('E', 400, {{200, 3, 3, 100}, {396, 3, 3, 100}});
  std::vector<std::uint8_t> shortMap(250);
  BiquadFilter filter = settledFilter();
  FilterBuffer(filter, image, 1, shortMap, {});
  EXPECT_EQ(markedAt(shortMap, 1), (std::vector<int>{200}));
  FilterBuffer(filter, image, 1, {}, {});
  FilterBuffer(filter, std::span<const std::uint8_t>(image.data(), 60), 1, shortMap, {});
  FilterBuffer(filter, {}, 1, shortMap, {});
  EXPECT_EQ(filter.FilterCoeffs.outputGain, 2.0);
}
