#pragma once
// The event navigator's step: from the current position, the next or previous position of the
// chosen class in the event map, where the windows scroll to, and the message panel's text when the
// print marks are browsed. The map is scanned only as far as both it and GR1's buffer reach.
#include "eventreview/core/EventCodes.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace zeph::eventreview {

// How far the map may be read: the shorter of the map and GR1's buffer (0 without a map).
std::int64_t MapLimit(std::size_t mapSize, std::int64_t gr1Size);

// Forward: from + 1 upward while below `limit`; backward: from - 1 down to 1 (position 0 is never
// examined). None when no position of the class lies there.
std::optional<std::int64_t> FindEventPosition(std::span<const std::uint8_t> marks, std::int64_t limit,
                                              std::int64_t from, bool forward, const EventClass& eventClass);

struct NavigatorQuery {
  std::span<const std::uint8_t> marks;
  std::int64_t gr1Size = 0;         // GrBufferSize of GR1
  std::int32_t eventPosition = 0;   // where the search starts
  bool forward = true;
  QString classText;                // the class box's text
  int languageIndex = 0;
  ExtremeValues extremes;           // for the print-mark texts of codes 11 to 18
};

struct NavigatorStep {
  std::int32_t eventPosition = 0;     // unchanged when nothing was found
  std::optional<std::int32_t> scrollTo;  // every active window's new scroll position
  std::optional<QString> panelText;   // the message panel's text (print marks only)
};

NavigatorStep FindEvent(const NavigatorQuery& query);

// The scroll position that shows an event 300 samples from the window's left edge (300 for an event
// at 600 or less).
std::int32_t EventScrollPosition(std::int64_t position);

// Samples per strip pixel: GR1's length divided by the strip's width, at least 1, so a record shorter
// than the strip still maps onto it.
std::int64_t StripSamplesPerPixel(std::int64_t gr1Size, int stripWidth);

// The strip cursor's x for a scroll position.
int StripCursorX(std::int64_t scrollPosition, std::int64_t gr1Size, int stripWidth);

}  // namespace zeph::eventreview
