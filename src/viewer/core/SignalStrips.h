#pragma once
// The printed signal strip: the channel of one graphic window, or the stacked bands of GR1 in the
// mixed view, drawn across one page of a printer canvas with time ticks, the paper speed and the
// captions; in the apnoea view (view mode 7) also the apnoea events' marks and boxes. The printer twin
// of the screen renderer: it reads and writes the same view state.
#include "platform/core/Canvas.h"
#include "viewer/core/GraphView.h"
#include "viewer/core/SignalRenderer.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace zeph::viewer {

// Printer geometry of one strip, in printer dots.
struct StripGeometry {
  int top = 0;         // top of the band
  int bandHeight = 0;
  int left = 0;
  int pageWidth = 0;
  int printerDpi = 300;
  float screenDpi = 96.0f;  // the screen resolution the windows' pixel scales were set for
};

// A text the strip printed, at its top-left corner, with the box it covers on the page and the frame it
// belongs in (its band, from the page's left edge to its right edge).
struct StripText {
  QPoint at;
  QString text;
  QRect box;
  QRect frame;
};

// What the strip reads besides the view state.
struct StripContext {
  RenderContext render;
  // The captions of GR1..GR4 (entry 0 unused), printed beside a strip of one window.
  std::array<QString, GraphWindowCount + 1> windowCaptions;
  // Fills an apnoea event's box with its class; the strip draws the box's edges.
  std::function<void(platform::Canvas& canvas, QRect box, int eventCode)> apnoeaMarker;
};

// Prints window `window`'s channel (GR1 in the mixed view: every open window's band) from sample
// `scrollPos` (kept in the apnoea view, where the apnoea analysis sets PrintStartSample). Each band
// keeps a caption line at its top (its caption; the paper speed on the top band), and the band with the
// time axis a line at its bottom for the time labels; the trace is scaled into the rest, so no text
// stands on another or over the trace's range. Every ECG band of the strip is drawn at one gain, that of
// the strip's one 1 mV step, in the middle of its rest. Each band draws its channel at its own time scale from
// the strip's start moment (a channel faster than the study's, such as a 128-per-second ECG beside
// 32-per-second channels, from the same moment as the others). Leaves in
// `view` the band last printed: WorkBuffer, WorkBufferLength, CurScrollPos, CurSpeedCode,
// CurPixPerSample (printer dots per sample), PrintStartSample, the RecordStart fields and PrintRight.
// Returns the texts it printed (time labels, speed legend, captions).
std::vector<StripText> DrawSignalStrips(GraphViewState& view, platform::Canvas& canvas, int scrollPos, int window,
                                        const StripGeometry& geometry, const StripContext& context);

// The caption GR1 shows while window `window` is printed: "Апнеа графики" / "Apnoea Graphics" for a
// mixed print, GR1's channel caption outside the mixed view, nothing otherwise.
std::optional<QString> StripPrintCaption(const GraphViewState& view, int window, int languageIndex);

}  // namespace zeph::viewer
