#include "ecganalysis/ClosedLibraryLaunch.h"

#include "platform/Dialogs.h"
#include "recorder/ImportTexts.h"
#include "recorder/core/StudyHeader.h"
#include "online/ShowProgress.h"
#include "shell/PVNMain.h"
#include "viewer/gr1_pvn.h"
#include "viewer/gr2_pvn.h"
#include "viewer/gr3_pvn.h"
#include "viewer/gr4_pvn.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

using zeph::ecganalysis::AnalysisText;
using zeph::platform::MessageBoxA;

namespace {

// Forwards the title label's mouse events to the panel's drag handlers.
class TitleDrag : public QObject {
 public:
  TitleDrag(ClosedLibraryLaunch& launch, QObject* parent) : QObject(parent), launch_(launch) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) return QObject::eventFilter(watched, event);
    const QPoint at = mouse->position().toPoint();
    switch (event->type()) {
      case QEvent::MouseButtonPress: launch_.Label2MouseDown(at.x(), at.y()); return true;
      case QEvent::MouseMove: launch_.Label2MouseMove(at.x(), at.y()); return true;
      case QEvent::MouseButtonRelease: launch_.Label2MouseUp(); return true;
      default: return QObject::eventFilter(watched, event);
    }
  }

 private:
  ClosedLibraryLaunch& launch_;
};

template <class Control>
Control* placed(QWidget* parent, const char* name, const char* caption, const QRect& where) {
  auto* control = new Control(parent);
  control->setObjectName(name);
  control->setText(QString::fromUtf8(caption));
  control->setGeometry(where);
  return control;
}

}  // namespace

TForm1& ClosedLibraryLaunch::libraryForm() { return static_cast<TForm1&>(*this); }

void ClosedLibraryLaunch::ConnectClosedLibraryHandlers() {
  TForm1& f = libraryForm();
  BuildPanel3();
  if (QMenu* holter = f.Menu("ECGHolterAnalysis1")) {
    QObject::connect(holter, &QMenu::aboutToShow, &f, [this] { ECGHolterAnalysis1Click(); });
  }
  if (QAction* analysis = f.MenuItem("ECGAnalysis2")) {
    QObject::connect(analysis, &QAction::triggered, &f, [this] { ECGAnalysis2Click(); });
  }
  if (QAction* pre = f.MenuItem("PreAnalyse1")) {
    QObject::connect(pre, &QAction::triggered, &f, [this] { PreAnalyse1Click(); });
  }
  QObject::connect(Panel3.SpeedButton18, &QToolButton::clicked, &f, [this] { SpeedButton18Click(); });
  QObject::connect(Panel3.SpeedButton19, &QToolButton::clicked, &f, [this] { SpeedButton19Click(); });
  AnalysisParams.setText(AnalysisText::BaseFolder, f.BaseFolder);
}

void ClosedLibraryLaunch::BuildPanel3() {
  TForm1& f = libraryForm();
  ProcessingModePanel& p = Panel3;
  // A floating panel over the client area (not one of the client's tool controls).
  p.frame = new QFrame(&f);
  p.frame->setObjectName("Panel3");
  p.frame->setFrameShape(QFrame::Panel);
  p.frame->setFrameShadow(QFrame::Raised);
  p.frame->setAutoFillBackground(true);
  p.frame->setStyleSheet("QFrame#Panel3 { background: silver; }");
  p.frame->setGeometry(f.Client->x(), f.Client->y() + 40, 289, 137);
  p.Label2 = new QLabel(QString::fromUtf8("  Choose processing mode"), p.frame);
  p.Label2->setObjectName("Label2");
  p.Label2->setGeometry(0, 0, 289, 16);
  p.Label2->setStyleSheet("background: palette(highlight); color: white; font-weight: bold;");
  p.Label2->installEventFilter(new TitleDrag(*this, p.Label2));
  p.SpeedButton18 = placed<QToolButton>(p.frame, "SpeedButton18", "x", QRect(271, 0, 18, 16));
  p.RadioButton1 = placed<QRadioButton>(p.frame, "RadioButton1", "Automatic mode", QRect(12, 24, 140, 20));
  p.RadioButton2 = placed<QRadioButton>(p.frame, "RadioButton2", "Manual mode", QRect(12, 48, 140, 20));
  p.CheckBoxVESDetect = placed<QCheckBox>(p.frame, "CheckBoxVESDetect", "VES Detection", QRect(12, 76, 140, 20));
  p.CheckBox1 = placed<QCheckBox>(p.frame, "CheckBox1", "Use VES Library", QRect(12, 100, 160, 20));
  p.SpeedButton19 = placed<QToolButton>(p.frame, "SpeedButton19", "START", QRect(190, 60, 80, 40));
  p.RadioButton1->setChecked(true);
  p.CheckBoxVESDetect->setChecked(true);
  p.frame->hide();
}

QString ClosedLibraryLaunch::ArchivePath() {
  TForm1& f = libraryForm();
  return QDir(f.BaseFolder).filePath("Archive/" + zeph::ecganalysis::archiveFileName(f.StudyFileName));
}

bool ClosedLibraryLaunch::EnsureAnalysisLibrary() {
  QString error;
  if (library_.ensureLoaded(zeph::ecganalysis::analysisLibraryPath(QCoreApplication::applicationDirPath()), &error)) return true;
  MessageBoxA(error, QString::fromUtf8("ECG Holter"), zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING |
                                                          zeph::platform::MB_TOPMOST);
  return false;
}

void ClosedLibraryLaunch::RunLibraryWindow() {
  if (!EnsureAnalysisLibrary()) return;
  TForm1& f = libraryForm();
  f.Timer1->stop();
  library_.ShowForm(&f);
  f.Timer1->start();
}

void ClosedLibraryLaunch::HandStudyToLibrary() {
  TForm1& f = libraryForm();
  zeph::ecganalysis::AnalysisParamsBlock& b = AnalysisParams.block();
  AnalysisParams.setText(AnalysisText::PatientName, f.PatientName);
  AnalysisParams.setText(AnalysisText::PatientSex, f.PatientSexText);
  AnalysisParams.setText(AnalysisText::PatientWeight, f.PatientWeight);
  AnalysisParams.setText(AnalysisText::PatientHeight, f.PatientHeight);
  AnalysisParams.setText(AnalysisText::PatientBirth, f.PatientBirthDate);
  b.PatientId = zeph::recorder::studyPatientId(f.StudyHeader);
  b.VesDetection = Panel3.CheckBoxVESDetect->isChecked() ? 1 : 0;
  const char pacemaker = static_cast<char>(f.StudyHeader[zeph::recorder::study_header::kPacemaker]);
  if (pacemaker == 'Y' || pacemaker == 'N') b.Pacemaker = pacemaker == 'Y' ? 1 : 0;
  AnalysisParams.clearReserved();
  LimitsToLibrary();
  LanguageToLibrary(LanguageIndex);
}

void ClosedLibraryLaunch::LimitsToLibrary() {
  TForm1& f = libraryForm();
  zeph::ecganalysis::AnalysisParamsBlock& b = AnalysisParams.block();
  AnalysisParams.setText(AnalysisText::ReviewerName, f.ReviewedBy);
  AnalysisParams.setText(AnalysisText::ClinicName, f.ClinicName);
  b.SveLimit = f.EventLimits.SveLimit.value;
  b.SvtLimit = f.EventLimits.SvtLimit.value;
  b.BradyLimit = f.EventLimits.BradycardiaLimit.value;
  b.TachyLimit = f.EventLimits.TachycardiaLimit.value;
  b.PauseLimit = f.EventLimits.PauseLimit.value;
  b.StLevel = f.EventLimits.StLevelLimit.value;
  b.UseVesLibrary = f.AlarmLimits.UseVesLibrary.value;
}

void ClosedLibraryLaunch::LanguageToLibrary(int languageIndex) {
  TForm1& f = libraryForm();
  AnalysisParams.block().Language = languageIndex;
  AnalysisParams.setText(AnalysisText::BaseFolder, f.BaseFolder);
  AnalysisParams.setText(AnalysisText::StudyFile, f.StudyFileName);
  QString error;
  if (library_.ensureLoaded(zeph::ecganalysis::analysisLibraryPath(QCoreApplication::applicationDirPath()), &error)) {
    library_.InitPatient(AnalysisParams.handOver());
  } else {
    f.StatusBar1->showMessage(error, 10000);
  }
}

void ClosedLibraryLaunch::ECGHolterAnalysis1Click() {
  TForm1& f = libraryForm();
  if (ProgressForm && ProgressForm->isVisible()) ProgressForm->close();
  Panel3.CheckBox1->setChecked(f.AlarmLimits.UseVesLibrary.value != 0);
  for (QWidget* window : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form4),
                          static_cast<QWidget*>(Form5)}) {
    if (window) window->hide();
  }
  f.HideAnalysisPanels();
  f.ClearMainPaintBox(0);
  f.UpdateAnalysisMenus();
}

void ClosedLibraryLaunch::ECGAnalysis2Click() {
  TForm1& f = libraryForm();
  VesLibraryChoiceAtOpen = Panel3.CheckBox1->isChecked() ? 1 : 0;
  const QFileInfo archive(ArchivePath());
  if (!archive.exists()) {
    Panel3.frame->show();
    Panel3.frame->raise();
    return;
  }
  if (zeph::ecganalysis::archiveIsStale(archive.lastModified().date())) {
    QFile::remove(archive.filePath());
    Panel3.frame->move(f.Client->x() + (f.Client->width() - Panel3.frame->width()) / 2,
                       f.Client->y() + (f.Client->height() - Panel3.frame->height()) / 2);
    Panel3.frame->show();
    Panel3.frame->raise();
    return;
  }
  RunLibraryWindow();
}

void ClosedLibraryLaunch::PreAnalyse1Click() {
  TForm1& f = libraryForm();
  f.Timer1->stop();
  VesLibraryChoiceAtOpen = Panel3.CheckBox1->isChecked() ? 1 : 0;
  QString text, caption;
  if (LanguageIndex == 0) {
    text = QString::fromUtf8("Всички резултати от предходния анализ на файла ще бъдат изтрити! Желаете ли да продължите?");
    caption = QString::fromUtf8("ВНИМАНИЕ !!!");
  } else if (LanguageIndex == 1) {
    text = QString::fromUtf8("ALL Rezults from previouse file's analys WILL BE DELETED! DO YOU WANT TO CONTINUE ?");
    caption = QString::fromUtf8("Attention !!!");
  }
  using namespace zeph::platform;
  if (MessageBoxA(text, caption, MB_OKCANCEL | MB_ICONWARNING | MB_TOPMOST) == IDOK) {
    Panel3.frame->show();
    Panel3.frame->raise();
  }
  f.Timer1->start();
}

void ClosedLibraryLaunch::SpeedButton18Click() { Panel3.frame->hide(); }

void ClosedLibraryLaunch::SpeedButton19Click() {
  TForm1& f = libraryForm();
  QFile::remove(ArchivePath());
  zeph::ecganalysis::AnalysisParamsBlock& b = AnalysisParams.block();
  b.VesDetection = Panel3.CheckBoxVESDetect->isChecked() ? 1 : 0;
  const bool useLibrary = Panel3.CheckBox1->isChecked();
  b.UseVesLibrary = useLibrary ? 1 : 0;
  f.AlarmLimits.UseVesLibrary.value = useLibrary ? 1 : 0;
  if ((useLibrary ? 1 : 0) != VesLibraryChoiceAtOpen) f.SaveLoadConfig(0);
  if (Panel3.RadioButton1->isChecked()) b.AutoMode = 1;
  if (Panel3.RadioButton2->isChecked()) b.AutoMode = 0;
  Panel3.frame->hide();
  if (!EnsureAnalysisLibrary()) return;
  library_.InitPatient(AnalysisParams.handOver());
  RunLibraryWindow();
}

void ClosedLibraryLaunch::Label2MouseDown(int x, int y) {
  PanelDragging = 1;
  PanelDragX = static_cast<std::int16_t>(x);
  PanelDragY = static_cast<std::int16_t>(y);
}

void ClosedLibraryLaunch::Label2MouseMove(int x, int y) {
  if (!PanelDragging) return;
  Panel3.frame->move(Panel3.frame->x() + x - PanelDragX, Panel3.frame->y() + y - PanelDragY);
}

void ClosedLibraryLaunch::Label2MouseUp() { PanelDragging = 0; }
