/*
 * Runs the recorder's service commands from the main window's menus and buttons: finding the port,
 * showing the recorder configuration, preparing the live link and its detector, starting a
 * recording, sending the patient block and downloading a study. Most commands talk to the recorder
 * through RecorderCommand in exchanges opened with '0' and closed with 'q', with short sleeps
 * between, and report through ServiceNotice. Control1Click reads the channel table and model code
 * and sets the sample period and window the monitor's on-line detector uses. The serial download
 * runs with a wait hook that keeps the window painting; its result fills StudyHeader,
 * StudyDataSize and StudyImage, from which downloadedRecords cuts the records.
 */
#include "recorder/RecorderServiceMainForm.h"

#include "platform/Dialogs.h"
#include "platform/WindowFit.h"
#include "platform/WindowFront.h"
#include "platform/core/Clock.h"
#include "recorder/ConfigDev.h"
#include "recorder/RS232.h"
#include "recorder/TestForm.h"
#include "recorder/core/PortSettings.h"
#include "recorder/core/RecorderControlRules.h"
#include "recorder/core/SerialDownload.h"
#include "recorder/core/TraceLines.h"
#include "shell/core/HelpTopics.h"
#include "shell/core/Language.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

using namespace zeph::recorder;
using zeph::platform::Sleep;

void RecorderServiceMainForm::ConnectRecorderServiceHandlers() {
  zeph::services::MainWindowControls& f = mainWindow();
  // Menu items the window lacks are skipped; each handler uses the window as its connection
  // context, so it is dropped with the window.
  auto connectItem = [&f](const char* name, auto handler) {
    if (QAction* item = f.MenuItem(name)) QObject::connect(item, &QAction::triggered, f.Window, handler);
  };
  connectItem("RS232Param1", [this] { RS232Param1Click(); });
  connectItem("ShowTestFinder1", [] {
    if (Form7) Form7->setVisible(!Form7->isVisible());
  });
  connectItem("Config1", [this] { Config1Click(); });
  // Both Config1 and FormatSMC1 open the configuration.
  connectItem("FormatSMC1", [this] { Config1Click(); });
  connectItem("New1", [this] { New1Click(); });
  if (QMenu* control = f.Menu("Control1"))
    QObject::connect(control, &QMenu::aboutToShow, f.Window, [this] { Control1Click(); });
  // "Start record" shows the program's recording dot; without the program's pictures a dot of text
  // stands there.
  f.SpeedButton16->setIcon(QIcon(QPixmap(QDir(shell().baseFolder()).filePath("runrec.bmp"))));
  // The text dot is set only when the button has neither text nor a loaded picture.
  if (f.SpeedButton16->text().isEmpty() && f.SpeedButton16->icon().isNull())
    f.SpeedButton16->setText(QString::fromUtf8("\u25CF"));
  QObject::connect(f.SpeedButton16, &QToolButton::clicked, f.Window, [this] { SpeedButton16Click(); });
  // These hooks are assigned outright and replace earlier ones, whereas the defaults in
  // RecorderMainForm only fill empty hooks.
  RecorderHooks.languageIndex = [] { return static_cast<int>(LanguageIndex); };
  // The trace and test-frame hooks do nothing while Form7 does not exist.
  RecorderHooks.trace = [](const TraceRecord& record) {
    if (Form7) Form7->AddTraceLines(traceExchangeLines(record));
  };
  TestFrameHook = [](const OnLineFrameBytes& frame) {
    if (Form7) Form7->TraceChannelValue(frame);
  };
}

void RecorderServiceMainForm::ServiceNotice(const QString& text, int hideAfterMs) {
  // The hide timer is set even when a hook takes the notice; without a hook an empty text hides
  // the notice rather than showing it.
  if (hideAfterMs > 0) shell().HideNoticeAfter(hideAfterMs);
  if (ServiceNoticeHook) {
    ServiceNoticeHook(text, hideAfterMs);
    return;
  }
  if (text.isEmpty()) {
    shell().HideNotice();
    return;
  }
  shell().ShowNotice(text);
}

void RecorderServiceMainForm::ShowPortSettingsInDialog() {
  if (!RS232SET) return;
  const zeph::shell::Settings& settings = shell().settings();
  RS232SET->ComboBox1->setCurrentText(settings.ComPortSetting);
  RS232SET->ComboBox2->setCurrentText(settings.ComSpeedSetting);
}

void RecorderServiceMainForm::ShowProtocolTrace(bool shown) {
  // TestWindowOn and TestMode follow the requested state even when the trace window does not
  // exist.
  TestWindowOn = shown ? 1 : 0;
  TestMode = shown ? 1 : 0;
  if (!Form7) return;
  if (shown) zeph::platform::ShowInFront(*Form7);
  else Form7->hide();
}

zeph::services::RecorderService::TraceChart RecorderServiceMainForm::traceChart() {
  // An empty chart is returned while the trace window is absent or hidden.
  if (!Form7 || !Form7->isVisible()) return {};
  return {Form7->Chart1, Form7->ScrollBar1, Form7->Panel1};
}

bool RecorderServiceMainForm::configurationShown() const { return Config && Config->isVisible(); }

void RecorderServiceMainForm::ShowTraceWindow() {
  if (Form7) Form7->show();
}

// The drain reads beside the receive thread, which hands its bytes to the main thread too: every
// read of the port happens on the main thread.
QByteArray RecorderServiceMainForm::TakeTestModeBytes() {
  // A negative input count is clamped to zero, and a short read drops all bytes: 12 waiting and 12
  // read gives 12 bytes, 12 waiting and 9 read gives none. The port is purged either way.
  QByteArray bytes(std::max(Port.inputCount(), 0), '\0');
  if (!bytes.isEmpty() && Port.read(reinterpret_cast<std::uint8_t*>(bytes.data()), int(bytes.size())) != bytes.size())
    bytes.clear();
  Port.purge();
  return bytes;
}

void RecorderServiceMainForm::TraceReceivedBytes(const QByteArray& bytes) {
  if (!Form7) return;
  Form7->AddTraceLines(TraceReply(0, int(bytes.size()), '2', reinterpret_cast<const std::uint8_t*>(bytes.constData()), 1));
}

// --- port settings --------------------------------------------------------------------------------

void RecorderServiceMainForm::ApplyPortSettings() {
  // Without the dialog PortName and PortMode keep their values, yet DcbText is still copied and
  // the current folder reset.
  if (RS232SET) applyPortTexts(RS232SET->ComboBox1->currentText(), RS232SET->ComboBox2->currentText(), PortName, PortMode);
  DcbText = PortMode;
  QDir::setCurrent(shell().baseFolder());
}

void RecorderServiceMainForm::RS232Param1Click() {
  // The recorder is probed with '0' and '!', then after 300 ms the shell saves and reloads the
  // configuration and language before the dialog opens.
  ServiceNotice(byLanguage("Търсене на COM порт. Моля изчакайте!", "Find COM port. Please wait!"));
  RecorderCommand('0', &OnLineFrame[0]);
  RecorderCommand('!', &OnLineFrame[0]);
  Sleep(300);
  shell().SaveLoadConfig(1);
  shell().ApplyLanguage(LanguageIndex);
  ServiceNotice(QString());
  if (RS232SET) {
    // A ShowPortDialog hook replaces the dialog's own exec; afterwards the boxes are refilled from
    // the settings.
    if (ShowPortDialog) ShowPortDialog();
    else RS232SET->exec();
    ShowPortSettingsInDialog();
  }
  ShowTraceWindowInTestMode();
}

// --- protocol trace ------------------------------------------------------------------------------

void RecorderServiceMainForm::ShowTraceWindowInTestMode() {
  if (TestMode == 1 && Form7) Form7->show();
}

// --- recorder detection ---------------------------------------------------------------------------

void RecorderServiceMainForm::Config1Click() {
  ServiceNotice(byLanguage("Търсене на холтер. Моля изчакайте!", "Find holter. Please wait"));
  Port.purge();
  RecorderCommand('0', &OnLineFrame[0]);
  RecorderCommand('!', &OnLineFrame[0]);
  Sleep(300);
  shell().ApplyLanguage(LanguageIndex);
  if (!Config) return;
  TConfig& c = *Config;
  c.BitBtn3->hide();
  // The window is set up only after a second '0', 'h', 'q' exchange, so SetUpForModel gets the
  // model code and number current after it.
  Port.purge();
  RecorderCommand('0', &OnLineFrame[0]);
  RecorderCommand('h', &OnLineFrame[0]);
  RecorderCommand('q', &OnLineFrame[0]);
  ServiceNotice(QString());
  c.SetUpForModel(RecorderModelCode, RecorderNumber);
  zeph::platform::ShowInFront(c);
  // For model codes 0, 1 and 7 both labels and BPTimeEditPanel are hidden, and BitBtn3, hidden
  // above, is shown again.
  if (RecorderModelCode == 0 || RecorderModelCode == 1 || RecorderModelCode == 7) {
    c.Label1->hide();
    c.Label2->hide();
    c.BPTimeEditPanel->hide();
    c.BitBtn3->show();
  }
  // The window opens at its own size in the language of the moment, not at one it had before.
  zeph::platform::adjustToLayout(c);
  c.PlaceAtTop();
  ShowTraceWindowInTestMode();
}

void RecorderServiceMainForm::Control1Click() {
  // The link is marked unbroken before any command, and only the port's input is purged here.
  LinkBroken = 0;
  WaitForCommEvents = 1;
  viewer().ClearMainPaintBox(0);
  ServiceNotice(byLanguage("Търсене на холтер. Моля изчакайте!", "Find holter. Please wait"));
  Port.purgeInput();
  monitor().CloseMonitorWindow();
  RecorderCommand('0', &OnLineFrame[0]);
  RecorderCommand('!', &OnLineFrame[0]);
  Sleep(500);
  // Nothing of the study's views stays on the main window: diagram state, graphic windows, analysis
  // panels, menus by the channel files and the cover picture.
  shell().CloseAnalysisViews();
  mainWindow().Image1->hide();
  mainWindow().Label10->hide();
  ShowPortSettingsInDialog();
  ApplyPortSettings();

  // The 'z' reply fills this 15-byte table that channelBoxRules checks; bytes not written stay
  // zero.
  std::array<std::uint8_t, 15> table{};
  RecorderCommand('0', &OnLineFrame[0]);
  RecorderCommand('z', table.data());
  RecorderCommand('q', &OnLineFrame[0]);
  // The checks below see 255, which matches no model, unless the exchange that follows changes the
  // code.
  RecorderModelCode = 255;
  RecorderCommand('0', &OnLineFrame[0]);
  RecorderCommand('h', &OnLineFrame[0]);
  RecorderCommand('q', &OnLineFrame[0]);
  // Models 0 and 7 also have their clock read with 't' into a 10-byte reply, become RecorderKind 2
  // and show the read time in Edit1.
  if (RecorderModelCode == 0 || RecorderModelCode == 7) {
    ServiceNotice(QString());
    std::array<std::uint8_t, 10> clockReply{};
    RecorderCommand('0', &OnLineFrame[0]);
    RecorderCommand('t', clockReply.data());
    RecorderCommand('q', &OnLineFrame[0]);
    RecorderKind = 2;
    mainWindow().Edit1->setText(clockReadTimeText(RecorderClockRead));
  }

  // The rules set the channel boxes and the SpeedButton10 state even for an incomplete table; only
  // after that does the command stop with a 2.5 s notice.
  const ChannelBoxRules rules = channelBoxRules(table, monitor().channelBoxesEnabled());
  monitor().EnableChannelBoxes(rules.enabled);
  if (rules.bloodPressureButtonOff) mainWindow().SpeedButton10->setEnabled(false);
  if (!rules.completeTable) {
    ServiceNotice(byLanguage("RS232 не отговаря! Проверете връзката на холтера с PC!",
                             "RS232 not respond! Please, check the RS cable connection!"),
                  2500);
    return;
  }
  std::int32_t elapsed = 0;
  // Restarts stopwatch slot 0, apart from slot 1, which measures the link's silence.
  StopWatch(elapsed, 0, false);
  // The sample period depends on whether both ECG boxes are enabled; the window buffer is refilled
  // with zeros on each run.
  const bool twoEcg = rules.enabled[kEcg1Box] && rules.enabled[kEcg2Box];
  OnLineSamplePeriod = onLineSamplePeriodMs(twoEcg);
  OnLineWindowLen = kOnLineWindowLen;
  OnLineHistoryLen = kOnLineHistoryLen;
  monitor().PrepareOnLineDetector(OnLineSamplePeriod, twoEcg);
  OnLineWindowBuf.assign(OnLineWindowLen, 0);
  monitor().PutAwayMonitorAfterRun();
  ServiceNotice(QString());
  monitor().SelectChannels1Click();
}

void RecorderServiceMainForm::SpeedButton16Click() {
  // The stress test starts before either branch; in help mode the monitor closes and a help topic
  // shows instead of a recording.
  monitor().StartStressTest();
  if (shell().helpMode()) {
    monitor().CloseMonitorWindow();
    shell().ShowHelpTopic(zeph::shell::kHelpRunRecord);
  } else {
    StartRecording();
  }
  // Set after StartRecording, overriding the 0 it set there.
  WaitForCommEvents = 1;
}

void RecorderServiceMainForm::StartRecording() {
  BreakReportCounter = 0;
  WaitForCommEvents = 0;
  Port.purge();
  // On-line running is true only while the commands below are sent, where the link reads it
  // through its onLineRunning hook.
  monitor().setOnLineRunning(true);
  ThreadStopFlag = 0;
  FrameIndex = 0;
  RestartLinkWatch();
  // Only model codes 7 and 0 get 'U' then 'e'; for the others only the button is disabled.
  if (RecorderModelCode == 7 || RecorderModelCode == 0) {
    SendCommandRetry('U');
    SendCommandRetry('e');
  }
  monitor().setOnLineRunning(false);
  mainWindow().SpeedButton16->setEnabled(false);
}

// --- patient block -------------------------------------------------------------------------------

void RecorderServiceMainForm::SendPatientBlockToRecorder() {
  // The block is built for every model, but only model codes 0 and 7 have it sent.
  RecorderPatientBlock = buildRecorderPatientBlock(StudyHeader);
  const char letter = RecorderModelCode == 0 ? 'P' : RecorderModelCode == 7 ? 'R' : 0;
  if (!letter) return;
  RecorderCommand('0', &OnLineFrame[0]);
  RecorderCommand(letter, &OnLineFrame[0]);
  RecorderCommand('q', &OnLineFrame[0]);
}

// --- serial download -----------------------------------------------------------------------------

void RecorderServiceMainForm::ReportSerialDownload(int kibDone, int kibTotal, int record, int sector, int repeats) {
  QStringList lines;
  // The first line stays empty when nothing was repeated, keeping the other lines in place; 3
  // repeats of 512 KB read "Repeat Sectors 3 from 512".
  lines << (repeats > 0 ? byLanguage("Повторени сектори ", "Repeat Sectors ") + QString::number(repeats) +
                              byLanguage(" от ", " from ") + QString::number(kibTotal)
                        : QString());
  lines << byLanguage("Трансфер на данни по RS232", "Downloading data through RS232");
  QString position = QString::number(kibDone) + " KB  of  " + QString::number(kibTotal) + " KB";
  // File and sector are added only for a positive record number.
  if (record > 0)
    position += "      " + byLanguage("Файл ", "File ") + QString::number(record) + byLanguage(" Сектор ", " Sector ") +
                QString::number(sector);
  lines << position;
  // Painted by the link's wait hook (DownloadWithWindowAlive) while the next sector is on its way.
  monitor().ShowDownloadProgress(lines);
}

// The image holds the header area, then the records.
QByteArray RecorderServiceMainForm::downloadedRecords() const {
  // The header is capped at the image size, so an image shorter than the header gives an empty
  // array instead of a negative length.
  const std::size_t header = std::min(StudyImage.size(), std::size_t{kStudyHeaderSize});
  return QByteArray(reinterpret_cast<const char*>(StudyImage.data() + header),
                    static_cast<qsizetype>(StudyImage.size() - header));
}

// A silent recorder keeps the link waiting for up to its full time-outs (a broken link takes minutes to
// tell): meanwhile the window paints and timers and the progress go on, the user's input waits until
// the download ends, and the program's close ends the download at once.
SerialDownloadResult RecorderServiceMainForm::DownloadWithWindowAlive(const SerialDownloadIo& io) {
  // The destructor clears the wait hook on every way out of this method, so later port waits run
  // without it.
  struct HookScope {
    zeph::platform::SerialPort& port;
    ~HookScope() { port.setWaitHook({}); }
  } scope{Port};
  Port.setWaitHook([this] {
    // User input stays queued; the hook returns false once the shell is closing.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return !shell().closing();
  });
  return downloadOverSerial(io);
}

void RecorderServiceMainForm::New1Click() {
  // The old study's size, kind, error count and header are cleared first, so a failed download
  // leaves no old header; StudyImage is replaced only on LinkBroken or Done.
  StudyDataSize = 0;
  StudyImageKind = 0;
  LinkErrorCount = 0;
  StudyHeader.fill(0);
  ShowPortSettingsInDialog();
  SerialDownloadIo io;
  io.command = [this](char letter, std::uint8_t* reply) { RecorderCommand(letter, reply); };
  io.applyPortSettings = [this] { ApplyPortSettings(); };
  io.shortReadCount = [this] { return LinkErrorCount; };
  io.directoryReplyCount = [this] { return DirectoryReplyCount; };
  io.progress = [this](const SerialDownloadProgress& p) {
    ReportSerialDownload(p.kibDone, p.kibTotal, p.record, p.sector, p.repeats);
  };
  io.stopped = [this] { return shell().closing(); };
  SerialDownloadResult result = DownloadWithWindowAlive(io);
  monitor().CloseDownloadProgress();
  SerialRepeatCount = result.repeats;
  switch (result.outcome) {
    case SerialDownloadOutcome::NoHandshake:
      QApplication::beep();
      ServiceNotice(byLanguage("RS232 не отговаря! Проверете врьзката на рекордера с PC",
                               "RS232 not respond!  Please check the RS cable connection!"),
                    3000);
      return;
    case SerialDownloadOutcome::DirectoryError:
      QApplication::beep();
      ServiceNotice("Info Error RS232 ... !");
      return;
    // A broken link keeps the partial image, but not its header or data size.
    case SerialDownloadOutcome::LinkBroken:
      StudyImage = std::move(result.image);
      ServiceNotice(byLanguage("Връзката между TR-6 и PC е нарушена!", "Connection between TR-6 and PC is broken!"));
      return;
    // A stop, as when the program closes, returns without a notice.
    case SerialDownloadOutcome::Stopped: return;
    case SerialDownloadOutcome::Done: break;
  }
  StudyHeader = result.header;
  StudyDataSize = result.dataSize;
  StudyImage = std::move(result.image);
  // Sectors still failing after the repeats are only reported; the study is kept.
  if (result.badSectors > 0)
    zeph::platform::MessageBoxA(
        byLanguage("Сектори с грешна контролна сума след повторенията: ",
                   "Sectors still failing their checksum after the repeats: ") +
            QString::number(result.badSectors),
        "Message!", zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST);
  zeph::services::PatientPageControls& page = monitor().patientPage();
  page.Page->setWindowTitle(byLanguage("Данни за пациента ...", "PATIENT DATA..."));
  page.TimeEdit->hide();
  page.TimeLabel->hide();
  // With a next patient number the field is filled and locked; without one it is empty and
  // editable.
  const std::optional<int> next = NextPatientNumber();
  page.Edit5->setText(next ? QString::number(*next) : QString());
  page.Edit5->setEnabled(!next);
  monitor().ShowPatientPageAlone();
}
