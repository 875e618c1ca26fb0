#pragma once
// What the ECG event map and review offer the other subsystems' forms: the per-sample event maps and
// the R-peak pass that makes them, the "Arrow" entry of the event navigator, and the event review's
// part of the first graphic window (its event strip, beat-editing popup and search settings).
#include "eventreview/core/RPeakPass.h"

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QWidget;
namespace zeph::platform {
class PaintBox;
}

namespace zeph::services {

// GR1's controls that the event review works with; GR1 hands them in when it is built.
struct Gr1Controls {
  QWidget* form = nullptr;
  zeph::platform::PaintBox* PaintBox1 = nullptr;  // the trace
  QScrollBar* ScrollBar1 = nullptr;
  QFrame* Panel1 = nullptr;                        // the event strip's panel
  zeph::platform::PaintBox* PaintBox2 = nullptr;  // the event strip
  QLabel* Panel2 = nullptr;                        // the event count
  QFrame* Panel3 = nullptr;                        // the search settings
  QLabel* Panel4 = nullptr;                        // the wait panel
  QLabel *Label1 = nullptr, *Label2 = nullptr, *LabeledEdit1Label = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* N6 = nullptr;                           // the analysis switch
  std::function<void()> relayout;                  // GR1's resize handler
};

class EventReviewService {
 public:
  // One byte per sample of the analysed ECG channel, and its backup copy.
  virtual std::vector<std::uint8_t>& eventMarks() = 0;
  virtual std::vector<std::uint8_t>& savedEventMarks() = 0;
  // The R-peak pass over graphic window `window`'s image, which it only reads, with the histogram's cell
  // height `diagramCell`; false, and nothing changed, when the image is no ECG channel. Its results:
  // the event map, RR series, heart-rate extremes, diagram series, delineation.
  virtual bool ComputeRrSeries(int window, std::int32_t diagramCell) = 0;
  virtual zeph::eventreview::RPeakState& rPeak() = 0;
  // The playback track bar moved: the navigator's current event follows it (300 samples before it).
  virtual void TrackBarMoved(std::int32_t position) = 0;
  // Print marks set less print marks cleared since the last "Arrow".
  virtual std::int32_t markedEventCount() const = 0;
  // "Arrow" (SpeedButton8Click): the event navigator and the express analysis.
  virtual void RunExpressArrow() = 0;
  // "Extract Data File" was pressed: the navigator's class box goes and the tool bar is as before the
  // "Arrow"; once the study is extracted the analysis switch is on.
  virtual void EndNavigatorMode() = 0;
  // A new study is current: the analysis switch is on and no pulse rate has been measured on it.
  virtual void NewStudyExtracted() = 0;
  // The interface language changes to `languageIndex`: the navigator's class box offers the class
  // names of that language (the chosen class stays chosen).
  virtual void ShowLanguage(int languageIndex) = 0;

  // GR1: its controls, shown (the tolerances from their scroll bars), laid out (the strip redrawn
  // while the navigator is shown) and scrolled to `position` (the strip's cursor follows).
  virtual void AttachGr1(const Gr1Controls& controls) = 0;
  virtual void Gr1Shown() = 0;
  virtual void Gr1LaidOut() = 0;
  virtual void Gr1Scrolled(std::int32_t position) = 0;
  // A double click on GR1's trace outside speed mode: the print mark of the beat there.
  virtual void ToggleBeatPrintMark() = 0;
  // The analysis of the study was run, read back or counted again: the event map of GR1's record
  // takes its rhythm events over.
  virtual void AnalysisChanged() = 0;

 protected:
  ~EventReviewService() = default;
};

}  // namespace zeph::services
