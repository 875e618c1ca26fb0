#pragma once
// Page geometry of a printed signal strip: bands, vertical scale, samples per page, time ticks and
// their labels. All positions are printer dots.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zeph::viewer {

struct StripBand {
  int bottom = 0;
  int height = 0;
};

// One band filling the strip, or `count` stacked bands of equal height for a mixed print
// (band 0 at the bottom). A count below 1 is one band.
std::vector<StripBand> StripBands(int printTop, int bandHeight, int count);

struct StripScale {
  int scale = 1;  // sample units per 1000 dots
  int floor = 0;  // sample value on the band bottom
};

// 255 units per band, or for an SO2 channel ('S') 41 units above 60.
StripScale StripVerticalScale(char channelLetter, int bandHeight);
int StripY(const StripBand& band, const StripScale& scale, int sample);

// Printer dots per sample from the screen's pixels per sample at 25 mm/s.
std::optional<float> StripDotsPerSample(float basePixPerSample, float screenDpi, int printerDpi, int speedCode);

// Samples that fit across the page width.
int StripSamplesPerPage(int pageWidth, float dotsPerSample);

// The printed strip's right edge: the page width, stretched by the speed code for 10 mm/s and slower.
int StripPrintRight(int pageWidth, int speedCode);

// Time ticks stand at the samples 0, n/4, n/2 and 3n/4 of a page of n samples.
bool IsStripTimeTick(int k, int samplesPerPage);

// The time of day of a sample ("0:00:30"), from the channel's start time.
QString StripTimeLabel(int startHour, int startMinute, std::int64_t sampleIndex, float sampleRate);

}  // namespace zeph::viewer
