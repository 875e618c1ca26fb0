#pragma once
// The range chosen on GR1's event strip by two double clicks, and what the strip's mouse handlers do
// to GR1: a mouse-down jumps GR1 to its place in the record, or, the first press after a range was
// completed, to the range's start. The handlers run in the order the strip's user sees them: a
// double click passes through the mouse-down and click handlers of both its presses, and its own
// handler works with the x of the mouse-down before it (StripHandlersFor turns Qt's events into that order).
#include <cstdint>
#include <optional>
#include <vector>

namespace zeph::eventreview {

struct StripRangeState {
  std::int32_t StripSelStart = 0, StripSelEnd = 0;  // strip pixels; 0 unset, equal: no range
  std::int32_t StripClickX = 0;
  std::uint8_t StripClickCount = 0;
  std::uint8_t StripJumpPending = 0;
  std::int32_t StripSamplesPerPixel = 0;
  std::int32_t StripSelStartSample = 0, StripSelEndSample = 0;
};

// What a handler asks of GR1 and the strip, in this order.
struct StripEffects {
  std::vector<int> cursorAt;                 // DrawStripCursor at these x, in order
  std::vector<std::int32_t> scrollTo;        // GR1's scroll bar positions, in order
  bool refresh = false;                      // repaint the strip
  bool armSpeedStep = false;                 // TForm1.SpeedButton3Click
  bool clearPicks = false;                   // the click's removal of the picked beats' frames
};

enum class StripButton { Left, Right, Middle };

// N is GR1's buffer length; the panel under the strip is 2 pixels wider than the strip.
StripEffects StripMouseDown(StripRangeState& s, StripButton button, int x, std::int64_t N, int panelWidth);
StripEffects StripClick(StripRangeState& s);
StripEffects StripDblClick(StripRangeState& s, std::int64_t N, int stripWidth);

// The popup's all-of-this-type commands end the range but keep the count, the flag and the samples.
void EndStripRange(StripRangeState& s);

// Qt reports a double click as press, release, double-click, release; the strip's handlers expect
// mouse-down, click, mouse-down, double click, click. The handlers each Qt event runs, in order (a
// release outside the strip is no click and runs none).
enum class QtMouseEvent { Press, Release, DoubleClick };
enum class StripHandler { MouseDown, Click, DblClick };
std::vector<StripHandler> StripHandlersFor(QtMouseEvent event);

}  // namespace zeph::eventreview
