#pragma once
// The main-form code of the recorder service commands. It builds on the import and the link's
// main-form code; TForm1 inherits this class.
#include "recorder/ImportMainForm.h"
#include "recorder/RecorderServiceState.h"
#include "recorder/core/SerialDownload.h"

#include <cstdint>

class RecorderServiceMainForm : public ImportMainForm, public RecorderServiceState {
 public:
  // Connects the port, test, configuration, control and download commands; run once by TForm1's
  // constructor after the window is built.
  void ConnectRecorderServiceHandlers();

  // The port dialog's texts become the port name and mode used at the next open of the port.
  void ApplyPortSettings();
  void RS232Param1Click();

  void Config1Click();
  void Control1Click();
  void SpeedButton16Click();
  void New1Click();

  // The records of the last serial download (see PatientPageHost).
  QByteArray downloadedRecords() const override;

  // Sends the patient block: 'P' to a model-0 recorder, 'R' (acknowledged) to the others.
  void SendPatientBlockToRecorder() override;

  void ServiceNotice(const QString& text, int hideAfterMs = 0);

  // The port dialog and the protocol trace window (see RecorderService).
  void ShowPortSettingsInDialog() override;
  void ShowProtocolTrace(bool shown) override;
  void ShowTraceWindow() override;
  TraceChart traceChart() override;
  bool configurationShown() const override;
  // The main timer's drain while the trace shows all data: every byte waiting at the port (none when
  // fewer arrive than were waiting), then both port buffers are cleared.
  QByteArray TakeTestModeBytes() override;
  // The drained bytes as received data (letter '2') in the trace.
  void TraceReceivedBytes(const QByteArray& bytes) override;

 private:
  void ShowTraceWindowInTestMode();
  // "Run record": the first stage of a ticked stress test, then the recording and the live frames.
  void StartRecording();
  void ReportSerialDownload(int kibDone, int kibTotal, int record, int sector, int repeats);
  zeph::recorder::SerialDownloadResult DownloadWithWindowAlive(const zeph::recorder::SerialDownloadIo& io);
};
