#pragma once
// What the signal viewer offers the other subsystems' forms: the graphic windows GR1 to GR4 and
// their view state, the main paint box, the viewer's tool buttons and playback, the shared filter
// and the strips chosen for printing.
#include "shell/core/AnalysisMenuRules.h"
#include "viewer/core/BiquadFilter.h"
#include "viewer/core/PrintSelections.h"

#include <QString>

#include <array>
#include <cstdint>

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
  virtual void SpeedButton5Click() = 0;   // "Arrange"
  // One step of playback (the main timer's tick).
  virtual void PlaybackTick() = 0;

  // The program-wide two-section filter, shared with the ECG analysis window.
  virtual zeph::viewer::BiquadFilter& sharedFilter() = 0;
  // The strips chosen for printing (see zeph::viewer::UpdatePrintSelections).
  virtual std::uint8_t UpdatePrintSelections(std::int32_t key, std::int32_t value, std::uint8_t mode) = 0;
  virtual const zeph::viewer::PrintSelection& printSelection(int slot) const = 0;
  virtual void ClearPrintSelections() = 0;

 protected:
  ~ViewerService() = default;
};

}  // namespace zeph::services
