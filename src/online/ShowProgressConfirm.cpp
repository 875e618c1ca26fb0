// The patient page's OK: the study header filled from the page, then the patient block sent to the
// recorder (during an on-line run with the stream paused) or the downloaded study saved, and a stress
// run's patient confirmed.
#include "online/ShowProgress.h"

#include "online/OnlineMainForm.h"
#include "online/StressPanels.h"
#include "platform/core/Clock.h"
#include "recorder/core/StudyHeaderEntry.h"
#include "recorder/formats/StudyHeader.h"
#include "shell/core/Language.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

void TProgressForm::FillStudyHeader() {
  zeph::recorder::StudyPatient patient;
  patient.name = Edit1->text();
  patient.pacemaker = CheckBox1->isChecked() ? 'Y' : 'N';
  patient.sex = RadioButton1->isChecked() ? '1' : '0';
  patient.weight = Edit3->text();
  patient.height = Edit4->text();
  patient.idNumber = Edit5->text();
  patient.birthDate = Edit2->displayText();
  const auto header = zeph::recorder::encodeStudyHeader(patient, zeph::platform::clock().now().date().year() - 2000);
  MFEdit->setText(RadioButton1->isChecked() ? byLanguage("Мъж", "Male") : byLanguage("Жена", "Female"));
  online_.import().PatientConfirmed(header);
}

void TProgressForm::BitBtn1Click() {
  if (!CheckRequiredFields() || !CheckValuesForSaving()) return;
  FillStudyHeader();
  PatDataPanel->hide();
  zeph::services::PatientPageHost& import = online_.import();
  if (import.sendingPatientToRecorder()) {
    if (online_.PatientPanelOnLine == 1) {
      SendPatientBlockOnLine();
    } else {
      if (SendPatientBlock) SendPatientBlock();
      // Outside an on-line run the window holds nothing but the page: it goes with it, instead of
      // staying as an empty frameless window that cannot be closed.
      hide();
    }
  }
  setWindowTitle(QString::fromUtf8("Progress..."));
  if (!import.sendingPatientToRecorder()) {
    hide();
    SaveDownloadedStudy();
  }
  import.PatientPageClosed();
  if (PageServesStressRun()) ConfirmStressPatient();
}

// The values of a stress run's record, checked by the OK; "Run record" may start the test now.
void TProgressForm::ConfirmStressPatient() {
  StressPatient patient;
  patient.name = Edit1->text();
  patient.idNumber = Edit5->text().trimmed().toInt();
  patient.weight = Edit3->text().trimmed().toInt();
  patient.height = Edit4->text().trimmed().toInt();
  const int year = zeph::platform::clock().now().date().year();
  const auto birth = zeph::recorder::checkBirthDateForSaving(Edit2->displayText(), year);
  patient.birthDate = QDate(zeph::recorder::fullBirthYear(birth.year, year), birth.month, birth.day);
  patient.sex = RadioButton1->isChecked() ? '1' : '0';
  patient.sexText = MFEdit->text();
  Stress->PatientConfirmed(patient);
  if (QToolButton* runRecord = online_.mainWindow().SpeedButton16) runRecord->setEnabled(true);
}

// The patient block during an on-line run: the stream pauses, the block goes, the stream resumes.
void TProgressForm::SendPatientBlockOnLine() {
  zeph::services::RecorderService& recorder = online_.recorder();
  recorder.PauseOnLineLink();
  if (QTimer* timer = online_.mainWindow().OnLineTimer) timer->stop();
  recorder.ClearBreakReport();
  recorder.SendPatientBlockToRecorder();
  zeph::platform::Sleep(100);
  if (QLabel* panel = online_.mainWindow().Panel1) panel->setText(Edit1->text());
  recorder.ResumeOnLineLink();
  if (QTimer* timer = online_.mainWindow().OnLineTimer) timer->start();
}
