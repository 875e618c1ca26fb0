/*
 * Tests the channel-image helpers. An image is a header (letter, rate code, four time bytes)
 * followed by one byte per sample. ResampleChannel raises a channel slower than the display rate
 * by inserting midpoints between samples, and rewrites the rate code to match. RaiseSo2Floor lifts
 * low SO2 samples, ChannelFileProblem checks the header, and ChannelLetter and
 * FixedChannelFileName map letters and modes to window data and file names. In these cases a rate
 * code c stands for 128/(c+1) samples per second: code 0 is 128, 3 is 32, 7 is 16 and 15 is 8.
 */
#include "viewer/core/ChannelFiles.h"

#include <gtest/gtest.h>

using namespace zeph::viewer;

namespace {

std::vector<std::uint8_t> multiChannelImage(char letter, std::uint8_t rateCode, std::vector<std::uint8_t> samples) {
  // The four bytes after the rate code pass through ResampleChannel unchanged.
  std::vector<std::uint8_t> image{static_cast<std::uint8_t>(letter), rateCode, 0x14, 0x12, 0x23, 0x59};
  image.insert(image.end(), samples.begin(), samples.end());
  return image;
}

std::vector<std::uint8_t> ramp(int count) {
  std::vector<std::uint8_t> samples;
  // Stepping by 37 makes neighbouring samples differ, and sometimes fall, so the midpoints are not
  // trivial.
  for (int i = 0; i < count; ++i) samples.push_back(static_cast<std::uint8_t>((i * 37 + 11) % 256));
  return samples;
}

}  // namespace

TEST(ResampleChannel, SixteenToThirtyTwoInterleavesTruncatedMidpoints) {
  const std::vector<std::uint8_t> samples = ramp(100);
  const auto out = ResampleChannel(multiChannelImage('B', 7, samples), 32.0f);
  ASSERT_TRUE(out);
  // 100 samples at 16 per second double to 200 at 32 per second, plus the 6 header bytes, giving
  // 206.
  ASSERT_EQ(out->size(), 206u);
  EXPECT_EQ((std::vector<std::uint8_t>(out->begin(), out->begin() + 6)),
            (std::vector<std::uint8_t>{'B', 3, 0x14, 0x12, 0x23, 0x59}));
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    EXPECT_EQ((*out)[6 + 2 * i], samples[i]) << i;
    // The midpoint is computed in float and truncated. For samples 233 and 14, 233 + (14 - 233)/2
    // = 123.5, which becomes 123.
    EXPECT_EQ((*out)[7 + 2 * i], static_cast<int>(samples[i] + (samples[i + 1] - samples[i]) / 2.0f)) << i;
  }
  // The last sample has no successor, so it is simply repeated.
  EXPECT_EQ((*out)[204], samples.back());
  EXPECT_EQ((*out)[205], samples.back());
}

TEST(ResampleChannel, KeepsFasterChannelsAndCopiesChannelsAtTheDisplayRate) {
  const auto fast = multiChannelImage('E', 0, ramp(50));
  // Code 0 is 128 per second, faster than the display rate of 32, so nothing is returned.
  EXPECT_FALSE(ResampleChannel(fast, 32.0f));  // 128 per second stays at its own rate
  const auto same = multiChannelImage('T', 3, ramp(50));
  EXPECT_EQ(ResampleChannel(same, 32.0f), same);
  EXPECT_EQ(ResampleChannel(*ResampleChannel(multiChannelImage('T', 7, ramp(50)), 32.0f), 32.0f),
            ResampleChannel(multiChannelImage('T', 7, ramp(50)), 32.0f));  // a second run changes nothing
  // An image with no samples still gets its rate code rewritten, from 7 to 3.
  EXPECT_EQ(ResampleChannel(multiChannelImage('T', 7, {}), 32.0f), multiChannelImage('T', 3, {}));
  // A 3-byte image is too short for a header, and a display rate of 0 is refused.
  EXPECT_FALSE(ResampleChannel(std::vector<std::uint8_t>{'T', 7, 0}, 32.0f));
  EXPECT_FALSE(ResampleChannel(same, 0.0f));
}

TEST(ResampleChannel, RateCodeOfTheDisplayRateIsRounded) {
  // The code is 128/rate - 1, so 25.6 gives 5 - 1 = 4. The image grows by rate/8: at 128 per
  // second, 16 × 20 = 320 samples.
  const std::pair<float, int> cases[] = {{128.0f, 0}, {64.0f, 1}, {32.0f, 3}, {16.0f, 7}, {25.6f, 4}};
  for (const auto& [rate, code] : cases) {
    const auto out = ResampleChannel(multiChannelImage('A', 15, ramp(20)), rate);  // 8 per second
    ASSERT_TRUE(out) << rate;
    EXPECT_EQ((*out)[1], code) << rate;
    EXPECT_EQ(out->size(), static_cast<std::size_t>(6 + rate / 8 * 20)) << rate;
  }
}

TEST(ResampleChannel, So2SamplesHaveAFloorOf60) {
  auto image = multiChannelImage('S', 3, {55, 61, 60, 0, 98});
  image[1] = 3;
  // Samples below 60 become 60, and the rest stay as they are, so 55 and 0 both read 60.
  RaiseSo2Floor(image);
  EXPECT_EQ(image, multiChannelImage('S', 3, {60, 61, 60, 60, 98}));
}

TEST(ChannelFiles, DamagedFilesAreNamedAsSuch) {
  struct Case {
    std::vector<std::uint8_t> image;
    int header;
    bool fine;
  };
  // An image is fine only when it holds at least `header` bytes and its rate byte is below 128.
  // The 7-byte 'E' image, the empty image and the codes 128 and 255 all fail.
  const Case cases[] = {
      {{'E', 0, 1, 1, 7, 5, 0x30, 'N'}, 8, true},    {{'E', 0, 1, 1, 7, 5, 0x30}, 8, false},
      {{'A', 3, 1, 1, 7, 5}, 6, true},               {{'A', 3, 1}, 6, false},
      {{}, 6, false},                                {{'A', 127, 1, 1, 7, 5, 9}, 6, true},
      {{'A', 128, 1, 1, 7, 5, 9}, 6, false},         {{'A', 255, 1, 1, 7, 5, 9}, 6, false},
  };
  for (const Case& c : cases) EXPECT_EQ(!ChannelFileProblem(c.image, c.header), c.fine) << c.image.size();
}

TEST(ChannelFiles, LetterTableNamesWindowsAndWhatTheyEnable) {
  const auto p = ChannelLetter('P');
  ASSERT_TRUE(p);
  EXPECT_EQ(p->gr1Caption, "Pulse Wave Graphic IRed channel");
  EXPECT_EQ(p->caption, "Pulse Wave Graphic");
  const auto e = ChannelLetter('E');
  ASSERT_TRUE(e);
  EXPECT_EQ(e->menuItems, (QStringList{"HRVarIndex1", "RRHistogram1", "PulseDiagram1", "RRIntervalAnalysis1"}));
  EXPECT_EQ(e->reportCheckBox, "CheckBox1");
  EXPECT_EQ(ChannelLetter('C')->menuItems, e->menuItems);
  EXPECT_TRUE(ChannelLetter('C')->reportCheckBox.isEmpty());
  EXPECT_EQ(ChannelLetter('S')->menuItems, (QStringList{"SO2Histogram1", "SO2TrendDiagram1"}));
  EXPECT_EQ(ChannelLetter('S')->reportCheckBox, "CheckBox4");
  EXPECT_EQ(ChannelLetter('W')->gr1Caption, "Pulse Wave Graphic Red channel");
  // Lookup is case-sensitive: a lowercase 'e' finds nothing.
  for (char none : {'Z', 'e', '\0', 'X'}) EXPECT_FALSE(ChannelLetter(none)) << none;

  // Modes 0 and 5 to 7 have no fixed file and give an empty name.
  const QString fixed[] = {"", "AFL1.dat", "BRT1.dat", "SAT1.dat", "ECG11.dat", "", "", ""};
  for (int mode = 0; mode < 8; ++mode) EXPECT_EQ(FixedChannelFileName(mode), fixed[mode]) << mode;
}
