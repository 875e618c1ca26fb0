// The main window readied for a new study: the tools cleared and the views closed before it comes,
// then the tools and menus its channel files allow, its rates and its patient; and the study closed
// again with nothing of it left.
#include "recorder/ImportMainForm.h"

#include "recorder/PatientAnswers.h"
#include "recorder/formats/ChannelFileNames.h"
#include "recorder/formats/ChannelHeader.h"
#include "recorder/formats/StudyHeader.h"
#include "shell/core/Language.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <array>

using namespace zeph::recorder;

// The tool bar and the report form as a new study finds them.
void ImportMainForm::ClearStudyTools() {
  zeph::services::MainWindowControls& f = mainWindow();
  report().ClearReportMemos();
  PacemakerPatient = 0;
  f.SpeedButton7->hide();
  if (auto* results = f.Window->findChild<QWidget*>(QStringLiteral("Panel6"))) results->hide();
  events().EndNavigatorMode();
  f.Edit1->show();
}

void ImportMainForm::CloseViewsForNewStudy() {
  mainWindow().Timer1->stop();
  // The diagram state, the analysis panels and the paint box (the windows close just after).
  shell().CloseAnalysisViews();
  // No printout of the study before: each box comes back when the new study shows what it prints.
  report().ClearReportPrintouts();
  viewer().CloseWindowsForNewStudy();
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

// The study in data/watch becomes the one the windows, diagrams and analyses work on.
void ImportMainForm::ShowNewStudy() {
  DeriveStudyRates();
  shell().ResetStudyView(0);
  // The extraction's windows keep their buffers but no channel: the analysis menus read that.
  viewer().MarkWindowsEmpty();
  viewer().setReviewOverlayMode(0);
  events().NewStudyExtracted();
  QApplication::restoreOverrideCursor();
  mainWindow().Timer1->start();
}

// The rate of the extracted channels and the pixel scales of the four windows; without channel
// files, 32 samples per second at 25 mm/s.
void ImportMainForm::DeriveStudyRates() {
  const QDir watch(shell().watchFolder());
  float rate = 32;
  int speedCode = 1;
  QFile first(watch.filePath(kFirstEcgChannelFile));
  if (first.exists() && QFileInfo::exists(watch.filePath(kSecondEcgChannelFile)) && first.open(QIODevice::ReadOnly)) {
    const QByteArray header = first.read(5);
    if (header.size() == 5) {
      rate = static_cast<float>(channelSampleRate(static_cast<std::uint8_t>(header[channel_header::kRateCode])));
      speedCode = -2;
    }
  }
  viewer().ShowStudyAtRate(rate, speedCode);
}

namespace {

// The tool-bar buttons that work on a study.
std::array<QWidget*, 17> studyTools(const zeph::services::MainWindowControls& f) {
  return {f.SpeedButton8,  f.SpeedButton1,  f.BitBtn1,       f.BitBtn2,       f.BitBtn3,       f.BitBtn4,
          f.SpeedButton2,  f.SpeedButton3,  f.SpeedButton4,  f.SpeedButton5,  f.SpeedButton6,  f.SpeedButton11,
          f.SpeedButton13, f.SpeedButton14, f.SpeedButton12, f.SpeedButton17, f.SpeedButton15};
}

}  // namespace

void ImportMainForm::EnableStudyTools() {
  const zeph::services::MainWindowControls& f = mainWindow();
  for (QWidget* tool : studyTools(f)) tool->setEnabled(true);
  if (QAction* graphics = f.MenuItem("Graphics1")) graphics->setEnabled(true);
  StudyExtracted = 1;
}

void ImportMainForm::DisableStudyTools() {
  const zeph::services::MainWindowControls& f = mainWindow();
  for (QWidget* tool : studyTools(f)) tool->setEnabled(false);
  if (QAction* graphics = f.MenuItem("Graphics1")) graphics->setEnabled(false);
  StudyExtracted = 0;
}

// The menus that follow a study's channel files, as they are when the program starts.
void ImportMainForm::ShowMenusWithoutStudy() {
  UpdateMenusForChannels();
  const zeph::services::MainWindowControls& f = mainWindow();
  auto enable = [&](const char* item, bool on) {
    if (QAction* action = f.MenuItem(item)) action->setEnabled(on);
  };
  for (const char* item : {"Analysis1", "ECGHolterAnalysis1", "BPHolter1"}) enable(item, false);
  for (const char* item : {"Print1", "TR6sensors1", "GW8sensors1", "NQ5sensors1"}) enable(item, true);
}

void ImportMainForm::UpdateMenusForChannels() {
  const zeph::services::MainWindowControls& f = mainWindow();
  const QDir watch(shell().watchFolder());
  auto present = [&](const char* name) { return QFileInfo::exists(watch.filePath(name)); };
  auto enable = [&](const char* item, bool on) {
    if (QAction* action = f.MenuItem(item)) action->setEnabled(on);
  };
  if (!present("BPR1.dat")) {
    enable("Analysis1", false);
    enable("BPHolter1", false);
    enable("Print1", false);
  } else {
    enable("BPHolter1", true);
  }
  if (present(kFirstEcgChannelFile) && present(kSecondEcgChannelFile)) {
    shell().DisableAlarmLimitFields();
    enable("ECGHolterAnalysis1", true);
    enable("Analysis1", false);
    enable("Print1", false);
    enable("TR6sensors1", false);
    enable("NQ5sensors1", false);
    enable("GW8sensors1", true);
    const QPixmap electrodes(QDir(shell().baseFolder()).filePath("man2checg.bmp"));
    f.Image1->setPixmap(electrodes);
    f.Image1->adjustSize();
    f.Label10->setText(byLanguage("Разположение на електродите при измерване с VK-17",
                                  "Mapping of sensors and equipment of VK-17"));
    f.Label10->adjustSize();
    const int fontHeightValue = -QFontMetrics(f.Label10->font()).height();
    const int top = (f.Client->height() - f.Image1->height()) / 2 - 2 * fontHeightValue;
    f.Image1->move((f.Client->width() - f.Image1->width()) / 2, top);
    f.Label10->move((f.Client->width() - f.Label10->width()) / 2, top + 4 * fontHeightValue);
    f.Image1->setVisible(!electrodes.isNull());
    f.Label10->show();
  }
  if (!present("AFL1.dat") || !present("BRT1.dat")) {
    enable("APNOEAReportSummary1", false);
    enable("BreathFrequencyDiagram1", false);
  } else {
    enable("Analysis1", true);
    enable("TR6sensors1", true);
    enable("APNOEAReportSummary1", true);
    enable("GW8sensors1", false);
    enable("NQ5sensors1", false);
  }
  for (const char* item : {"BreathFrequencyDiagram1", "SO2Histogram1", "SO2TrendDiagram1", "ApnoeaEventDiagram1"}) {
    enable(item, false);
  }
}

void ImportMainForm::PublishPatient() {
  namespace h = study_header;
  const StudyPatient patient = decodeStudyHeader(StudyHeader);
  PatientName = patient.name;
  PatientWeight = patient.weight;
  PatientHeight = patient.height;
  PatientBirthDate = patient.birthDate;
  PatientIdText = patient.idNumber;
  if (patient.pacemaker == 'Y') PacemakerText = published(kPacemakerYes);
  if (patient.pacemaker == 'N') PacemakerText = published(kPacemakerNo);
  if (patient.sex == '1') PatientSexText = published(kSexMale);
  if (patient.sex == '0') PatientSexText = published(kSexFemale);
  if (patient.pacemaker == 'Y') PacemakerPatient = 1;
  RecordYear = 2000 + StudyHeader[h::kYearCode];
  ReportPatientId = static_cast<std::uint16_t>(studyPatientId(StudyHeader) & 0xFFFF);
  mainWindow().Panel1->setText(PatientName);
}

// The current study goes: its views and windows close as before a new study, its channel files leave
// data/watch, and the main window is left as the program starts, with no study and no patient.
void ImportMainForm::CloseStudy() {
  ClearStudyTools();
  viewer().StopPlayback();
  CloseViewsForNewStudy();
  removeChannelFiles(shell().watchFolder());
  ClearStudyAndPatient();
  DisableStudyTools();
  ShowMenusWithoutStudy();
  ShowNewStudy();
}

void ImportMainForm::ClearStudyAndPatient() {
  RecorderKind = 0;
  StudyImageKind = 0;
  StudyHeader = {};
  CardInfoBlock = {};
  StudyFileName.clear();
  ClearPatient();
  PacemakerPatient = 0;
  RecordYear = 0;
  ReportPatientId = 0;
  report().HandStudyToLibrary();
}

void ImportMainForm::ClearPatient() {
  PatientName.clear();
  PatientSexText.clear();
  PatientWeight.clear();
  PatientHeight.clear();
  PatientIdText.clear();
  PatientBirthDate.clear();
  PacemakerText = QStringLiteral("No");
}
