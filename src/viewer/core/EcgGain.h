#pragma once
// One gain for the ECG bands drawn together (GR1's mixed view, a printed strip): every ECG band is drawn
// at the gain of their one 1 mV step, its trace centred in the part of its band kept for it.
#include <span>

namespace zeph::viewer {

// A part of a band: its bottom row and its height.
struct BandPart {
  int bottom = 0;
  int height = 0;
};

// The channels whose samples are ECG units (53.5 to the millivolt): ECG 1 ('E') and ECG 2 ('C').
bool IsEcgChannel(char letter);

// A band drawn beside others: the part its trace may take, whether it shows an ECG and whether it holds
// the 1 mV step.
struct GainBand {
  BandPart part;
  bool ecg = false;
  bool millivoltStep = false;
};

// The height the 255 sample units of an ECG band take in every ECG band of the set: the lowest part among
// the ECG bands and the band that holds the step, so that the step, drawn at this gain, fits its band and
// is 1 mV for each of them. 0 for a set with neither.
int SharedEcgHeight(std::span<const GainBand> bands);

// The scale (sample units × 1000 per pixel) of ECG traces whose 255 units may take `height` pixels, on a
// surface whose pixel covers `screenPixels` pixels of the screen. The 1 mV step drawn at a scale is the
// whole pixels 53.5 units take there; on the screen at one pixel a pixel it falls short of the traces'
// mV by less than a screen pixel. Where a pixel covers more (a desktop at 1.5×), that shortfall grows
// with it (8 pixels for 8.8: 12 screen pixels against 13.2), so the scale is lowered to the nearest at
// which 1 mV is whole pixels and the step is the traces' mV. 0 for a height that is not above 0.
int EcgScale(int height, float screenPixels);

// A trace `height` high centred in its part (the part itself where the part is not higher).
BandPart CentredTrace(const BandPart& part, int height);

// The height of the 1 mV step over a trace of `scale` sample units × 1000 per pixel or dot: the rows 53.5
// units take there; 0 for a scale that is not above 0.
int MillivoltStepHeight(int scale);

}  // namespace zeph::viewer
