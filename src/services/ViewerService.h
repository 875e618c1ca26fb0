#pragma once
// What the signal viewer offers the other subsystems' forms: the graphic windows GR1 to GR4 and
// their view state, the main paint box, the viewer's tool buttons and playback, the shared filter
// and the strips chosen for printing.
#include "shell/core/AnalysisMenuRules.h"
#include "platform/core/Canvas.h"
#include "viewer/core/BiquadFilter.h"
#include "viewer/core/GraphView.h"
#include "viewer/core/PrintSelections.h"
#include "viewer/core/SignalStrips.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zeph::services {

class ViewerService {
 public:
  // The channel letter, open and active flags of GR1..GR4 ('Z' for a window without a channel).
  virtual zeph::shell::WindowChannels windowChannels() const = 0;
  // Makes exactly the windows marked here (GR1..GR4) active.
  virtual void SetActiveWindows(const std::array<bool, 4>& active) = 0;
  virtual void HideGraphicWindows() = 0;
  virtual void HideGraphicWindow(int window) = 0;
  // Closes the forms of GR1 to GR<last>.
  virtual void CloseGraphicWindows(int last) = 0;

  // "Extract Data File": playback stopped, every window closed, unopened and back at its start.
  virtual void CloseWindowsForNewStudy() = 0;
  // "Stop" without its help test: playback ends and the open windows come to the front.
  virtual void StopPlayback() = 0;
  // The extracted study is shown at `rate` samples per second with speed code `speedCode`: the
  // rates and the pixel scales of all four windows.
  virtual void ShowStudyAtRate(float rate, int speedCode) = 0;
  // Every window that holds a buffer marks it as holding no channel ('Z').
  virtual void MarkWindowsEmpty() = 0;
  // The viewer's members of the study view reset (speed codes by the current study's recorder kind).
  virtual void ResetViewForNewStudy() = 0;

  virtual void ClearMainPaintBox(int white) = 0;
  virtual void EnableViewerButtons() = 0;
  // The diagram the main paint box showed last (0 none).
  virtual int lastDiagramKind() const = 0;
  // The next channel load keeps the open dialog's filter given here.
  virtual void KeepDialogFilterOnce() = 0;
  virtual void setOpenDialogFilter(const QString& filter) = 0;
  virtual void SpeedButton1Click() = 0;   // "Open file in the active window"
  // The main window took another cursor than a speed cursor: a double click in a window no longer
  // steps its speed, and GR1 picks beats again.
  virtual void EndSpeedMode() = 0;
  virtual void SpeedButton5Click() = 0;   // "Arrange"
  // One step of playback (the main timer's tick).
  virtual void PlaybackTick() = 0;
  // Moves the playback track bar (its change handler runs as for the user's move).
  virtual void setTrackBarPosition(std::int32_t position) = 0;

  // The program-wide two-section filter, shared with the ECG analysis window.
  virtual zeph::viewer::BiquadFilter& sharedFilter() = 0;
  // The strips chosen for printing (see zeph::viewer::UpdatePrintSelections).
  virtual std::uint8_t UpdatePrintSelections(std::int32_t key, std::int32_t value, std::uint8_t mode) = 0;
  virtual const zeph::viewer::PrintSelection& printSelection(int slot) const = 0;
  virtual void ClearPrintSelections() = 0;

  // The event review's view of the graphic windows: their buffers, lengths, scroll positions, speed
  // codes, pixel scales and flags (GR1's image is the one the event map covers).
  virtual zeph::viewer::GraphViewState& graphView() = 0;
  // The samples per second of the study, and the display rate a channel letter was resampled to in
  // this study (none when the study's channels were not resampled).
  virtual float studySampleRate() const = 0;
  virtual std::optional<float> resampledRate(char letter) const = 0;
  // A window's scroll position (its ScrollBar1); setting it runs the window's scroll handler.
  virtual std::int32_t scrollPosition(int window) const = 0;
  virtual void setScrollPosition(int window, std::int32_t position) = 0;
  // Where the event navigator's next search in a window starts.
  virtual std::int32_t eventSearchStart(int window) const = 0;
  virtual void setEventSearchStart(int window, std::int32_t position) = 0;
  // Draws a window's trace once more at its scroll position (not-XOR: once removes it, twice shows it).
  virtual void RedrawTrace(int window) = 0;
  // GR1's last mouse-down: x in pixels, band (1 upper half, 2 lower), and the box clicked (1 the trace,
  // 2 the event strip).
  virtual std::int32_t gr1ClickX() const = 0;
  virtual std::uint8_t gr1ClickBand() const = 0;
  virtual std::uint8_t gr1ClickedBox() const = 0;
  virtual void setGr1ClickedBox(std::uint8_t box) = 0;
  // The beats picked in GR1 (x in pixels, in picking order) and their count, which the popup's
  // commands count down.
  virtual std::vector<std::int32_t> selectedBeats() const = 0;
  virtual void setSelectedBeatCount(std::uint8_t count) = 0;
  // Draws the frames of the shown picks once more (not-XOR: it removes or restores them), around a
  // redraw of GR1 from scratch.
  virtual void DrawPickFrames() = 0;
  // Removes every picked beat's frame and empties the picks; GR1 scrolls again.
  virtual void ClearBeatSelection() = 0;
  // A click on the event strip: the frames go and the picks are emptied (the shown count and GR1's
  // scroll bar stay as they are).
  virtual void DropPickedBeats() = 0;
  // x in pixels of a window's marker 1 and marker 2.
  virtual std::array<std::int32_t, 2> markerPositions(int window) const = 0;
  // GR1's next scroll first redraws its trace once (the popup opened over it: Gr1PopupRedraw).
  virtual void MarkGr1PopupRedraw() = 0;
  // "Increase of speed": the picks are cleared and the next double click on a window steps its speed.
  virtual void SpeedButton3Click() = 0;
  // Held down, "Decrease of speed" and "Increase of speed" repeat this (-1 back, +1 on).
  virtual void setSpeedButtonRepeat(std::function<void(int direction)> repeat) = 0;
  // 0 until something sets the review overlay; the navigator entry and the extraction clear it.
  virtual std::uint8_t reviewOverlayMode() const = 0;
  virtual void setReviewOverlayMode(std::uint8_t mode) = 0;

  // What the diagrams and the apnoea summary use of the windows.
  virtual float displayRate() const = 0;
  virtual void setLastDiagramKind(int kind) = 0;
  // Window 1..4 becomes the only active window; the GR buttons are recoloured.
  virtual void SelectGraphWindow(int window) = 0;
  virtual void ColourGraphButtons() = 0;
  // "GR2".."GR4": loads the window when it is not open (in view modes 1..4 the apnoea file of the mode).
  virtual void OpenGraphWindowButton(int window) = 0;
  // Puts a window's form at `geometry` of the main window's client area, on top, and shows it.
  virtual void ShowGraphWindowAt(int window, QRect geometry) = 0;
  // Sets a window's scroll position and runs its scroll handler even when the position stays.
  virtual void ScrollGraphWindowTo(int window, std::int32_t position) = 0;
  virtual std::int32_t gr1ScrollPos() const = 0;
  // GR1's next scroll redraws it at once (a jump to an apnoea event).
  virtual void RedrawGr1OnNextScroll() = 0;
  // GR1's hover readout (Label14, "Snore Index") goes to the message panel's left edge, 8 pixels below
  // the panel; it shows when the mouse moves over GR1 in the apnoea view.
  virtual void PlaceHoverReadoutBelowMessagePanel() = 0;
  // The apnoea events on GR1 and on printed strips: the per-sample marks, and the lead-in before an
  // event, at whose sample printed strips draw an arrow.
  virtual void setApnoeaMarks(std::vector<std::int32_t> marks) = 0;
  virtual std::int32_t eventLeadIn() const = 0;
  virtual void setEventLeadIn(std::int32_t samples) = 0;
  // The breath detection run on the resampled air-flow and effort channels of the apnoea summary, and
  // the filling of an event's box on printed strips.
  using BreathDetectorHook = std::function<void(std::vector<std::uint8_t>& image, int kind)>;
  using ApnoeaMarkerHook = std::function<void(zeph::platform::Canvas& canvas, QRect box, int eventCode)>;
  virtual void setApnoeaHooks(BreathDetectorHook breathDetector, ApnoeaMarkerHook markerPrinter) = 0;
  // Prints bands of strips on a page from `top`, one per window listed, each with its ECG paper, from
  // the window's scroll position (in the apnoea view from PrintStartSample, which `shiftBeforeLast`
  // samples move on before the last band), at the printer's pixels per millimetre. Returns the texts
  // printed (time labels, speed legends, captions).
  virtual std::vector<zeph::viewer::StripText> PrintStripBands(zeph::platform::Canvas& page, int printerDpi, int top,
                                                               const std::vector<int>& windows,
                                                               std::int32_t shiftBeforeLast) = 0;

 protected:
  ~ViewerService() = default;
};

}  // namespace zeph::services
