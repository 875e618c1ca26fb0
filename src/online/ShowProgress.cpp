// The progress window itself: made with its patient page, monitor and stress panels, shown (a card's
// missing start time asked for) and closed (the on-line run ended).
#include "online/ShowProgress.h"

#include "online/OnlineMainForm.h"
#include "online/StressPanels.h"
#include "platform/ProgramShow.h"
#include "recorder/formats/CardImage.h"
#include "shell/core/Language.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

TProgressForm* ProgressForm = nullptr;

TProgressForm::TProgressForm(OnlineMainForm& online, QWidget* parent) : QWidget(parent), online_(online) {
  Page = this;
  setObjectName("ProgressForm");
  setWindowTitle(QString::fromUtf8("Progress ..."));
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  BuildPatientPage();
  BuildMonitor();
  Stress = new TStressPanels(*this, online_);
  SaveStressRun = [this] { Stress->EndTest(); };
  PatDataPanel->installEventFilter(this);
}

TProgressForm::~TProgressForm() {
  if (ProgressForm == this) ProgressForm = nullptr;
}

void TProgressForm::ShowPageAlone(bool alone) {
  pageAlone_ = alone;
  layout()->setEnabled(alone);
  if (alone) layout()->activate();
}

void TProgressForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (zeph::platform::shownByProgram(*event)) FormShow();
}

void TProgressForm::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TProgressForm::FormClose() { online_.EndOnLineRun(); }

QString TProgressForm::CardCopyPath() const { return QDir(online_.shell().baseFolder()).filePath("data/VK17.dat"); }

bool TProgressForm::StressRunChosen() const {
  return online_.stressTestChosen() != zeph::services::StressTestChoice::None;
}

// A stress test chosen once stays ticked after its run: only a page opened inside the run is that
// test's page (a page that programs the recorder or saves a download is not).
bool TProgressForm::PageServesStressRun() const { return online_.PatientPanelOnLine == 1 && StressRunChosen(); }

void TProgressForm::FormShow() {
  Stress->FormShow();
  PatientDataPanel1->setText(byLanguage("Панел с данни на пациента", "Patient Data Panel "));
  if (online_.import().studyImageKind() == 0) return;
  TimeEdit->setText("00:00");
  QFile copy(CardCopyPath());
  if (!copy.open(QIODevice::ReadOnly)) return;
  const auto layout = static_cast<zeph::recorder::CardLayout>(online_.import().cardLayout());
  if (!copy.seek(zeph::recorder::cardPatientHeaderOffset(layout))) return;
  const QByteArray start = copy.read(3);
  if (start == QByteArray(3, '\0')) {
    TimeEdit->show();
    TimeLabel->show();
    StartTimePending = 1;
  }
}
