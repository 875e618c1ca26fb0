/*
 * Turns the event strip's mouse handlers into requests to GR1. Each mouse-down places the strip
 * cursor and scrolls GR1 to the pixel's share of the buffer. Two double clicks on different pixels
 * set a range, convert it to samples and arm a jump. The next mouse-down then also scrolls to the
 * range's start. StripRangeState carries the range, the click count and the pending flag between
 * calls, and StripHandlersFor fixes the order in which Qt's events reach these handlers.
 */
#include "eventreview/core/StripRange.h"

#include "eventreview/core/EventNavigator.h"

#include <utility>

namespace zeph::eventreview {

namespace {

// GR1's samples per pixel of the panel under the strip, as the jumps use it.
std::int64_t PanelSamplesPerPixel(std::int64_t N, int panelWidth) { return panelWidth > 0 ? N / panelWidth : 0; }

// The scroll position is x times N / panelWidth in integer steps. For example, N 10000 and
// panelWidth 402 give 24 samples per pixel, so x 100 scrolls to 2400. A panel width of 0 or less
// always scrolls to 0.
std::int32_t ScrollFor(std::int64_t N, int panelWidth, std::int32_t x) {
  return static_cast<std::int32_t>(x * PanelSamplesPerPixel(N, panelWidth));
}

}  // namespace

StripEffects StripMouseDown(StripRangeState& s, StripButton button, int x, std::int64_t N, int panelWidth) {
  StripEffects e;
  s.StripClickX = x;
  e.cursorAt.push_back(x);
  e.scrollTo.push_back(ScrollFor(N, panelWidth, x));
  if (button == StripButton::Right) {
    s.StripSelStart = s.StripSelEnd = 0;
    s.StripClickCount = 0;
    e.refresh = true;
  }
  // The armed jump runs after this press's own scroll, so it is the second entry of each list and
  // GR1 ends at the range's start. StripClickX also becomes that start, so a following double
  // click reads the start rather than the pressed x.
  if (s.StripJumpPending == 1) {
    s.StripClickX = s.StripSelStart;
    e.cursorAt.push_back(s.StripSelStart);
    e.scrollTo.push_back(ScrollFor(N, panelWidth, s.StripSelStart));
    e.armSpeedStep = true;
    s.StripJumpPending = 0;
  }
  return e;
}

StripEffects StripClick(StripRangeState&) {
  StripEffects e;
  e.clearPicks = true;
  return e;
}

StripEffects StripDblClick(StripRangeState& s, std::int64_t N, int stripWidth) {
  StripEffects e;
  // A double click after a completed range starts a new one from nothing and drops any jump that
  // is still armed.
  if (s.StripClickCount == 2) {
    s.StripSelStart = s.StripSelEnd = 0;
    s.StripClickCount = 0;
    s.StripJumpPending = 0;
  }
  (s.StripSelStart == 0 ? s.StripSelStart : s.StripSelEnd) = s.StripClickX;
  ++s.StripClickCount;
  // Two double clicks on the same pixel set no range and arm no jump, but the count still reaches
  // 2, so the next double click starts over.
  if (s.StripSelStart != 0 && s.StripSelEnd != 0 && s.StripSelStart != s.StripSelEnd) {
    if (s.StripSelStart > s.StripSelEnd) std::swap(s.StripSelStart, s.StripSelEnd);
    s.StripSamplesPerPixel = static_cast<std::int32_t>(StripSamplesPerPixel(N, stripWidth));
    s.StripSelStartSample = s.StripSelStart * s.StripSamplesPerPixel;
    s.StripSelEndSample = s.StripSelEnd * s.StripSamplesPerPixel;
    e.refresh = true;
    s.StripJumpPending = 1;
  }
  return e;
}

void EndStripRange(StripRangeState& s) { s.StripSelStart = s.StripSelEnd = 0; }

std::vector<StripHandler> StripHandlersFor(QtMouseEvent event) {
  switch (event) {
    case QtMouseEvent::Press: return {StripHandler::MouseDown};
    case QtMouseEvent::Release: return {StripHandler::Click};
    // The double click's own mouse-down runs first and stores its x, which StripDblClick then
    // places into the range.
    case QtMouseEvent::DoubleClick: return {StripHandler::MouseDown, StripHandler::DblClick};
  }
  return {};
}

}  // namespace zeph::eventreview
