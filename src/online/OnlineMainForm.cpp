#include "online/OnlineMainForm.h"

#include "online/ShowProgress.h"
#include "online/StressPanels.h"
#include "online/StressTest.h"
#include "recorder/core/RecorderControlRules.h"

void OnlineMainForm::ConnectOnlineHandlers() {}

bool OnlineMainForm::monitorShown() const { return ProgressForm && ProgressForm->isVisible(); }

void OnlineMainForm::CloseMonitorWindow() {
  if (monitorShown()) ProgressForm->close();
}

zeph::services::PatientPageControls& OnlineMainForm::patientPage() { return *ProgressForm; }

void OnlineMainForm::ShowDownloadProgress(const QStringList& lines) {
  if (ProgressForm) ProgressForm->ShowDownloadProgress(lines);
}

void OnlineMainForm::CloseDownloadProgress() {
  if (ProgressForm) ProgressForm->CloseDownloadProgress();
}

int OnlineMainForm::complexBoxWidth() const {
  const QWidget* complexBox = ProgressForm ? ProgressForm->findChild<QWidget*>("ListBox4") : nullptr;
  return complexBox ? complexBox->width() : 0;
}

void OnlineMainForm::PrepareOnLineDetector(bool twoEcgChannels) {
  zeph::recorder::prepareOnLineEcgWork(OnLineEcgWork, twoEcgChannels);
}

void OnlineMainForm::PutAwayMonitorAfterRun() {
  if (OnLineIdle != 0 || !ProgressForm) return;
  const QWidget* client = mainWindow().Client;
  ProgressForm->move((client->width() - ProgressForm->width()) / 2, (client->height() - ProgressForm->height()) / 2);
  ProgressForm->resize(ProgressForm->width(), ProgressForm->height() / 2);
  OnLineIdle = 1;
  ProgressForm->hide();
}

void OnlineMainForm::ClearShownValues() {
  ShownSys = 250;
  ShownDia = 250;
  ShownPulse = 250;
}

void OnlineMainForm::ShowStressTests() {
  if (!StressTestForm) return;
  if (auto* print = StressTestForm->findChild<QWidget*>("ToolButton1")) print->setEnabled(false);
  StressTestForm->show();
}

void OnlineMainForm::StartStressTest() {
  if (ProgressForm) ProgressForm->Stress->StartTest();
}
