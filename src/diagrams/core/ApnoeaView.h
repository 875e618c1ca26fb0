#pragma once
// The apnoea summary view: the count table painted on the list box, the jump from an event-list line
// to its event, and the hatched box with its class letter that marks an event on printed strips.
#include "diagrams/core/ApnoeaResults.h"
#include "diagrams/core/DiagramSurface.h"

#include <QRect>

#include <cstdint>
#include <optional>
#include <span>

namespace zeph::diagrams {

// Paints the count table (labels in the interface language, class columns placed by their header
// lengths) and rewrites the table layout cells of `summary`. TableRowHeight is read, not set.
void DrawCountTable(DiagramSurface& surface, const ApnoeaCountTable& table, ApnoeaSummaryRecord& summary,
                    int languageIndex, bool smallScreen);

// Lead-in before an event when GR1 jumps to it: 320 samples, 1280 from the first printed event strip on.
inline constexpr std::int32_t ScreenLeadIn = 320, PrintLeadIn = 1280;

struct EventJump {
  bool printing = false;
  std::int32_t printStartSample = 0;  // printing: the first sample of the strip
  std::int32_t scrollPosition = 0;    // on screen: GR1's scroll position
};

// The jump of event-list line `index`. A line outside the used list jumps nowhere. Printing sets the
// lead-in to 1280 for good. The screen position is converted by ECG rate / display rate, taken as 1
// while either is unknown (0).
std::optional<EventJump> JumpToEvent(int index, std::span<const std::int32_t> eventListStarts, bool printing,
                                     std::int32_t& eventLeadIn, float ecgRate, float displayRate);

// The hatched box of an event on a printed strip, from (x1, y1) to (x2, y2), 45-degree lines a
// fortieth of its height apart (at least 1), with the class letter of a marker code 30..33 in its middle.
void DrawApnoeaMarker(platform::Canvas& canvas, QRect box, int markerCode, int fontSize);

}  // namespace zeph::diagrams
