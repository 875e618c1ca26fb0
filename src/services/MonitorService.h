#pragma once
// What the on-line monitor and stress test offer the other subsystems' forms: the monitor window
// (also the patient-data page that completes a download), the frame display, the on-line run flag and
// sound switch, the channel selection, the stress-test browser and the on-line detector's set-up.
#include "viewer/core/EcgGrid.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace zeph::services {

// The patient-data page of the monitor window: the import fills and opens it.
struct PatientPageControls {
  QWidget* Page = nullptr;      // the window that shows the page
  QFrame* PatDataPanel = nullptr;
  QFrame* Bevel3 = nullptr;
  QLineEdit* Edit1 = nullptr;   // name
  QLineEdit* Edit2 = nullptr;   // birth date dd/mm/yy
  QLineEdit* Edit3 = nullptr;   // weight
  QLineEdit* Edit4 = nullptr;   // height
  QLineEdit* Edit5 = nullptr;   // identity number
  QLineEdit* Edit6 = nullptr;   // start hour of a layout-B card (hidden)
  QLineEdit* Edit7 = nullptr;   // start minute (hidden)
  QLineEdit* MFEdit = nullptr;  // sex text (hidden)
  QLineEdit* TimeEdit = nullptr;
  QLabel* TimeLabel = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // Male
  QRadioButton* RadioButton2 = nullptr;  // Female
  QCheckBox* CheckBox1 = nullptr;        // Pace Maker
  // Sends the patient block to the recorder when the page was opened for that.
  std::function<void()> SendPatientBlock;
};

// What the ECG grid of the monitor's complex box shows of the on-line run: the calibration step
// at the right while the display runs, and the legend of the measured complex of the channel shown.
struct OnLineGridLegend {
  bool displayActive = false;
  bool measured = false;
  int boxWidth = 0;  // the complex box's width, which places the step and the legend
  zeph::viewer::ComplexMeasures measures;
};

// The enabled states of the channel selection's check boxes, by box number 1..15 (0 unused).
using ChannelBoxFlags = std::array<bool, 16>;

enum class StressTestChoice { None, Velo, Step };

class MonitorService {
 public:
  // The monitor window is on the screen.
  virtual bool monitorShown() const = 0;
  // Closes the monitor window, and with it the patient-data page; an on-line run, shown or hidden,
  // ends through the window's close.
  virtual void CloseMonitorWindow() = 0;
  virtual PatientPageControls& patientPage() = 0;
  // The patient-data page alone in its window at the page's own size, centred over the main window
  // a quarter of its client height from the top, and shown in front: the same at every opening,
  // whatever a monitor run left of the window's size.
  virtual void ShowPatientPageAlone() = 0;
  virtual OnLineGridLegend onLineGridLegend() const = 0;

  // The frame display: 0 lays the monitor out for a run, 1 draws the frame now complete.
  virtual void OnLineDisplay(int mode) = 0;
  // The heart picture of the monitor, blinked by the receive thread at each beat.
  virtual void ShowHeartImage(bool visible) = 0;
  // The monitor window as the serial download's progress page: "Обработка..." / "Progress..." in
  // silver, its patient-data controls hidden, showing `lines`.
  virtual void ShowDownloadProgress(const QStringList& lines) = 0;
  // The progress page goes (after the download, or when the link broke).
  virtual void CloseDownloadProgress() = 0;

  // 1 while the on-line monitor takes the live frames.
  virtual bool onLineRunning() const = 0;
  virtual void setOnLineRunning(bool running) = 0;
  // The on-line sounds (beat beep, alarms) are switched off.
  virtual bool soundMuted() const = 0;
  // Prepares the on-line ECG detector for the recorder's channels.
  virtual void PrepareOnLineDetector(float samplePeriodMs, bool twoEcgChannels) = 0;
  // The recorder has started its live frames (again): after a pause of the stream they do not follow
  // on from the frames before, so the rates count no interval across the gap.
  virtual void LiveFramesStarted() = 0;
  // The channel selection: its boxes' enabled states (as the recorder's channel table sets them),
  // and the dialog opened with empty lists.
  virtual ChannelBoxFlags channelBoxesEnabled() const = 0;
  virtual void EnableChannelBoxes(const ChannelBoxFlags& enabled) = 0;
  virtual void SelectChannels1Click() = 0;
  // The stress test ticked in the channel selection.
  virtual StressTestChoice stressTestChosen() const = 0;
  // The digital boxes show no value (the main timer clears them when a notice goes).
  virtual void ClearShownValues() = 0;
  // The monitor's members of the study view reset.
  virtual void ResetMonitorForNewStudy() = 0;
  // After a monitoring run (the monitor not idle): the monitor window centred over the main window's
  // client area with half its height, hidden, and idle again.
  virtual void PutAwayMonitorAfterRun() = 0;
  // Menu "Stress Test": the stress-test browser without its print button.
  virtual void ShowStressTests() = 0;
  // "Run record" in an on-line run with a stress test: the test starts (nothing without one).
  virtual void StartStressTest() = 0;

 protected:
  ~MonitorService() = default;
};

}  // namespace zeph::services
