#pragma once
// The main-form code of this subsystem: its members live in ViewerState; the graphic windows' code
// builds on it (ViewerWindowsMainForm), and TForm1 inherits that. It offers the other subsystems the
// ViewerService and reaches them only through the services handed in by LinkViewer.
#include "platform/core/Canvas.h"
#include "services/EventReviewService.h"
#include "services/MainWindow.h"
#include "services/MonitorService.h"
#include "services/RecorderService.h"
#include "services/ReportService.h"
#include "services/ShellService.h"
#include "services/ViewerService.h"
#include "viewer/ViewerState.h"
#include "viewer/core/SignalRenderer.h"

#include <cstdint>

class QScrollBar;
namespace zeph::platform {
class PaintBox;
}

// The services of the other subsystems that the viewer's forms use.
struct ViewerLinks {
  zeph::services::MainWindowControls* window = nullptr;
  zeph::services::ShellService* shell = nullptr;
  zeph::services::RecorderService* recorder = nullptr;
  zeph::services::ReportService* report = nullptr;
  zeph::services::MonitorService* monitor = nullptr;
  zeph::services::EventReviewService* events = nullptr;
};

class ViewerMainForm : public ViewerState, public zeph::services::ViewerService {
 public:
  // Hands in the services above; run once by TForm1's constructor before anything else.
  void LinkViewer(const ViewerLinks& links) { links_ = links; }
  zeph::services::MainWindowControls& mainWindow() const { return *links_.window; }
  zeph::services::ShellService& shell() const { return *links_.shell; }
  zeph::services::RecorderService& recorder() const { return *links_.recorder; }
  zeph::services::ReportService& report() const { return *links_.report; }
  zeph::services::MonitorService& monitor() const { return *links_.monitor; }
  zeph::services::EventReviewService& events() const { return *links_.events; }

  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectViewerHandlers();

  // Unpacks the event record at `record` into DecodedEventCode and DecodedEventValue.
  void DecodeEventRecord(const std::uint8_t* record);
  // Keeps PrintSelections: mode 2 removes, mode 3 finds, any other mode inserts (see PrintSelections.h).
  std::uint8_t UpdatePrintSelections(std::int32_t key, std::int32_t value, std::uint8_t mode) override;
  const zeph::viewer::PrintSelection& printSelection(int slot) const override;
  void ClearPrintSelections() override;
  zeph::viewer::BiquadFilter& sharedFilter() override { return SharedFilter; }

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
  void EnableViewerButtons() override;
  int lastDiagramKind() const override { return LastDiagramKind; }
  void KeepDialogFilterOnce() override { KeepDialogFilter = 1; }
  void setOpenDialogFilter(const QString& filter) override { OpenDialogFilter = filter; }
  // The extracted study's rates and pixel scales.
  void ShowStudyAtRate(float rate, int speedCode) override;
  void ResetViewForNewStudy() override;

  // Prepares graphic window n's paint box and scroll bar and draws the window from scratch.
  void SetupGraphWindow(zeph::platform::PaintBox* box, QScrollBar* bar, int n);
  // Draws window n's trace at its scroll bar's position; EraseFirst first removes the previous trace.
  void DrawSignalTrace(zeph::platform::PaintBox* box, QScrollBar* bar, zeph::viewer::TraceMode mode, int n);
  // ECG paper in `area` of `canvas` at PixelsPerMm (mode 7: the on-line monitor's black paper).
  void DrawGrid(zeph::platform::Canvas& canvas, const zeph::viewer::GridArea& area, int mode);
  // What the renderer reads of the main form.
  zeph::viewer::RenderContext CurrentRenderContext() const;
  // ... for drawing on `box`, whose pixels cover as many screen pixels as the desktop's scale.
  zeph::viewer::RenderContext BoxRenderContext(const zeph::platform::PaintBox& box) const;

 private:
  QWidget* graphWindow(int n) const;
  ViewerLinks links_;
  void applyChannelLetter(int window, char letter);
  void showGraphCaption(const std::optional<QString>& caption);
};
