#pragma once
// GR1's event strip: a map of the whole record, one tick per event of the chosen class, the night
// hours as a tinted band and the selected range as a blue frame; for an extreme value, the place to
// scroll to instead. Also the strip's cursor triangle and its plain repaint. Drawn on the strip's
// canvas; the caller shows the count and moves the windows.
#include "eventreview/core/EventCodes.h"
#include "platform/core/Canvas.h"

#include <cstdint>
#include <optional>
#include <span>

namespace zeph::eventreview {

// Events in the first 300 and the last 10000 samples of GR1's buffer are neither drawn nor counted.
inline constexpr std::int64_t kStripFirstSample = 300;
inline constexpr std::int64_t kStripTailSamples = 10000;

struct StripView {
  std::span<const std::uint8_t> marks;
  std::int64_t gr1Size = 0;  // GrBufferSize of GR1
  std::int32_t nightStart = 0, nightEnd = 0;  // the night band in samples
  std::int32_t selStart = 0, selEnd = 0;      // the selected range in strip pixels; equal: none
};

struct StripResult {
  std::optional<EventClass> eventClass;  // none: the item names no class
  std::int32_t count = 0;
  QColor countColor;                      // the class colour (black for print)
  QColor penColor;                        // the strip pen afterwards (StripPenColor)
  std::optional<std::int32_t> extremeScroll;  // an extreme found: GR1's new scroll position
};

// The whole of TForm1.ComboBox1Change's drawing for the item `classText`.
StripResult DrawEventStrip(zeph::platform::Canvas& canvas, const StripView& view, const QString& classText,
                           int languageIndex, QColor previousPenColor);

// Counts (and, with a canvas, draws) the ticks of a class over the strip's span.
std::int32_t DrawStripTicks(zeph::platform::Canvas* canvas, const StripView& view, const EventClass& eventClass);

// The events of a class in the whole map, its first and last samples included.
std::int32_t CountInMap(std::span<const std::uint8_t> marks, const EventClass& eventClass);

// The first position of an extreme's byte in the strip's span.
std::optional<std::int64_t> FindStripExtreme(const StripView& view, std::uint8_t byte);

// The strip's own repaint: cleared, the range frame, the night band (in silver, once a class was drawn
// and `stripScale`, samples per strip pixel, is known); ticks are not drawn.
void RepaintStrip(zeph::platform::Canvas& canvas, const StripView& view, float stripScale, QColor penColor);

// The small downward triangle that marks GR1's view on the strip, red, or blue while the class box's
// text is red.
void DrawStripCursor(zeph::platform::Canvas& canvas, int x, bool classBoxRed);

inline const QColor kNightBandColor(217, 217, 249);

}  // namespace zeph::eventreview
