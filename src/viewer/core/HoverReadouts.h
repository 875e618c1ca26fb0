#pragma once
// The readouts under the mouse in GR1 while the apnoea summary shows its channels there: which band
// the mouse is in, and the breath or pulse rate from two successive peaks of a channel.
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace zeph::viewer {

enum class HoverBand { Pulse, Oxygen, Breath, Snore };

// The band under y in a box of height h (quarters from the top); nothing on a band border.
std::optional<HoverBand> HoverBandAt(int y, int h);

struct PeakSearch {
  int window;    // W: samples in each half of the peak test
  int minSwing;  // S: each half must span more than this
  int tries;     // N
};

// Samples between two successive peaks: the first peak at or after `from`, the one before it.
// Positions outside the samples count as no peak.
std::optional<int> PeakPeriod(std::span<const std::uint8_t> samples, std::int64_t from, const PeakSearch& search);

struct HoverReadout {
  QString text;
  QString textColor;
  QString background;
  bool showSampleInEdit = false;  // the snore band shows the sample number in the main edit line
};

// A channel a readout measures: its samples (after the header), their rate, and the sample under the
// mouse in it (the moment GR1 shows there, in this channel's own samples).
struct HoverChannel {
  std::span<const std::uint8_t> samples;
  std::int64_t at = 0;
  float rate = 32;
};

// The readout of a band; breath is measured on GR2's channel, pulse on GR4's. The peak searches span
// the same time at every rate (their sample counts are those of 32 samples per second, scaled).
HoverReadout HoverReadoutFor(HoverBand band, const HoverChannel& breath, const HoverChannel& pulse);

}  // namespace zeph::viewer
