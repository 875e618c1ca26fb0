/*
 * Scans the event map for the next or previous byte of a navigator class and turns a found
 * position into the windows' scroll position and the strip cursor's x. FindEvent resolves the
 * class box's text, scans only up to MapLimit, and for print marks alone looks up the panel text
 * of the found byte's code. When the class is unknown or nothing is found, the step keeps the old
 * position and carries no scroll.
 */
#include "eventreview/core/EventNavigator.h"

#include <algorithm>

namespace zeph::eventreview {

namespace {

// Samples kept to the left of a found event once the windows scroll to it.
constexpr std::int64_t kLeftMargin = 300;

// The scan for one kind of class; the matcher is inlined into the loop so a step over a record of
// several million samples stays a plain byte scan.
template <typename Match>
std::optional<std::int64_t> Scan(const std::uint8_t* marks, std::int64_t limit, std::int64_t from, bool forward,
                                 Match match) {
  if (forward) {
    // Starting at from + 1, clamped to 0, so a negative start begins at the map's first byte.
    for (std::int64_t p = std::max<std::int64_t>(from + 1, 0); p < limit; ++p)
      if (match(marks[p])) return p;
  } else {
    // Starting at min(from - 1, limit - 1), so a start beyond the limit begins at the last
    // readable byte; p >= 1 keeps position 0 out.
    for (std::int64_t p = std::min(from - 1, limit - 1); p >= 1; --p)
      if (match(marks[p])) return p;
  }
  return std::nullopt;
}

}  // namespace

std::int64_t MapLimit(std::size_t mapSize, std::int64_t gr1Size) {
  return std::clamp<std::int64_t>(gr1Size, 0, static_cast<std::int64_t>(mapSize));
}

std::optional<std::int64_t> FindEventPosition(std::span<const std::uint8_t> marks, std::int64_t limit,
                                              std::int64_t from, bool forward, const EventClass& c) {
  // The passed limit is GR1's size; clamping it to the map's size keeps every read inside both,
  // and an empty map gives 0 and no read.
  limit = MapLimit(marks.size(), limit);
  const std::uint8_t* m = marks.data();
  switch (c.kind) {
    case EventClass::Kind::Print:
      return Scan(m, limit, from, forward, [](std::uint8_t b) { return (b & kPrintMark) != 0; });
    case EventClass::Kind::Extreme:
      return Scan(m, limit, from, forward, [v = c.value](std::uint8_t b) { return b == v; });
    case EventClass::Kind::Code:
      break;
  }
  // A code class ignores bit 7, so print-marked and unmarked beats of the class both match.
  return Scan(m, limit, from, forward, [v = c.value](std::uint8_t b) { return (b & kCodeMask) == v; });
}

NavigatorStep FindEvent(const NavigatorQuery& q) {
  NavigatorStep step;
  step.eventPosition = q.eventPosition;
  const std::optional<EventClass> c = NavigatorClass(q.classText, q.languageIndex);
  if (!c) return step;
  const auto found = FindEventPosition(q.marks, q.gr1Size, q.eventPosition, q.forward, *c);
  if (!found) return step;
  // The panel text comes from the code of the byte just found; other classes leave panelText
  // empty.
  if (c->kind == EventClass::Kind::Print)
    step.panelText = PrintMarkText(CodeOf(q.marks[static_cast<std::size_t>(*found)]), q.languageIndex, q.extremes);
  step.eventPosition = static_cast<std::int32_t>(*found);
  step.scrollTo = EventScrollPosition(*found);
  return step;
}

std::int32_t EventScrollPosition(std::int64_t p) {
  // An event at 1000 scrolls to 700, one at 601 to 301, one at 600 or less to 300.
  return static_cast<std::int32_t>(p > 2 * kLeftMargin ? p - kLeftMargin : kLeftMargin);
}

std::int64_t StripSamplesPerPixel(std::int64_t gr1Size, int stripWidth) {
  if (stripWidth <= 0) return 1;
  // 1,000,000 samples on an 800-pixel strip give 1250 per pixel; 500 samples give 1.
  return std::max<std::int64_t>(gr1Size / stripWidth, 1);
}

int StripCursorX(std::int64_t scrollPosition, std::int64_t gr1Size, int stripWidth) {
  // Integer division truncates: scroll 2500 at 1250 samples per pixel gives x 2.
  return static_cast<int>(scrollPosition / StripSamplesPerPixel(gr1Size, stripWidth));
}

}  // namespace zeph::eventreview
