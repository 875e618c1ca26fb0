#include "recorder/RecorderServiceMainForm.h"

#include "online/ShowProgress.h"
#include "platform/Dialogs.h"
#include "platform/core/Clock.h"
#include "recorder/ConfigDev.h"
#include "recorder/ImportTexts.h"
#include "recorder/RS232.h"
#include "recorder/TestForm.h"
#include "recorder/core/PortSettings.h"
#include "recorder/core/RecorderControlRules.h"
#include "recorder/core/SerialDownload.h"
#include "recorder/core/StressStageStart.h"
#include "recorder/core/TraceLines.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>

using namespace zeph::recorder;
using zeph::platform::Sleep;

TForm1& RecorderServiceMainForm::serviceForm() { return static_cast<TForm1&>(*this); }

void RecorderServiceMainForm::ConnectRecorderServiceHandlers() {
  TForm1& f = serviceForm();
  auto connectItem = [&f](const char* name, auto handler) {
    if (QAction* item = f.MenuItem(name)) QObject::connect(item, &QAction::triggered, &f, handler);
  };
  connectItem("RS232Param1", [this] { RS232Param1Click(); });
  connectItem("ShowTestFinder1", [] {
    if (Form7) Form7->setVisible(!Form7->isVisible());
  });
  connectItem("Config1", [this] { Config1Click(); });
  connectItem("FormatSMC1", [this] { Config1Click(); });
  connectItem("New1", [this] { New1Click(); });
  if (QMenu* control = f.Menu("Control1"))
    QObject::connect(control, &QMenu::aboutToShow, &f, [this] { Control1Click(); });
  QObject::connect(f.SpeedButton16, &QToolButton::clicked, &f, [this] { SpeedButton16Click(); });
  f.RecorderHooks.languageIndex = [] { return static_cast<int>(LanguageIndex); };
  f.RecorderHooks.trace = [](const TraceRecord& record) {
    if (Form7) Form7->AddTraceLines(traceExchangeLines(record));
  };
}

void RecorderServiceMainForm::ServiceNotice(const QString& text, int hideAfterMs) {
  if (hideAfterMs > 0) serviceForm().MessageHideMs = hideAfterMs;
  if (ServiceNoticeHook) {
    ServiceNoticeHook(text, hideAfterMs);
    return;
  }
  if (text.isEmpty()) {
    if (MessageForm) MessageForm->HideNotice();
    return;
  }
  serviceForm().ShowNotice(text);
}

// --- port settings --------------------------------------------------------------------------------

void RecorderServiceMainForm::ApplyPortSettings() {
  TForm1& f = serviceForm();
  if (RS232SET) applyPortTexts(RS232SET->ComboBox1->currentText(), RS232SET->ComboBox2->currentText(), f.PortName, f.PortMode);
  f.DcbText = f.PortMode;
  QDir::setCurrent(f.BaseFolder);
}

void RecorderServiceMainForm::RS232Param1Click() {
  TForm1& f = serviceForm();
  ServiceNotice(byLanguage("Търсене на COM порт. Моля изчакайте!", "Find COM port. Please wait!"));
  f.RecorderCommand('0', &f.OnLineFrame[0]);
  f.RecorderCommand('!', &f.OnLineFrame[0]);
  Sleep(300);
  f.SaveLoadConfig(1);
  f.ApplyLanguage(LanguageIndex);
  ServiceNotice(QString());
  if (RS232SET) {
    RS232SET->ApplyLanguage(LanguageIndex);
    if (ShowPortDialog) ShowPortDialog();
    else RS232SET->exec();
    RS232SET->ComboBox1->setCurrentText(f.ComPortSetting);
    RS232SET->ComboBox2->setCurrentText(f.ComSpeedSetting);
  }
  ShowTraceWindowInTestMode();
}

// --- protocol trace ------------------------------------------------------------------------------

void RecorderServiceMainForm::ShowTraceWindowInTestMode() {
  if (serviceForm().TestMode == 1 && Form7) Form7->show();
}

// --- recorder detection ---------------------------------------------------------------------------

void RecorderServiceMainForm::Config1Click() {
  TForm1& f = serviceForm();
  ServiceNotice(byLanguage("Търсене на холтер. Моля изчакайте!", "Find holter. Please wait"));
  f.Port.purge();
  f.RecorderCommand('0', &f.OnLineFrame[0]);
  f.RecorderCommand('!', &f.OnLineFrame[0]);
  Sleep(300);
  f.ApplyLanguage(LanguageIndex);
  if (!Config) return;
  TConfig& c = *Config;
  c.BitBtn3->hide();
  f.Port.purge();
  f.RecorderCommand('0', &f.OnLineFrame[0]);
  f.RecorderCommand('h', &f.OnLineFrame[0]);
  f.RecorderCommand('q', &f.OnLineFrame[0]);
  ServiceNotice(QString());
  c.SetUpForModel(f.RecorderModelCode, f.RecorderNumber);
  c.show();
  c.raise();
  if (f.RecorderModelCode == 0 || f.RecorderModelCode == 1 || f.RecorderModelCode == 7) {
    c.Label1->hide();
    c.Label2->hide();
    c.BPTimeEditPanel->hide();
    c.BitBtn3->show();
  }
  ShowTraceWindowInTestMode();
}

void RecorderServiceMainForm::Control1Click() {
  TForm1& f = serviceForm();
  f.LinkBroken = 0;
  f.WaitForCommEvents = 1;
  ServiceNotice(byLanguage("Търсене на холтер. Моля изчакайте!", "Find holter. Please wait"));
  f.Port.purgeInput();
  f.RecorderCommand('0', &f.OnLineFrame[0]);
  f.RecorderCommand('!', &f.OnLineFrame[0]);
  Sleep(500);
  if (RS232SET) {
    RS232SET->ComboBox1->setCurrentText(f.ComPortSetting);
    RS232SET->ComboBox2->setCurrentText(f.ComSpeedSetting);
  }
  ApplyPortSettings();

  std::array<std::uint8_t, 15> table{};
  f.RecorderCommand('0', &f.OnLineFrame[0]);
  f.RecorderCommand('z', table.data());
  f.RecorderCommand('q', &f.OnLineFrame[0]);
  f.RecorderModelCode = 255;
  f.RecorderCommand('0', &f.OnLineFrame[0]);
  f.RecorderCommand('h', &f.OnLineFrame[0]);
  f.RecorderCommand('q', &f.OnLineFrame[0]);
  if (f.RecorderModelCode == 0 || f.RecorderModelCode == 7) {
    ServiceNotice(QString());
    std::array<std::uint8_t, 10> clockReply{};
    f.RecorderCommand('0', &f.OnLineFrame[0]);
    f.RecorderCommand('t', clockReply.data());
    f.RecorderCommand('q', &f.OnLineFrame[0]);
    f.RecorderKind = 2;
    f.Edit1->setText(clockReadTimeText(f.RecorderClockRead));
  }

  const ChannelBoxRules rules = channelBoxRules(table, ControlChannelBoxes);
  ControlChannelBoxes = rules.enabled;
  if (rules.bloodPressureButtonOff) f.SpeedButton10->setEnabled(false);
  if (!rules.completeTable) {
    ServiceNotice(byLanguage("RS232 не отговаря! Проверете връзката на холтера с PC!",
                             "RS232 not respond! Please, check the RS cable connection!"),
                  2500);
    return;
  }
  std::int32_t elapsed = 0;
  f.StopWatch(elapsed, 0, false);
  const bool twoEcg = ControlChannelBoxes[kEcg1Box] && ControlChannelBoxes[kEcg2Box];
  OnLineSamplePeriod = onLineSamplePeriodMs(twoEcg);
  OnLineWindowLen = kOnLineWindowLen;
  OnLineHistoryLen = kOnLineHistoryLen;
  prepareOnLineEcgWork(f.OnLineEcgWork, twoEcg);
  OnLineWindowBuf.assign(OnLineWindowLen, 0);
  ServiceNotice(QString());
  OpenChannelSelection();
}

// The on-line channel selection is not built yet: count that it would open now.
void RecorderServiceMainForm::OpenChannelSelection() { ++ChannelSelectionOpened; }

void RecorderServiceMainForm::SpeedButton16Click() {
  TForm1& f = serviceForm();
  if (StressStage.kind != StressTestKind::None) StartStressTest();
  if (f.HelpMode) {
    if (ProgressForm) ProgressForm->close();
    f.ShowHelpTopic(14);
  } else {
    StartRecording();
  }
  f.WaitForCommEvents = 1;
}

void RecorderServiceMainForm::StartStressTest() {
  startFirstStressStage(StressStage, zeph::platform::GetTickCount());
  if (StressStage.kind == StressTestKind::Velo) ++NextStageCalls;
  else ++CountPromptCalls;
}

void RecorderServiceMainForm::StartRecording() {
  TForm1& f = serviceForm();
  f.BreakReportCounter = 0;
  f.WaitForCommEvents = 0;
  f.Port.purge();
  f.OnLineRunning = 1;
  f.ThreadStopFlag = 0;
  f.FrameIndex = 0;
  std::int32_t elapsed = 0;
  f.StopWatch(elapsed, 1, false);
  if (f.RecorderModelCode == 7 || f.RecorderModelCode == 0) {
    f.SendCommandRetry('U');
    f.SendCommandRetry('e');
  }
  f.OnLineRunning = 0;
  f.SpeedButton16->setEnabled(false);
}

// --- patient block -------------------------------------------------------------------------------

void RecorderServiceMainForm::SendPatientBlockToRecorder() {
  TForm1& f = serviceForm();
  f.RecorderPatientBlock = buildRecorderPatientBlock(f.StudyHeader);
  const char letter = f.RecorderModelCode == 0 ? 'P' : f.RecorderModelCode == 7 ? 'R' : 0;
  if (!letter) return;
  f.RecorderCommand('0', &f.OnLineFrame[0]);
  f.RecorderCommand(letter, &f.OnLineFrame[0]);
  f.RecorderCommand('q', &f.OnLineFrame[0]);
}

// --- serial download -----------------------------------------------------------------------------

void RecorderServiceMainForm::ReportSerialDownload(int kibDone, int kibTotal, int record, int sector, int repeats) {
  QString text = byLanguage("Трансфер на данни по RS232", "Downloading data through RS232") + "   " +
                 QString::number(kibDone) + " KB  of  " + QString::number(kibTotal) + " KB   " +
                 byLanguage("Файл ", "File ") + QString::number(record) + byLanguage(" Сектор ", " Sector ") +
                 QString::number(sector);
  if (repeats > 0)
    text += "   " + byLanguage("Повторени сектори ", "Repeat Sectors ") + QString::number(repeats) +
            byLanguage(" от ", " from ") + QString::number(kibTotal);
  // No event processing here: a timer run in the middle could reset the link's short-read count.
  ServiceNotice(text);
}

void RecorderServiceMainForm::New1Click() {
  TForm1& f = serviceForm();
  f.StudyDataSize = 0;
  f.StudyImageKind = 0;
  f.LinkErrorCount = 0;
  f.StudyHeader.fill(0);
  if (RS232SET) {
    RS232SET->ComboBox1->setCurrentText(f.ComPortSetting);
    RS232SET->ComboBox2->setCurrentText(f.ComSpeedSetting);
  }
  SerialDownloadIo io;
  io.command = [&f](char letter, std::uint8_t* reply) { f.RecorderCommand(letter, reply); };
  io.applyPortSettings = [this] { ApplyPortSettings(); };
  io.shortReadCount = [&f] { return f.LinkErrorCount; };
  io.directoryReplyCount = [&f] { return f.DirectoryReplyCount; };
  io.progress = [this](const SerialDownloadProgress& p) {
    ReportSerialDownload(p.kibDone, p.kibTotal, p.record, p.sector, p.repeats);
  };
  SerialDownloadResult result = downloadOverSerial(io);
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
    case SerialDownloadOutcome::LinkBroken:
      f.StudyImage = std::move(result.image);
      ServiceNotice(byLanguage("Връзката между TR-6 и PC е нарушена!", "Connection between TR-6 and PC is broken!"));
      return;
    case SerialDownloadOutcome::Done: break;
  }
  f.StudyHeader = result.header;
  f.StudyDataSize = result.dataSize;
  f.StudyImage = std::move(result.image);
  ServiceNotice(QString());
  if (result.badSectors > 0)
    zeph::platform::MessageBoxA(
        byLanguage("Сектори с грешна контролна сума след повторенията: ",
                   "Sectors still failing their checksum after the repeats: ") +
            QString::number(result.badSectors),
        "Message!", zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST);
  if (!ProgressForm) return;
  QDir::setCurrent(QDir(f.BaseFolder).filePath("data"));
  ProgressForm->setWindowTitle(byLanguage("Данни за пациента ...", "PATIENT DATA..."));
  ProgressForm->TimeEdit->hide();
  ProgressForm->TimeLabel->hide();
  ProgressForm->PatDataPanel->show();
  ProgressForm->Edit5->setText(QString::number(f.PatientCounter + 1));
  ProgressForm->Edit5->setEnabled(false);
  ProgressForm->show();
}
