#pragma once
// What the recorder link and study import offer the other subsystems' forms: the current study and
// its patient, the link's watchdog, the protocol trace, the port dialog, and the import's side of the
// patient-data page.
#include "recorder/core/OnLineFrame.h"
#include "recorder/formats/StudyHeader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QLabel;
class QScrollBar;
namespace zeph::platform {
class PaintBox;
}

namespace zeph::services {

// The patient texts of the current study, as the extraction published them; its sex and pacemaker
// answers in the interface language of the moment.
struct PatientTexts {
  QString name, sexText, weight, height, idText, birthDate, pacemakerText;
};

class RecorderService {
 public:
  // The current study: 0 none yet, 1 multi-channel study, 2 two-channel ECG study.
  virtual int recorderKind() const = 0;
  // A study has been extracted (the viewer's tool buttons come back only then).
  virtual bool studyExtracted() const = 0;
  virtual const zeph::recorder::StudyHeaderBytes& studyHeader() const = 0;
  // The study file of the current study, as the extraction named it.
  virtual QString studyFileName() const = 0;
  // The full path of that file (a study opened from the patient register is named by its file in
  // data); empty without a study file.
  virtual QString studyFilePath() const = 0;
  virtual PatientTexts patientTexts() const = 0;
  // "Extract Data File"; the study file is chosen in the open dialog while AskForStudyFile is set,
  // otherwise it is the patient register's current row's (the register clears it around its call).
  virtual void ExtractDataFile() = 0;
  virtual void setAskForStudyFile(bool ask) = 0;
  // Opens a multi-channel study kept as a folder of channel files (such as one tools/synthetic-study
  // wrote): its files replace those of data/watch, and it becomes the current study as a multi-channel
  // one (6-byte channel headers, start time in BCD, 25 mm/s) with the menus its files allow. A folder
  // that is missing or holds no channel file is reported and changes nothing.
  virtual void OpenMultiChannelStudy(const QString& folder) = 0;
  // The current study closed, with nothing of it left: its views and graphic windows closed, its
  // channel files gone from data/watch, no study file, header or patient, and the tool bar and the
  // menus as with no study. The analysis window and the report form are the report's to close first
  // (ReportService::ForgetStudy), or their close would write the study's files again.
  virtual void CloseStudy() = 0;

  // The import's progress bar (ProgressBar2) shown in the place and size of the message panel (Panel1),
  // as the apnoea summary shows it.
  virtual void ShowProgressBarOnMessagePanel() = 0;

  // Restarts the link watchdog (stopwatch slot 1).
  virtual void RestartLinkWatch() = 0;
  virtual QString portName() const = 0;
  // The on-line link fell silent on "COM3:" to "COM8:".
  virtual bool linkBroken() const = 0;
  // The link's members of the study view reset.
  virtual void ResetLinkForNewStudy() = 0;
  // The port dialog shows the port and speed of the settings.
  virtual void ShowPortSettingsInDialog() = 0;

  // The on-line link, as the monitor starts, pauses, resumes and ends its runs.
  virtual const zeph::recorder::OnLineFrameBytes& onLineFrame() const = 0;
  virtual int recorderModel() const = 0;
  virtual void setRecorderModel(int model) = 0;
  virtual void RecorderCommand(char letter, std::uint8_t* reply) = 0;
  virtual void SendCommandRetry(char letter) = 0;
  // The frame assembler looks for the next trailer; the receive thread may run.
  virtual void PrepareOnLineStart() = 0;
  // Stops the receive thread (it suspends itself and is suspended, both counted) with the port
  // cleared; ResumeOnLineLink restarts the live frames and resumes it as often as counted.
  virtual void PauseOnLineLink() = 0;
  virtual void ResumeOnLineLink() = 0;
  virtual void ResumeOnLineThread() = 0;
  // The silent recorder on "COM1:"/"COM2:": the receive thread suspends itself at its next pass.
  virtual void StopReceiveThreadOnSilence() = 0;
  // The blood-pressure request's first steps: port cleared, 'T' straight to the port, 50 ms, the
  // frame started again and the link watch restarted.
  virtual void BeginBloodPressureRequest() = 0;
  // Milliseconds since the last received byte (stopwatch slot 1).
  virtual int linkSilenceMs() = 0;
  virtual void ReportLinkBroken() = 0;
  // The break report of the receive thread: counted up to 2 by the on-line timer, cleared by the
  // link's pauses.
  virtual void CountBreakReport() = 0;
  virtual void ClearBreakReport() = 0;
  // The recorder confirmed the start of a recording.
  virtual bool recordStarted() const = 0;
  virtual void setRecordStarted(bool started) = 0;
  // A beat: the receive thread blinks the monitor's heart picture and beeps.
  virtual void StartHeartBlink() = 0;
  // The recorder configuration window is on the screen.
  virtual bool configurationShown() const = 0;
  // Sends the patient block of the study header: 'P' to a model-0 recorder, 'R' to a model-7 one.
  virtual void SendPatientBlockToRecorder() = 0;

  // The protocol trace window: shown with the test mode on, or hidden with it off.
  virtual bool protocolTraceShown() const = 0;
  virtual void ShowProtocolTrace(bool shown) = 0;
  // Shows the trace window, whatever the test mode.
  virtual void ShowTraceWindow() = 0;
  virtual void setTraceAllData(bool all) = 0;
  // The trace window's chart, its scroll bar and its panel, on which the similar-beat searches plot
  // their comparisons while the window is shown; the chart is null while it is hidden.
  struct TraceChart {
    zeph::platform::PaintBox* Chart1 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QLabel* Panel1 = nullptr;
  };
  virtual TraceChart traceChart() = 0;
  // Test mode with all data traced: the main timer copies the received bytes into the trace.
  virtual bool tracingAllData() const = 0;
  virtual QByteArray TakeTestModeBytes() = 0;
  virtual void TraceReceivedBytes(const QByteArray& bytes) = 0;

 protected:
  ~RecorderService() = default;
};

// The import's side of the patient-data page: what the page reads of the download it completes and
// where its confirmed patient and saved study go.
class PatientPageHost {
 public:
  // 0 no card image is waiting for its patient data, 1 or 2 one is.
  virtual int studyImageKind() const = 0;
  // Layout of the card that was read: 0 A, 1 B.
  virtual int cardLayout() const = 0;
  // The page was opened to send the patient block to the recorder rather than to save a study.
  virtual bool sendingPatientToRecorder() const = 0;
  virtual void setSendPatientToRecorder(bool send) = 0;
  virtual void PatientConfirmed(const zeph::recorder::StudyHeaderBytes& header) = 0;
  virtual void PatientPageClosed() = 0;
  // The study file was saved at `studyPath`: the register adds its row. Returns why the row could not
  // be written, empty when it was (or the study takes none).
  virtual QString StudyFileSaved(const QString& studyPath) = 0;
  // The card image has been saved or given up: no image waits any more.
  virtual void CardImageDone() = 0;
  // The records of the last serial download, which follow the header in a study file of serial form.
  virtual QByteArray downloadedRecords() const = 0;

 protected:
  ~PatientPageHost() = default;
};

}  // namespace zeph::services
