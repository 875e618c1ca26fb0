/*
 * Builds the floating processing-mode panel and connects the ECG Holter menu commands and the
 * panel's two buttons to the launch of the closed analysis library. ECG Analysis opens the library
 * window at once when the study's archive file exists and is not stale. A missing archive shows
 * the panel instead, and a stale one is deleted and the panel centred on the client. START removes
 * the archive, writes the panel's choices into the parameter block and the settings, hands the
 * block to the library and runs its window, with Timer1 stopped around that window. The block's
 * other fields come from HandStudyToLibrary, LimitsToLibrary and LanguageToLibrary.
 */
#include "ecganalysis/ClosedLibraryLaunch.h"

#include "platform/Dialogs.h"
#include "platform/StatusBar.h"
#include "recorder/formats/StudyHeader.h"
#include "shell/core/Language.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using zeph::ecganalysis::AnalysisText;
using zeph::platform::MessageBoxA;

namespace {

// Forwards the title label's mouse events to the panel's drag handlers.
class TitleDrag : public QObject {
 public:
  // The filter is a child of `parent` (the title label), so it is destroyed together with the
  // label it watches.
  TitleDrag(ClosedLibraryLaunch& launch, QObject* parent) : QObject(parent), launch_(launch) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only mouse events are taken; every other event goes on to the default filter.
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) return QObject::eventFilter(watched, event);
    // In the label's own coordinates; the label moves with the panel, so the drag handlers keep
    // the pressed point under the cursor.
    const QPoint at = mouse->position().toPoint();
    switch (event->type()) {
      // Returning true consumes press, move and release, so the label itself never gets them.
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
  // The control is a child of `parent`, which owns it; the object name lets findChild reach it by
  // name.
  auto* control = new Control(parent);
  control->setObjectName(name);
  control->setText(QString::fromUtf8(caption));
  control->setGeometry(where);
  return control;
}

// Why the analysis library cannot be used, as the message box and the status bar tell it: a lead line
// and then the detail, both in the interface language (the path and the loader's reason as they are).
QString LibraryAbsentText(const QString& detail, QChar separator) {
  return byLanguage("Пълният анализ не е достъпен.", "The full analysis is not available.") + separator + detail;
}

}  // namespace

void ClosedLibraryLaunch::ConnectClosedLibraryHandlers() {
  zeph::services::MainWindowControls& f = mainWindow();
  // The panel must exist before the connects below, which read Panel3's button pointers.
  BuildPanel3();
  // Opening the ECG Holter menu runs ECGHolterAnalysis1Click, not a click on one of its items; a
  // menu or item missing from the window is simply left unconnected.
  if (QMenu* holter = f.Menu("ECGHolterAnalysis1")) {
    QObject::connect(holter, &QMenu::aboutToShow, f.Window, [this] { ECGHolterAnalysis1Click(); });
  }
  if (QAction* analysis = f.MenuItem("ECGAnalysis2")) {
    QObject::connect(analysis, &QAction::triggered, f.Window, [this] { ECGAnalysis2Click(); });
  }
  if (QAction* pre = f.MenuItem("PreAnalyse1")) {
    QObject::connect(pre, &QAction::triggered, f.Window, [this] { PreAnalyse1Click(); });
  }
  QObject::connect(Panel3.SpeedButton18, &QToolButton::clicked, f.Window, [this] { SpeedButton18Click(); });
  QObject::connect(Panel3.SpeedButton19, &QToolButton::clicked, f.Window, [this] { SpeedButton19Click(); });
  // The base folder is in the block from the start, before any study is handed over.
  AnalysisParams.setText(AnalysisText::BaseFolder, shell().baseFolder());
}

void ClosedLibraryLaunch::BuildPanel3() {
  const zeph::services::MainWindowControls& f = mainWindow();
  ProcessingModePanel& p = Panel3;
  // A floating panel over the client area (not one of the client's tool controls).
  p.frame = new QFrame(f.Window);
  p.frame->setObjectName("Panel3");
  p.frame->setFrameShape(QFrame::Panel);
  p.frame->setFrameShadow(QFrame::Raised);
  p.frame->setAutoFillBackground(true);
  p.frame->setStyleSheet("QFrame#Panel3 { background: silver; }");
  // Its first place, 40 below the client's top, is taken when it is first shown (ShowPanel3): the
  // client stands below the menu bar only once the window is laid out.
  p.frame->resize(289, 137);
  p.Label2 = new QLabel(QString::fromUtf8("  Choose processing mode"), p.frame);
  p.Label2->setObjectName("Label2");
  p.Label2->setGeometry(0, 0, 289, 16);
  p.Label2->setStyleSheet("background: palette(highlight); color: white; font-weight: bold;");
  p.Label2->installEventFilter(new TitleDrag(*this, p.Label2));
  // At x 271 with width 18 the close button ends at 289, the panel's right edge.
  p.SpeedButton18 = placed<QToolButton>(p.frame, "SpeedButton18", "x", QRect(271, 0, 18, 16));
  p.RadioButton1 = placed<QRadioButton>(p.frame, "RadioButton1", "Automatic mode", QRect(12, 24, 140, 20));
  p.RadioButton2 = placed<QRadioButton>(p.frame, "RadioButton2", "Manual mode", QRect(12, 48, 140, 20));
  p.CheckBoxVESDetect = placed<QCheckBox>(p.frame, "CheckBoxVESDetect", "VES Detection", QRect(12, 76, 140, 20));
  p.CheckBox1 = placed<QCheckBox>(p.frame, "CheckBox1", "Use VES Library", QRect(12, 100, 160, 20));
  p.SpeedButton19 = placed<QToolButton>(p.frame, "SpeedButton19", "START", QRect(190, 60, 80, 40));
  // The defaults are automatic mode with VES detection on; the VES-library box is set from the
  // settings each time the menu opens.
  p.RadioButton1->setChecked(true);
  p.CheckBoxVESDetect->setChecked(true);
  // Hidden until ShowPanel3, which also gives it its first place.
  p.frame->hide();
}

QString ClosedLibraryLaunch::ArchivePath() {
  return QDir(shell().baseFolder()).filePath("Archive/" + zeph::ecganalysis::archiveFileName(recorder().studyFileName()));
}

bool ClosedLibraryLaunch::EnsureAnalysisLibrary() {
  QString error;
  // Loading is tried on each call; on failure the loader's reason goes into the warning box and
  // the caller stops.
  if (library_.ensureLoaded(zeph::ecganalysis::analysisLibraryPath(QCoreApplication::applicationDirPath()), &error)) return true;
  MessageBoxA(LibraryAbsentText(error, '\n'), QString::fromUtf8("ECG Holter"),
              zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST);
  return false;
}

void ClosedLibraryLaunch::RunLibraryWindow() {
  if (!EnsureAnalysisLibrary()) return;
  const zeph::services::MainWindowControls& f = mainWindow();
  // Timer1 is stopped while ShowForm runs and started again once it returns.
  f.Timer1->stop();
  library_.ShowForm(f.Window);
  f.Timer1->start();
}

void ClosedLibraryLaunch::HandStudyToLibrary() {
  zeph::ecganalysis::AnalysisParamsBlock& b = AnalysisParams.block();
  const zeph::services::PatientTexts patient = recorder().patientTexts();
  const zeph::recorder::StudyHeaderBytes& header = recorder().studyHeader();
  AnalysisParams.setText(AnalysisText::PatientName, patient.name);
  AnalysisParams.setText(AnalysisText::PatientSex, patient.sexText);
  AnalysisParams.setText(AnalysisText::PatientWeight, patient.weight);
  AnalysisParams.setText(AnalysisText::PatientHeight, patient.height);
  AnalysisParams.setText(AnalysisText::PatientBirth, patient.birthDate);
  b.PatientId = zeph::recorder::studyPatientId(header);
  b.VesDetection = Panel3.CheckBoxVESDetect->isChecked() ? 1 : 0;
  const char pacemaker = static_cast<char>(header[zeph::recorder::study_header::kPacemaker]);
  // The block's pacemaker field is set only for 'Y' or 'N'; any other byte leaves its earlier
  // value.
  if (pacemaker == 'Y' || pacemaker == 'N') b.Pacemaker = pacemaker == 'Y' ? 1 : 0;
  AnalysisParams.clearReserved();
  // These two calls come last because LanguageToLibrary hands the whole block to the library, so
  // every field above must already be set.
  LimitsToLibrary();
  LanguageToLibrary(LanguageIndex);
}

void ClosedLibraryLaunch::LimitsToLibrary() {
  const zeph::shell::Settings& f = shell().settings();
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
  const QString baseFolder = shell().baseFolder();
  AnalysisParams.block().Language = languageIndex;
  AnalysisParams.setText(AnalysisText::BaseFolder, baseFolder);
  AnalysisParams.setText(AnalysisText::StudyFile, recorder().studyFileName());
  QString error;
  // A missing library here gives only a status-bar note instead of a box, and the caller goes on.
  if (library_.ensureLoaded(zeph::ecganalysis::analysisLibraryPath(QCoreApplication::applicationDirPath()), &error)) {
    library_.InitPatient(AnalysisParams.handOver());
  } else {
    mainWindow().StatusBar1->ShowNote(LibraryAbsentText(error, ' '), 10000);
  }
}

void ClosedLibraryLaunch::ECGHolterAnalysis1Click() {
  monitor().CloseMonitorWindow();
  // The panel shows the stored VES-library choice each time the menu opens.
  Panel3.CheckBox1->setChecked(shell().settings().AlarmLimits.UseVesLibrary.value != 0);
  viewer().HideGraphicWindows();
  shell().HideAnalysisPanels();
  viewer().ClearMainPaintBox(0);
  shell().UpdateAnalysisMenus();
}

void ClosedLibraryLaunch::ECGAnalysis2Click() {
  const zeph::services::MainWindowControls& f = mainWindow();
  // The box's state at opening is kept so START can tell whether the user changed it.
  VesLibraryChoiceAtOpen = Panel3.CheckBox1->isChecked() ? 1 : 0;
  const QFileInfo archive(ArchivePath());
  if (!archive.exists()) {
    ShowPanel3();
    return;
  }
  // A stale archive is deleted and the panel is centred on the client; marking it placed makes
  // ShowPanel3 keep this place instead of the first place under the tool bar.
  if (zeph::ecganalysis::archiveIsStale(archive.lastModified().date())) {
    QFile::remove(archive.filePath());
    Panel3.frame->move(f.Client->x() + (f.Client->width() - Panel3.frame->width()) / 2,
                       f.Client->y() + (f.Client->height() - Panel3.frame->height()) / 2);
    Panel3Placed = true;
    ShowPanel3();
    return;
  }
  // A current archive opens the library window at once, with no panel and no new handover of the
  // block.
  RunLibraryWindow();
}

void ClosedLibraryLaunch::PreAnalyse1Click() {
  const zeph::services::MainWindowControls& f = mainWindow();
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
  // MB_DEFBUTTON2 makes Cancel the default, so only an explicit OK shows the panel; the timer
  // restarts either way.
  if (MessageBoxA(text, caption, MB_OKCANCEL | MB_ICONWARNING | MB_TOPMOST | MB_DEFBUTTON2) == IDOK) ShowPanel3();
  f.Timer1->start();
}

// Where it last was; the first time at the client's left, 40 below its top, under the tool bar.
void ClosedLibraryLaunch::ShowPanel3() {
  if (!Panel3Placed) {
    const zeph::services::MainWindowControls& f = mainWindow();
    // The client's point (0, 40) is mapped into window coordinates, because the panel is a child
    // of the window, not of the client.
    Panel3.frame->move(f.Client->mapTo(f.Window, QPoint(0, 40)));
    Panel3Placed = true;
  }
  Panel3.frame->show();
  // Raised so that the window's other children don't cover it.
  Panel3.frame->raise();
}

void ClosedLibraryLaunch::SpeedButton18Click() { Panel3.frame->hide(); }

void ClosedLibraryLaunch::SpeedButton19Click() {
  // The archive file is removed before the new run; ECG Analysis checks that file to decide
  // whether to show this panel.
  QFile::remove(ArchivePath());
  zeph::ecganalysis::AnalysisParamsBlock& b = AnalysisParams.block();
  b.VesDetection = Panel3.CheckBoxVESDetect->isChecked() ? 1 : 0;
  const bool useLibrary = Panel3.CheckBox1->isChecked();
  b.UseVesLibrary = useLibrary ? 1 : 0;
  // The choice always goes into the settings, but the configuration is saved only when it differs
  // from the choice held at opening.
  shell().settings().AlarmLimits.UseVesLibrary.value = useLibrary ? 1 : 0;
  if ((useLibrary ? 1 : 0) != VesLibraryChoiceAtOpen) shell().SaveLoadConfig(0);
  // AutoMode is set only from a checked radio button; with neither checked it keeps its earlier
  // value.
  if (Panel3.RadioButton1->isChecked()) b.AutoMode = 1;
  if (Panel3.RadioButton2->isChecked()) b.AutoMode = 0;
  Panel3.frame->hide();
  // The panel is already hidden, so a missing library leaves only the warning box.
  if (!EnsureAnalysisLibrary()) return;
  // The library gets the block with START's choices before its window runs.
  library_.InitPatient(AnalysisParams.handOver());
  RunLibraryWindow();
}

void ClosedLibraryLaunch::Label2MouseDown(int x, int y) {
  // The press point is held in label coordinates; every later move is measured from it.
  PanelDragging = 1;
  PanelDragX = static_cast<std::int16_t>(x);
  PanelDragY = static_cast<std::int16_t>(y);
}

void ClosedLibraryLaunch::Label2MouseMove(int x, int y) {
  if (!PanelDragging) return;
  // Moves the panel by how far the cursor went from the press point.
  Panel3.frame->move(Panel3.frame->x() + x - PanelDragX, Panel3.frame->y() + y - PanelDragY);
}

void ClosedLibraryLaunch::Label2MouseUp() { PanelDragging = 0; }
