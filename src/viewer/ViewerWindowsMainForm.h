#pragma once
// The main-form code of the graphic windows GR1 to GR4, the viewer toolbar, playback and strip
// printing. The windows forward their events here with their window number 1 to 4. TForm1 inherits
// this class (and with it ViewerMainForm).
#include "platform/core/Canvas.h"
#include "viewer/ViewerMainForm.h"
#include "viewer/ViewerWindowsState.h"
#include "viewer/core/HoldRepeat.h"
#include "viewer/core/SignalStrips.h"

#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class GraphWindow;
class QWidget;

// Speed mode: the main cursor while "Decrease of speed" or "Increase of speed" is armed.
enum : int { SpeedCursorDecrease = 100, SpeedCursorIncrease = 101 };

using StripGeometry = zeph::viewer::StripGeometry;
using StripText = zeph::viewer::StripText;

class ViewerWindowsMainForm : public ViewerMainForm, public ViewerWindowsState {
 public:
  void ConnectViewerWindowsHandlers();

  // The form of window 1..4 (Form2..Form5); nullptr for another number or before the forms exist.
  GraphWindow* GraphWindowForm(int window) const;
  // The highest-numbered active window, or GR1 when none is.
  int ActiveGraphWindow() const;
  int OpenGraphWindowCount() const;

  // The viewer's services to the other subsystems (see ViewerService).
  zeph::shell::WindowChannels windowChannels() const override;
  void SetActiveWindows(const std::array<bool, 4>& active) override;
  void HideGraphicWindows() override;
  void HideGraphicWindow(int window) override;
  void CloseGraphicWindows(int last) override;
  void CloseWindowsForNewStudy() override;
  void MarkWindowsEmpty() override;
  void PlaybackTick() override;
  void setTrackBarPosition(std::int32_t position) override;

  // What the event review reads and changes of the windows (see ViewerService; ViewerEditingService.cpp).
  zeph::viewer::GraphViewState& graphView() override;
  float studySampleRate() const override;
  std::optional<float> resampledRate(char letter) const override;
  std::int32_t scrollPosition(int window) const override;
  void setScrollPosition(int window, std::int32_t position) override;
  std::int32_t eventSearchStart(int window) const override;
  void setEventSearchStart(int window, std::int32_t position) override;
  void RedrawTrace(int window) override;
  void EndSpeedMode() override;
  std::int32_t gr1ClickX() const override;
  std::uint8_t gr1ClickBand() const override;
  std::uint8_t gr1ClickedBox() const override;
  void setGr1ClickedBox(std::uint8_t box) override;
  std::vector<std::int32_t> selectedBeats() const override;
  void setSelectedBeatCount(std::uint8_t count) override;
  void DrawPickFrames() override;
  void ClearBeatSelection() override;
  void DropPickedBeats() override;
  std::array<std::int32_t, 2> markerPositions(int window) const override;
  void MarkGr1PopupRedraw() override;
  void setSpeedButtonRepeat(std::function<void(int direction)> repeat) override;
  std::uint8_t reviewOverlayMode() const override;
  void setReviewOverlayMode(std::uint8_t mode) override;

  // What the diagrams use of the windows (see ViewerService; ViewerDiagramsService.cpp).
  float displayRate() const override { return DisplayRate; }
  void setLastDiagramKind(int kind) override { LastDiagramKind = kind; }
  void ShowGraphWindowAt(int window, QRect geometry) override;
  void ScrollGraphWindowTo(int window, std::int32_t position) override;
  void PlaceHoverReadoutBelowMessagePanel() override;
  std::int32_t gr1ScrollPos() const override { return Gr1ScrollPos; }
  void RedrawGr1OnNextScroll() override { Gr1ScrollRedraw = 1; }
  void setApnoeaMarks(std::vector<std::int32_t> marks) override { ApnoeaMarks = std::move(marks); }
  std::int32_t eventLeadIn() const override { return EventLeadIn; }
  void setEventLeadIn(std::int32_t samples) override { EventLeadIn = samples; }
  void setApnoeaHooks(BreathDetectorHook breathDetector, ApnoeaMarkerHook markerPrinter) override;
  std::vector<StripText> PrintStripBands(zeph::platform::Canvas& page, int printerDpi, int top,
                                         const std::vector<int>& windows, std::int32_t shiftBeforeLast) override;

  void SelectGraphWindow(int window) override;
  void ColourGraphButtons() override;
  void BindGraphWindow(int window);
  void RaiseGraphWindows();
  void ClearMainPaintBox(int white) override;
  // Loads a channel file into a window; false when nothing was loaded (the dialog was cancelled or the
  // file was refused), and LoadCancelled is then 1.
  bool LoadGraphWindow(int window);

  // What the windows forward with their number (ViewerGraphWindowEvents.cpp).
  void ShowSpeedCaption(int window);
  void StepSpeedOnClick(zeph::platform::PaintBox* box, QScrollBar* bar, int window);
  void ShowMarkerInterval(QListWidget* listBox, int window);
  void ResetMarkers(zeph::platform::PaintBox* box, int window);
  void DrawMarkers(zeph::platform::PaintBox* box, int window);
  void ToggleMarkerGrab(zeph::platform::PaintBox* box, int window, int x);
  void DragMarkers(QWidget* form, zeph::platform::PaintBox* box, int x, int window);
  void ShowCursorTime(QScrollBar* bar, QLineEdit* edit, int window, int x);
  void LayoutGraphWindow(QWidget* form, zeph::platform::PaintBox* box, int window, QLineEdit* edit,
                         QListWidget* listBox, QScrollBar* bar);
  // Frames a picked beat in GR1 (drawn again, it disappears).
  void DrawBeatFrame(int x);
  // A window's close: flags, active window, mixed count, tiling, buffer.
  void CloseGraphWindow(int window);

  // Toolbar (ViewerToolbar.cpp).
  void BitBtn1Click();
  void OpenGraphWindowButton(int window) override;  // "GR2".."GR4"
  void SpeedButton1Click() override;       // "Open file in the active window"
  void SpeedButton2Click();                // "Decrease of speed"
  void SpeedButton3Click() override;       // "Increase of speed"
  void SpeedButton4Click();                // "Color Graphic"
  void SpeedButton5Click() override;       // "Arrange"
  // The tiling of the open windows below the tool bar that "Arrange" runs.
  void Arrange();
  void SpeedButton6Click();                // "Marker On/Off"
  // Hold-to-repeat of the speed buttons; the event navigator sets the search to repeat (-1 back, +1 on).
  std::function<void(int direction)> OnSpeedButtonRepeat;
  void SpeedButtonPressed(int direction);
  void SpeedButtonReleased();
  void Timer2Timer();

  // Playback (ViewerPlayback.cpp).
  void SpeedButton11Click();  // "Start"
  void SpeedButton12Click();  // "Stop"
  // What "Stop" does outside help mode (the extraction stops playback so).
  void StopPlayback() override;
  void SpeedButton13Click();  // "Rewind"
  void SpeedButton14Click();  // "Forward"
  void TrackBar1Change();
  void SetTrackBarRange();
  // The track bar counts samples of GR1's channel; a window whose channel keeps another rate scrolls to
  // the same moment in its own samples.
  std::int32_t TrackBarToWindow(int window, std::int32_t position) const;
  std::int32_t WindowToTrackBar(int window, std::int32_t position) const;

  // Prints the channel of a window (GR1 in the mixed view: all open windows in bands) as one strip
  // from sample `scrollPos` (see zeph::viewer::DrawSignalStrips), and shows GR1's caption for it;
  // returns the texts it printed (captions, time labels, speed legend).
  std::vector<StripText> DrawSignalStrips(zeph::platform::Canvas& canvas, int scrollPos, int window,
                                          const StripGeometry& geometry);
  // Fills an apnoea event's box on a printed strip with its class (set by the apnoea analysis); the
  // strip itself draws the box's edges.
  std::function<void(zeph::platform::Canvas& canvas, QRect box, int eventCode)> ApnoeaMarkerPrinter;

  // The main form's cursor code: SpeedCursorDecrease/Increase in speed mode, else 0.
  int MainCursorCode = 0;

 private:
  // In context-help mode a tool button opens its help topic and does nothing else.
  bool ShowHelpInstead(int topic);
  void HideCoverPicture();
  // The main paint box no longer shows a diagram: the viewer's buttons come back.
  void ReleaseMainPaintBox();
  void ShowMainCursorOnWindows();
  void ArmSpeedMode(int cursor);
  void JumpScreens(int forward);
  zeph::viewer::HoldRepeat speedButtonHold_;
  int heldDirection_ = 0;
};
