#pragma once
// Draws a channel of a graphic window on its canvas as ECG paper. SetupGraphWindow prepares a window
// (scroll range, visible samples, background, grid, trace colour) and draws it from scratch;
// DrawSignalTrace draws the trace. The trace is drawn with the pen in not-XOR mode, so drawing it again
// removes it: scrolling draws the old trace again at the old position, which erases it, and then the
// new one, without repainting background or grid. A drawing of the trace flips each pixel it covers
// once (one stroke of the canvas), so the lines of a narrow R peak that overlap keep their pixels. GR1 can show every open window's channel in stacked
// bands (the mixed view); while the apnoea summary is shown (view mode 7) apnoea events are marked.
#include "platform/core/Canvas.h"
#include "viewer/core/EcgGrid.h"
#include "viewer/core/GraphView.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace zeph::viewer {

// The paint box: its place (left edge and top of the drawing inside its canvas) and size.
struct PaintGeometry {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The scroll bar of a window: SetupGraphWindow sets its range and position, DrawSignalTrace reads the
// position.
struct ScrollBarModel {
  int position = 0;
  int min = 0;
  int max = 0;
};

// What the renderer reads of the rest of the program.
struct RenderContext {
  int recorderKind = 2;
  double sampleRate = 128;  // samples per second, for the time label
  int viewMode = 0;         // 7: the apnoea summary is shown and its events are marked
  std::span<const std::int32_t> apnoeaMarks;  // 1 at each apnoea event's start and end sample
  int eventLeadIn = 0;                        // samples shown before an event
  GridSurface grid;
};

enum class TraceMode {
  Draw = 0,        // draw the trace at the scroll bar's position
  EraseFirst = 1,  // first remove the trace the previous drawing of the window left
};

inline constexpr int ApnoeaViewMode = 7;
inline const QString MixedCaption = "Mixed Graphics";

// Draws window n's trace (GR1 in the mixed view: every open window's band). Returns the caption GR1's
// form is to show, when the drawing sets one.
std::optional<QString> DrawSignalTrace(GraphViewState& view, platform::Canvas& canvas, const PaintGeometry& box,
                                       int barPosition, TraceMode mode, int n, const RenderContext& context);

// Prepares window n and draws it from scratch; leaves the canvas pen in not-XOR mode.
std::optional<QString> SetupGraphWindow(GraphViewState& view, platform::Canvas& canvas, const PaintGeometry& box,
                                        ScrollBarModel& bar, int n, const RenderContext& context);

// "H:MM:SS" and two blanks: the time of day of sample p0 of a channel starting at hour:minute.
QString TimeLabel(std::uint32_t p0, double sampleRate, int startHour, int startMinute);

// Where the time label of a band stands (its top-left corner): (5, band bottom - 20).
inline constexpr int TimeLabelX = 5;
inline constexpr int TimeLabelRise = 20;

// GR1's mixed view keeps in each band a line at its top for the band's caption (written MixedCaptionInset
// below the band's top) and one at its bottom for its time label, and in the top band's caption line the
// 1 mV step; the trace is scaled into the part between them, so that it runs over none of them. Every
// ECG band is drawn at one gain, that of the step, in the middle of its part.
inline constexpr int MixedCaptionInset = 2;
struct MixedLines {
  int above = 0;  // pixels of the band above its trace's part
  int below = 0;  // and below it
};
// For texts `textHeight` pixels high in a band `bandHeight` high; the trace keeps at least a third of it.
MixedLines MixedBandLines(int textHeight, int bandHeight, bool millivoltStep);

}  // namespace zeph::viewer
