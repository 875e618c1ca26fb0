/*
 * Computes the geometry of a printed signal strip in printer dots. It splits the strip into
 * stacked bands and reserves each band's caption, time and step lines to find its trace area. It
 * maps sample values to heights through a fixed-point scale, converts screen pixels per sample
 * into printer dots per sample for a speed code, and formats the time-tick labels.
 * ApnoeaPrintTracker turns boundary marks into boxes: mark is called for each mark in page order,
 * then finish once at the page's end for an event still open.
 */
#include "viewer/core/StripPrintLayout.h"

#include "viewer/core/SpeedCodes.h"

#include <algorithm>
#include <cmath>

namespace zeph::viewer {

// Integer division drops any remainder below band 0. For example, top 100, height 900 and count 3
// give bands 300 high with bottoms 1000, 700 and 400.
std::vector<StripBand> StripBands(int printTop, int bandHeight, int count) {
  const int bands = std::max(count, 1);
  const int height = bandHeight / bands;
  std::vector<StripBand> result;
  for (int i = 0; i < bands; ++i) result.push_back({printTop + (bands - i) * height, height});
  return result;
}

// Text 40 dots high gives a caption line of 60 dots and an inset of 10.
int StripCaptionLine(int textHeight) { return textHeight + textHeight / 2; }
int StripCaptionInset(int textHeight) { return textHeight / 4; }
// The time label stands 7 dots above the band's bottom; the line keeps a quarter text line above it.
int StripTimeLine(int textHeight) { return textHeight + 7 + textHeight / 4; }

// Never less than 2 dots, even for tiny text.
int StripStepInset(int textHeight) { return std::max(textHeight / 4, 2); }

// Example: text 40, time axis, 'S', no step. The percentage labels take 21, so below is 57 + 21 =
// 78 and above is 60 + 21 = 81. A 600-dot band then traces into 441 dots whose bottom is 78 above
// the band's.
StripBand StripTraceArea(const StripBand& band, int textHeight, bool timeAxis, char channelLetter,
                         bool millivoltStep) {
  const int percentLabels = channelLetter == 'S' ? textHeight / 2 + 1 : 0;
  const int below = (timeAxis ? StripTimeLine(textHeight) : 0) + percentLabels;
  int above = StripCaptionLine(textHeight) + percentLabels;
  if (millivoltStep) {
    // 1 mV is 53.5 of the 255 units the trace's part spans (and a dot), with an inset above and below.
    const int room = band.height - below - 2 * StripStepInset(textHeight) - 1;
    // Solves trace + trace × 53.5/255 = room. For a 600-dot band with nothing below and text 40,
    // room is 579, the trace gets 478 dots, and above grows from 60 to 122.
    above = std::max(above, band.height - below - room * 2550 / (2550 + 535));
  }
  const int height = std::max(band.height - above - below, band.height / 3);
  // When the third-of-band minimum wins, the bottom offset shrinks so the area stays inside the
  // band.
  return {band.bottom - std::min(below, band.height - height), height};
}

// A 500-dot band gives scale 510, so 255 units span 500 dots; for SO2 it gives 82 with floor 60.
// Integer division may leave the top level a little short of the band's top.
StripScale StripVerticalScale(char channelLetter, int bandHeight) {
  const int height = std::max(bandHeight, 1);
  const bool so2 = channelLetter == 'S';
  return {std::max((so2 ? 41000 : 255000) / height, 1), so2 ? 60 : 0};
}

// Scale 510, floor 0, bottom 1000 and sample 255 give 500. Values are not clamped to the band.
int StripY(const StripBand& band, const StripScale& scale, int sample) {
  return band.bottom - (sample - scale.floor) * 1000 / scale.scale;
}

int StripBandMiddle(const StripBand& band, const StripScale& scale, char channelLetter) {
  const int span = (255 - scale.floor) * 1000;
  // For SO2 the scale is recomputed so that 60..255 spans the band's full height, not the trace's
  // 41 units.
  const int levelScale = channelLetter == 'S' ? std::max(span / std::max(band.height, 1), 1) : scale.scale;
  const int top = band.bottom - span / levelScale;
  return band.bottom - (band.bottom - top) / 2;
}

// Pixels over screen dpi gives inches per sample, which printer dpi turns into dots. For example,
// 2 px at 96 dpi on a 300 dpi printer with divisor 1 gives 6.25. The negated comparisons also
// reject NaN.
std::optional<float> StripDotsPerSample(float basePixPerSample, float screenDpi, int printerDpi, int speedCode) {
  const float divisor = SpeedDivisor(speedCode);
  if (!(divisor > 0.0f) || !(screenDpi > 0.0f) || !(basePixPerSample > 0.0f) || printerDpi <= 0) return std::nullopt;
  return basePixPerSample / screenDpi * float(printerDpi) / divisor;
}

int StripSamplesPerPage(int pageWidth, float dotsPerSample) {
  if (!(dotsPerSample > 0.0f) || pageWidth <= 0) return 0;
  // 2480 dots at 6.25 dots per sample gives 396 after truncation.
  return static_cast<int>(std::trunc(pageWidth / dotsPerSample));
}

int StripPrintRight(int pageWidth, int speedCode) {
  // Codes 2..5 multiply the width, so 2480 with code 3 gives 7440; any other code leaves it
  // unchanged.
  return speedCode >= 2 && speedCode <= 5 ? pageWidth * speedCode : pageWidth;
}

bool IsStripTimeTick(int k, int samplesPerPage) {
  const int n = samplesPerPage;
  // Integer division: n = 10 ticks at 0, 2, 5 and 7; n = 0 ticks only at k = 0.
  return k == 0 || k == n / 4 || k == n / 2 || k == 3 * n / 4;
}

// A rate of zero or below labels every sample with the start time. Hours are not zero-padded.
QString StripTimeLabel(int startHour, int startMinute, std::int64_t sampleIndex, float sampleRate) {
  const std::int64_t seconds = sampleRate > 0.0f ? static_cast<std::int64_t>(std::trunc(sampleIndex / sampleRate)) : 0;
  std::int64_t hour = startHour + seconds / 3600;
  std::int64_t minute = startMinute + seconds % 3600 / 60;
  // The minute sum is at most 118 when startMinute is below 60, so one carry suffices. For
  // example, 23:59 plus 61 s gives 24:00:01, which wraps to "0:00:01".
  if (minute >= 60) {
    minute -= 60;
    hour += 1;
  }
  hour %= 24;
  return QStringLiteral("%1:%2:%3")
      .arg(hour)
      .arg(minute, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace zeph::viewer

namespace zeph::viewer {

std::optional<ApnoeaBox> ApnoeaPrintTracker::mark(int k, int x, std::optional<std::int32_t> nextEntry) {
  // The class persists in code_ and applies to every later box until another entry of 30..33
  // replaces it.
  if (nextEntry && *nextEntry >= 30 && *nextEntry <= 33) code_ = *nextEntry;
  ++count_;
  if (count_ == 1) startX_ = x;
  // A first mark before the lead-in closes an event begun before the page, boxed from the page's
  // left edge, and the count restarts.
  if (count_ == 1 && k < leadIn_) {
    count_ = 0;
    return ApnoeaBox{pageLeft_, x, code_};
  }
  if (count_ == 2) {
    count_ = 0;
    return ApnoeaBox{startX_, x, code_};
  }
  return std::nullopt;
}

// Yields a box only while exactly one mark is open. Being const, it leaves the tracker's state
// untouched.
std::optional<ApnoeaBox> ApnoeaPrintTracker::finish(int pageWidth) const {
  if (count_ != 1) return std::nullopt;
  return ApnoeaBox{startX_, pageLeft_ + pageWidth, code_};
}

}  // namespace zeph::viewer
