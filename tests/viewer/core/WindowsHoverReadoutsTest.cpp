/*
 * Tests two hover helpers. HoverBandAt maps a vertical position to one of four equal bands, and
 * HoverReadoutFor turns a breath and a pulse channel into readout text. Peaks builds artificial
 * channels whose peak spacing fixes the expected rate. Flat channels and a start near the end of
 * the data check the texts shown when no rate can be measured.
 */
#include "viewer/core/HoverReadouts.h"

#include <gtest/gtest.h>

#include <vector>

namespace zeph::viewer {
namespace {

// A baseline of 100 with a sharp peak of `height` every `period` samples.
std::vector<std::uint8_t> Peaks(int period, int height, int length) {
  // Every sample starts at the baseline 100. Only the seven samples around each multiple of
  // `period` are raised.
  std::vector<std::uint8_t> samples(length, 100);
  const int shape[] = {30, 60, 80, 100, 80, 60, 30};
  // The last peak must fit whole, so a peak whose +3 neighbour would reach `length` is skipped.
  for (int p = period; p + 3 < length; p += period)
    for (int d = -3; d <= 3; ++d) samples[p + d] = std::uint8_t(100 + shape[d + 3] * height / 100);
  return samples;
}

TEST(WindowsHoverReadouts, BandsByQuarterWithBordersGivingNothing) {
  struct Case {
    int y;
    std::optional<HoverBand> band;
  };
  // With a height of 400 each band is 100 high. The exact borders 100, 200 and 300, and the bottom
  // edge 400, give no band.
  for (const Case c : {Case{50, HoverBand::Pulse}, Case{150, HoverBand::Oxygen}, Case{250, HoverBand::Breath},
                       Case{350, HoverBand::Snore}, Case{100, std::nullopt}, Case{200, std::nullopt},
                       Case{300, std::nullopt}, Case{400, std::nullopt}})
    EXPECT_EQ(HoverBandAt(c.y, 400), c.band) << c.y;
}

TEST(WindowsHoverReadouts, RatesFromTwoSuccessivePeaksAtTheChannelsOwnRate) {
  const std::vector<std::uint8_t> flat(16000, 100);
  // Peaks 60 samples apart at 32 samples a second are 1.875 s apart, which is 32 a minute.
  const auto strong = Peaks(60, 100, 4000);
  const auto weak = Peaks(60, 25, 4000);  // found only with the lower swing of the second try
  const auto ecg128 = Peaks(240, 100, 16000);  // 32 a minute at 128 samples per second
  // Peaks 128 samples apart at 32 a second are 4 s apart, giving the 15 breaths a minute expected
  // below.
  const auto breathing = Peaks(128, 100, 4000);
  struct Case {
    const char* name;
    HoverBand band;
    HoverChannel breath, pulse;
    QString text;
  };
  const Case cases[] = {
      {"pulse", HoverBand::Pulse, {flat, 0, 32}, {strong, 500, 32}, "Pulse frequency 32 bpm"},
      {"weak pulse", HoverBand::Pulse, {flat, 0, 32}, {weak, 500, 32}, "Pulse frequency 32 bpm"},
      {"pulse at 128 a second", HoverBand::Pulse, {flat, 0, 32}, {ecg128, 2000, 128}, "Pulse frequency 32 bpm"},
      {"flat pulse", HoverBand::Pulse, {flat, 0, 32}, {flat, 500, 32}, "Can't measure pulse frequency"},
      {"pulse past the end", HoverBand::Pulse, {flat, 0, 32}, {strong, 3990, 32}, "Can't measure pulse frequency"},
      {"breath", HoverBand::Breath, {breathing, 200, 32}, {flat, 0, 32}, "Breath frequency 15 bpm"},
      {"flat breath", HoverBand::Breath, {flat, 0, 32}, {flat, 0, 32}, "Can not measure breath frequency"},
      {"snore", HoverBand::Snore, {flat, 0, 32}, {flat, 0, 32}, "Snore Index"},
  };
  for (const Case& c : cases) EXPECT_EQ(HoverReadoutFor(c.band, c.breath, c.pulse).text, c.text) << c.name;
  // Only the snore readout is checked for asking to show the sample in the edit field.
  EXPECT_TRUE(HoverReadoutFor(HoverBand::Snore, {flat, 0, 32}, {flat, 0, 32}).showSampleInEdit);
}

}  // namespace
}  // namespace zeph::viewer
