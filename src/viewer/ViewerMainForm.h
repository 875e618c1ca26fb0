#pragma once
// The main-form code of this subsystem: its members live in ViewerState; TForm1 inherits this class.
#include "platform/core/Canvas.h"
#include "viewer/ViewerState.h"
#include "viewer/core/SignalRenderer.h"

#include <cstdint>

class QScrollBar;
class TForm1;
namespace zeph::platform {
class PaintBox;
}

class ViewerMainForm : public ViewerState {
 public:
  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectViewerHandlers();

  // Unpacks the event record at `record` into DecodedEventCode and DecodedEventValue.
  void DecodeEventRecord(const std::uint8_t* record);
  // Keeps PrintSelections: mode 2 removes, mode 3 finds, any other mode inserts (see PrintSelections.h).
  std::uint8_t UpdatePrintSelections(std::int32_t key, std::int32_t value, std::uint8_t mode);

  // The marking pass of the shared filter over a channel file image (GR1's hidden "HR VAR" button):
  // narrow and wide beats of an 'E' image go into EventMarks, of a 'C' image into SavedEventMarks.
  void FilterBuffer(const std::uint8_t* buffer, std::int32_t length, std::uint8_t detect);

  // Loads a channel file of data/watch into window 1..4: chosen in the open dialog in view mode 0, the
  // apnoea summary's fixed file in view modes 1..4. LoadCancelled is 1 when no file was chosen; a file
  // that cannot be read or is damaged is reported and leaves the window as it was.
  void LoadChannelFile(int window);
  // Brings every loaded window of a multi-channel study to DisplayRate.
  void ResampleChannels();
  // Disables the viewer's tool buttons while a diagram occupies the main form, enables them otherwise
  // once a study was extracted.
  void EnableViewerButtons();

  // Prepares graphic window n's paint box and scroll bar and draws the window from scratch.
  void SetupGraphWindow(zeph::platform::PaintBox* box, QScrollBar* bar, int n);
  // Draws window n's trace at its scroll bar's position; EraseFirst first removes the previous trace.
  void DrawSignalTrace(zeph::platform::PaintBox* box, QScrollBar* bar, zeph::viewer::TraceMode mode, int n);
  // ECG paper in `area` of `canvas` at PixelsPerMm (mode 7: the on-line monitor's black paper).
  void DrawGrid(zeph::platform::Canvas& canvas, const zeph::viewer::GridArea& area, int mode);
  // What the renderer reads of the main form.
  zeph::viewer::RenderContext CurrentRenderContext() const;

 protected:
  TForm1& form();
  const TForm1& form() const;

 private:
  QWidget* graphWindow(int n) const;
  void applyChannelLetter(int window, char letter);
  void showGraphCaption(const std::optional<QString>& caption);
};
