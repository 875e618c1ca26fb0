#pragma once
// Page geometry of a printed signal strip: bands, vertical scale, samples per page, time ticks and
// their labels. All positions are printer dots.
#include "viewer/core/EcgGain.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zeph::viewer {

using StripBand = BandPart;

// One band filling the strip, or `count` stacked bands of equal height for a mixed print
// (band 0 at the bottom). A count below 1 is one band.
std::vector<StripBand> StripBands(int printTop, int bandHeight, int count);

struct StripScale {
  int scale = 1;  // sample units per 1000 dots
  int floor = 0;  // sample value on the band bottom
};

// The lines a band keeps for its texts, for text `textHeight` dots high: a caption line at its top
// (the band's caption, and on the top band the paper speed), the text set a quarter line below the
// band's top; and, on the band that carries the time axis, a line at its bottom for the time labels.
int StripCaptionLine(int textHeight);
int StripCaptionInset(int textHeight);
int StripTimeLine(int textHeight);

// The part of a band its trace is scaled into: below the caption line, above the time line when the
// band carries the time axis, and for SO2 ('S') a further half line in at both ends, so that the
// percentage labels centred on their lines stay inside the trace's part. The band that holds the 1 mV
// step (the top one) keeps a caption line as high as the step at the trace's scale and an inset above
// and below it. At least a third of the band.
StripBand StripTraceArea(const StripBand& band, int textHeight, bool timeAxis, char channelLetter,
                         bool millivoltStep = false);
// The inset of the step above the trace's part and below the band's top.
int StripStepInset(int textHeight);

// 255 units per band, or for an SO2 channel ('S') 41 units above 60.
StripScale StripVerticalScale(char channelLetter, int bandHeight);
int StripY(const StripBand& band, const StripScale& scale, int sample);
// The middle of a band between its bottom and the level of sample 255 (for SO2 measured over the
// band's whole height).
int StripBandMiddle(const StripBand& band, const StripScale& scale, char channelLetter);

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

namespace zeph::viewer {

// An apnoea event's box on a printed page, from x1 to x2, with its class code (30..33).
struct ApnoeaBox {
  int x1 = 0;
  int x2 = 0;
  int code = 0;
};

// Pairs the boundary marks (start, end) of apnoea events met while a page is printed. The page starts
// `leadIn` samples before the event it was printed for, so a mark before that is the end of an event
// that began before the page.
class ApnoeaPrintTracker {
 public:
  ApnoeaPrintTracker(int leadIn, int pageLeft) : leadIn_(leadIn), pageLeft_(pageLeft) {}

  // A boundary mark at printed sample k and x; `nextEntry` is the mark table's entry after the mark,
  // the event's class when it is 30..33. Returns the box the mark closes.
  std::optional<ApnoeaBox> mark(int k, int x, std::optional<std::int32_t> nextEntry);
  // The event still open at the page's end, boxed to the right edge of the page itself.
  std::optional<ApnoeaBox> finish(int pageWidth) const;

 private:
  int leadIn_;
  int pageLeft_;
  int code_ = 0;
  int count_ = 0;
  int startX_ = 0;
};

}  // namespace zeph::viewer
