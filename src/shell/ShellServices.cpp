/*
 * Wires the main window's timer, menus, tool buttons and mouse presses to their handlers, and
 * keeps the study view: resetting it for a new study, enabling analysis menu items from the watch
 * files and the open windows, showing cover pictures and filling the status-bar panels. Work that
 * belongs to the recorder, viewer, diagrams, monitor and report goes to those subsystems, while
 * this class keeps the view mode, paint flag and tick counters of ShellServicesState.
 * ConnectShellServicesHandlers dereferences the widgets, so it runs once they exist. Several
 * handlers close the current analysis view and finish by recomputing the analysis menu.
 */
#include "shell/ShellServices.h"

#include "platform/Dialogs.h"
#include "platform/OwnControls.h"
#include "platform/PaintBox.h"
#include "platform/StatusBar.h"
#include "platform/WindowFrame.h"
#include "platform/core/Clock.h"
#include "shell/ParamSet.h"
#include "shell/ScreenMetrics.h"
#include "shell/ShellEventWatcher.h"
#include "shell/core/DateTexts.h"
#include "shell/core/Language.h"
#include "shell/core/MainTimerDuties.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using zeph::shell::AnalysisMenuState;

namespace {

// The analysis controls of the main window, hidden whenever another view takes it.
// (the apnoea summary's own controls are hidden by the diagrams).
constexpr const char* kAnalysisControls[] = {"ProgressBar2", "Label14"};

// The program's printer, the one every printout goes to.
QPrinter& currentPrinter() {
  // One printer for the whole program, made on the first call; as a function-local static it lives
  // until the program ends, so ReportPrinter, set in ResetStudyView, keeps pointing at the same
  // object.
  static QPrinter printer;
  return printer;
}

void hideChild(const QWidget& form, const char* name) {
  zeph::platform::HideOwnControl(form, QString::fromLatin1(name));
}

}  // namespace

// Breaks the platform clock's current time into calendar fields and formats them as the clock text
// of the interface language.
QString ShellServices::clockText() const {
  return zeph::shell::clockTextInLanguage(zeph::shell::brokenDownTime(zeph::platform::clock().now()));
}

int ShellServices::screenWidth() const { return zeph::shell::screenMetrics().width; }
int ShellServices::screenDeviceWidth() const { return zeph::shell::screenMetrics().deviceWidth(); }

int ShellServices::screenPixelsPerInch() const { return zeph::shell::screenMetrics().pixelsPerInch; }

// Empty values when the parameter dialog does not exist; otherwise three up-down positions and the
// text of Edit3, read from the dialog's controls at the time of the call.
zeph::services::ShellService::LimitsDialogValues ShellServices::limitsDialogValues() const {
  if (!PSetForm) return {};
  return {PSetForm->UpDown1->Position(), PSetForm->UpDown2->Position(), PSetForm->UpDown4->Position(),
          PSetForm->Edit3->text()};
}

void ShellServices::ShowAlarmLimitsInDialog() {
  if (PSetForm) PSetForm->ShowAlarmLimits();
}

// Left default-constructed when the dialog is missing; otherwise nine positions: the systolic,
// diastolic and heart-rate pairs, SO2, then the breath pair, each pair max before min.
zeph::services::AlarmLimitPositions ShellServices::alarmLimitPositions() const {
  zeph::services::AlarmLimitPositions p;
  if (!PSetForm) return p;
  const TPSetForm& f = *PSetForm;
  p = {f.SysMaxUpDown->Position(), f.SysMinUpDown->Position(), f.DiaMaxUpDown->Position(),
       f.DiaMinUpDown->Position(), f.HRMaxUpDown->Position(),  f.HRMinUpDown->Position(),
       f.SO2UpDown->Position(),    f.BRMaxUpDown->Position(),  f.BRMinUpDown->Position()};
  return p;
}

void ShellServices::ConnectShellServicesHandlers() {
  QMainWindow* f = Window;
  // With the window as context object, Qt drops the connection when the window is destroyed. The
  // timer starts with the interval it already has; ResetStudyView later sets 100 ms.
  QObject::connect(Timer1, &QTimer::timeout, f, [this] { Timer1Timer(); });
  Timer1->start();

  // A menu or action that the form does not have is skipped without a connection, so that item
  // gets no handler and nothing reports it.
  auto onOpen = [this, f](const char* menu, auto handler) {
    if (QMenu* m = Menu(QString::fromLatin1(menu))) QObject::connect(m, &QMenu::aboutToShow, f, handler);
  };
  auto onClick = [this, f](const char* item, auto handler) {
    if (QAction* a = MenuItem(QString::fromLatin1(item))) QObject::connect(a, &QAction::triggered, f, handler);
  };
  onOpen("File1", [this] { File1Click(); });
  onOpen("Analysis1", [this] { Analysis1Click(); });
  // The Review and Help menus do the same as Analysis when they open: close the progress form and
  // the analysis views.
  onOpen("Review1", [this] { Analysis1Click(); });
  onOpen("Help1", [this] { Analysis1Click(); });
  onOpen("Options1", [this] { Options1Click(); });
  // Opening the Test menu only turns tracing of all data off.
  onOpen("Test1", [this] { recorder().setTraceAllData(false); });
  onOpen("CoverPage1", [this] { CoverPage1Click(); });
  onClick("Print1", [this] { SpeedButton7Click(); });
  onClick("Exit1", [this] { Exit1Click(); });
  // Each sensor map loads a picture from the base folder; ShowCoverPicture picks one of the two
  // captions by LanguageIndex.
  onClick("TR6sensors1", [this] {
    ShowCoverPicture("mansaa.bmp", "Разположение на датчиците и екипировката на TR-6",
                     "MAPPING of sensors and equipment of TR-6");
  });
  onClick("GW8sensors1", [this] {
    ShowCoverPicture("man2checg.bmp", "Разположение на електродите и екипировката на VK-17",
                     "MAPPING of electrodes and equipment of VK-17");
  });
  onClick("NQ5sensors1", [this] {
    ShowCoverPicture("manbph.bmp", "Разположение на датчиците и екипировката на NQR-5",
                     "MAPPING of Sensors and equipment of NQR-5");
  });
  onClick("ECGAnalysis1", [this] { ECGAnalysis1Click(); });
  onClick("TestONOFF1", [this] { TestONOFF1Click(); });
  onClick("StressTest1", [this] { StressTest1Click(); });
  onClick("SetEventsLimits1", [this] { SetEventsLimits1Click(); });
  onClick("BulgarianLg", [this] { BulgarianLgClick(); });
  onClick("EnglishLg", [this] { EnglishLgClick(); });
  onClick("Howtowork1", [this] { Howtowork1Click(); });
  onClick("VK17Help1", [this] { VK17Help1Click(); });
  onClick("AboutTAVRIXTEAME1", [this] { AboutTAVRIXTEAME1Click(); });
  // The print and help buttons have no pictures of their own: a sign stands on each.
  SpeedButton7->setText(QString::fromUtf8("\u2399"));
  SpeedButton15->setText(QStringLiteral("?"));
  QObject::connect(SpeedButton7, &QAbstractButton::clicked, f, [this] { SpeedButton7Click(); });
  // The context-help button has no picture of its own: the question mark stands on it.
  SpeedButton15->setText("?");
  QObject::connect(SpeedButton15, &QAbstractButton::clicked, f, [this] { SpeedButton15Click(); });

  // Clicks on the free area and on the main paint box leave context-help mode.
  auto* watcher = new ShellEventWatcher(f);
  // A press on the free client area goes to Form1Click. A press on the paint box calls
  // ShowHelpTopic(0), which opens no page but leaves context-help mode and restores the arrow
  // cursor.
  watcher->watch(Client, QEvent::MouseButtonPress, [this] { Form1Click(); });
  watcher->watch(PaintBox1, QEvent::MouseButtonPress, [this] { ShowHelpTopic(0); });
  watcher->watch(Image1, QEvent::MouseButtonPress, [this] { Image1Click(); });
  // A press on the status bar or on Panel1 shows the status bar again.
  watcher->watch(StatusBar1, QEvent::MouseButtonPress, [this] { StatusBar1->show(); });
  watcher->watch(Panel1, QEvent::MouseButtonPress, [this] { StatusBar1->show(); });
  // Without mouse tracking, Qt sends move events only while a button is held; PaintBox1MouseMove
  // needs every move.
  PaintBox1->setMouseTracking(true);
  watcher->watch(PaintBox1, QEvent::MouseMove, [this] { PaintBox1MouseMove(); });
}

// ---- Study view -----------------------------------------------------------------------------

// The table of the study view's members in its order: each subsystem resets its own members of it.
// The subsystems' parts are independent of one another, so each runs where its first member stands.
void ShellServices::ResetStudyView(int) {
  recorder().ResetLinkForNewStudy();
  viewer().ResetViewForNewStudy();
  // The main timer ticks every 100 ms after a reset, and both threshold counters start at 100.
  Timer1->setInterval(100);
  AirflowRecalcTicks = 100;
  EffortRecalcTicks = 100;
  MessageHideMs = 0;
  DiagramPaintEnabled = 0;
  ViewMode = 0;
  JumpSettleTicks = 0;
  diagrams().ResetDiagramsForNewStudy();
  TextBufSize = 60;
  ReportPrinter = &currentPrinter();
  monitor().ResetMonitorForNewStudy();
  HelpMode = 0;
  SetHelpCursor(false);  // the cursor follows the mode

  // After a reset, only ECG analysis and the apnoea summary can be enabled, decided from the watch
  // files found on disk.
  ApplyAnalysisMenu(zeph::shell::menuAfterReset(WatchFilesPresent()));
  WritePatientPanels(LanguageIndex);

  // Stretches the bevel to the client width and Panel1 to 5 pixels short of the right edge, never
  // below 0. A client 800 wide with the panel's left at 300 gives a width of 495. The progress bar
  // takes two thirds of the panel's height, centred: a 30-pixel panel gives a 20-pixel bar placed
  // 5 pixels down.
  const int clientWidth = Client->width();
  Bevel1->resize(clientWidth, Bevel1->height());
  const QRect panel = Panel1->geometry();
  Panel1->setGeometry(panel.left(), panel.top(), std::max(0, clientWidth - 5 - panel.left()), panel.height());
  const int barHeight = Panel1->height() * 2 / 3;
  ProgressBar1->setGeometry(Panel1->x(), Panel1->y() + (Panel1->height() - barHeight) / 2, Panel1->width(),
                            barHeight);
}

void ShellServices::WritePatientPanels(int languageIndex) {
  // Only 0 and 1 index the label pairs; any other value leaves every panel as it is.
  if (languageIndex != 0 && languageIndex != 1) return;
  const zeph::services::PatientTexts patient = recorder().patientTexts();
  struct Panel {
    const char* label[2];  // Bulgarian, English
    QString value;
  };
  // The ID is trimmed and read as an integer, so " 0042" shows as 42 and text that is not a number
  // shows as 0. The sound entry has no label.
  const Panel panels[] = {
      {{"No.: ", "ID No.:"}, QString::number(patient.idText.trimmed().toInt())},
      {{"Пол: ", "Sex: "}, patient.sexText},
      {{"Дата на раждане: ", "Date of Birth: "}, patient.birthDate},
      {{"Тегло: ", "Weight:"}, patient.weight},
      {{"Ръст: ", "Height:"}, patient.height},
      {{"", ""}, SoundPanelText(languageIndex)},
      {{"Стимулатор: ", "Pace Maker: "}, patient.pacemakerText},
  };
  // Panels are written from 1 upward in table order, so the seven entries fill panels 1 to 7 and
  // leave panel 0 untouched. The sound state lands in panel 6.
  int index = 1;
  for (const Panel& panel : panels) SetStatusPanel(index++, QString::fromUtf8(panel.label[languageIndex]) + panel.value);
}

QString ShellServices::SoundPanelText(int languageIndex) {
  const bool bulgarian = languageIndex == 0;
  // The text follows the monitor's mute state at the time of the call; nothing updates it later by
  // itself.
  if (monitor().soundMuted()) return QString::fromUtf8(bulgarian ? "Звук изкл." : "Sound OFF");
  return QString::fromUtf8(bulgarian ? "Звук вкл." : "Sound ON");
}

zeph::shell::WatchFiles ShellServices::WatchFilesPresent() {
  const QDir watch(QDir(BaseFolder).filePath("data/watch"));
  zeph::shell::WatchFiles files;
  // ECG counts as present when any of ECG11.dat to ECG15.dat exists. Airflow and effort each need
  // their single file.
  for (int n = 11; n <= 15; ++n) files.ecg = files.ecg || QFileInfo::exists(watch.filePath(QString("ECG%1.dat").arg(n)));
  files.airflow = QFileInfo::exists(watch.filePath("AFL1.dat"));
  files.effort = QFileInfo::exists(watch.filePath("BRT1.dat"));
  return files;
}

void ShellServices::ApplyAnalysisMenu(const AnalysisMenuState& state) {
  // Entry i of the name table goes with state[i]; an action missing from the form is skipped.
  for (std::size_t i = 0; i < zeph::shell::kAnalysisItemCount; ++i) {
    if (QAction* action = MenuItem(QString::fromLatin1(zeph::shell::kAnalysisItemNames[i]))) {
      action->setEnabled(state[i]);
    }
  }
}

void ShellServices::UpdateAnalysisMenus() {
  // Recomputes from the files on disk and from the viewer's windows and the view mode at the time
  // of the call.
  ApplyAnalysisMenu(zeph::shell::menuForWindows(WatchFilesPresent(), viewer().windowChannels(), ViewMode));
}

void ShellServices::HideAnalysisPanels() {
  diagrams().HideApnoeaControls();
  Label10->hide();
  for (const char* name : kAnalysisControls) hideChild(*Window, name);
  // The four buttons are enabled only when a study has been extracted; without one they keep
  // whatever state they had.
  if (recorder().studyExtracted()) {
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) button->setEnabled(true);
  }
}

// Diagram painting is switched off and the diagram kind set to 0 before the paint box is cleared.
// The menu is recomputed last, after the windows are hidden.
void ShellServices::CloseAnalysisViews() {
  DiagramPaintEnabled = 0;
  diagrams().setDiagramKind(0);
  viewer().HideGraphicWindows();
  HideAnalysisPanels();
  viewer().ClearMainPaintBox(0);
  UpdateAnalysisMenus();
}

void ShellServices::ShowStartView() {
  Panel1->setText(byLanguage("Моля, отворете файл с данни!", "Please extract data file!"));
  const QPixmap cover(LogoPath);
  Image1->setPixmap(cover);
  // The cover is sized to CoverSize whatever the picture's own size, then centred: a client of
  // 800x600 with a cover of 400x300 puts it at 200,150. A missing logo gives a null pixmap and
  // hides Image1.
  Image1->resize(CoverSize);
  Image1->move((Client->width() - Image1->width()) / 2, (Client->height() - Image1->height()) / 2);
  Image1->setVisible(!cover.isNull());
}

// ---- Menu handlers --------------------------------------------------------------------------

void ShellServices::CloseProgressForm() { monitor().CloseMonitorWindow(); }

void ShellServices::CopyPortSettingsToDialog() { recorder().ShowPortSettingsInDialog(); }

void ShellServices::Analysis1Click() {
  // The progress form closes before the analysis views.
  CloseProgressForm();
  CloseAnalysisViews();
}

// Closes the analysis view like CloseAnalysisViews but leaves the graphic windows open. It also
// hides the cover, its caption and Panel6, then copies the port settings into the dialog.
void ShellServices::File1Click() {
  CloseProgressForm();
  DiagramPaintEnabled = 0;
  diagrams().setDiagramKind(0);
  HideAnalysisPanels();
  viewer().ClearMainPaintBox(0);
  UpdateAnalysisMenus();
  Image1->hide();
  Label10->hide();
  hideChild(*Window, "Panel6");
  CopyPortSettingsToDialog();
}

// Closes like Analysis1Click, then hides the cover and its caption and copies the port settings
// into the dialog.
void ShellServices::Options1Click() {
  Analysis1Click();
  Image1->hide();
  Label10->hide();
  CopyPortSettingsToDialog();
}

void ShellServices::SpeedButton7Click() { report().ShowReportForm(ReviewedBy); }

void ShellServices::Exit1Click() { Window->close(); }

void ShellServices::CoverPage1Click() {
  viewer().HideGraphicWindows();
  diagrams().setDiagramKind(0);
  // In the express apnoea view (mode 7), the mode also returns to 0, the panels are hidden and
  // graphic window 1 is hidden.
  if (ViewMode == 7) {
    ViewMode = 0;
    HideAnalysisPanels();
    viewer().HideGraphicWindow(1);
  }
  viewer().ClearMainPaintBox(0);
  // The picture is centred at its preferred size and the caption is placed 4 font sizes above its
  // top. With a client 600 high, a picture 400 high and a 12-pixel font, the picture goes to y 100
  // and the caption to 52.
  const QSize picture = Image1->sizeHint();
  const int fontSize = Label10->fontInfo().pixelSize();
  Image1->setGeometry((Client->width() - picture.width()) / 2, (Client->height() - picture.height()) / 2,
                      picture.width(), picture.height());
  Label10->adjustSize();
  Label10->move((Client->width() - Label10->width()) / 2, Image1->y() - 4 * fontSize);
}

void ShellServices::ShowCoverPicture(const QString& fileName, const char* bulgarianCaption,
                                     const char* englishCaption) {
  const QString path = QDir(BaseFolder).filePath(fileName);
  const QPixmap picture(path);
  // A picture that cannot be loaded reports its path and leaves the cover and caption as they
  // were.
  if (picture.isNull()) {
    zeph::platform::dialogs().showError(QString("Cannot open the picture \"%1\".").arg(path));
    return;
  }
  Image1->setPixmap(picture);
  Image1->resize(picture.size());
  // Any language other than 0 and 1 keeps the previous caption.
  if (LanguageIndex == 0) Label10->setText(QString::fromUtf8(bulgarianCaption));
  if (LanguageIndex == 1) Label10->setText(QString::fromUtf8(englishCaption));
  Label10->adjustSize();
  const int fontHeight = QFontMetrics(Label10->font()).height();
  // The picture sits 2 font heights below centre, and the caption 4 font heights above the
  // picture. With a client 600 high, a picture 400 high and a font height of 16, the picture goes
  // to y 132 and the caption to 68.
  const int top = (Client->height() - picture.height()) / 2 + 2 * fontHeight;
  Image1->move((Client->width() - picture.width()) / 2, top);
  Label10->move((Client->width() - Label10->width()) / 2, top - 4 * fontHeight);
  Image1->show();
  Label10->show();
  Image1->raise();
  Label10->raise();
}

// Any mouse move over the paint box shows Panel1 again and hides the analysis progress bar and its
// label.
void ShellServices::PaintBox1MouseMove() {
  Panel1->show();
  hideChild(*Window, "ProgressBar2");
  hideChild(*Window, "Label14");
}

void ShellServices::Image1Click() {
  Image1->hide();
  Label10->hide();
}

void ShellServices::ECGAnalysis1Click() {
  // "Arrange" puts the view mode back to 0, so the express apnoea view is told from the mode before it.
  const int startMode = ViewMode;
  Image1Click();
  viewer().SpeedButton5Click();
  diagrams().setDiagramKind(0);
  viewer().ClearMainPaintBox(0);
  viewer().KeepDialogFilterOnce();
  report().EnableReportCheckBox("CheckBox1");
  const zeph::shell::WindowChannels windows = viewer().windowChannels();
  // When any window holds ECG ('E'), exactly those windows become active: letters A, B, S, E give
  // {false, false, false, true}. The viewer's buttons are then enabled.
  if (std::find(windows.letter.begin(), windows.letter.end(), 'E') != windows.letter.end()) {
    std::array<bool, 4> ecg{};
    for (std::size_t n = 0; n < 4; ++n) ecg[n] = windows.letter[n] == 'E';
    viewer().SetActiveWindows(ecg);
    viewer().EnableViewerButtons();
    return;
  }
  // Outside mode 7, with no ECG window, the ECG files must exist. Otherwise a notice is shown;
  // when they exist, the open dialog is limited to ECG*.dat.
  if (startMode != 7) {
    if (!WatchFilesPresent().ecg) {
      ShowNotice("Extract File which contain ECG data...!");
      return;
    }
    viewer().setOpenDialogFilter("Data Files (*.dat)|ECG*.dat");
    viewer().SpeedButton1Click();
    return;
  }
  // Coming from the express apnoea view: window 3 is closed, the panels are hidden, the mode is
  // set to 0 and only the fourth window is left active.
  viewer().CloseGraphicWindows(3);
  HideAnalysisPanels();
  ViewMode = 0;
  viewer().SetActiveWindows({false, false, false, true});
}

void ShellServices::TestONOFF1Click() {
  recorder().setTraceAllData(false);
  QAction* test = MenuItem("Test1");
  // Toggles the protocol trace. The Test action is made checkable only when the trace is turned
  // on, and tracing of all data is turned off in both directions.
  if (recorder().protocolTraceShown()) {
    if (test) test->setChecked(false);
    recorder().ShowProtocolTrace(false);
  } else {
    if (test) {
      test->setCheckable(true);
      test->setChecked(true);
    }
    recorder().ShowProtocolTrace(true);
  }
}

void ShellServices::StressTest1Click() { monitor().ShowStressTests(); }

// ---- Status bar -----------------------------------------------------------------------------

void ShellServices::SetStatusPanel(int index, const QString& text) { StatusBar1->SetPanelText(index, text); }

QString ShellServices::StatusPanelText(int index) { return StatusBar1->PanelText(index); }

void ShellServices::DisableAlarmLimitFields() {
  if (!PSetForm) return;
  // The nine fields Edit9 to Edit17 are disabled; nothing happens when the dialog does not exist.
  for (QLineEdit* field : {PSetForm->Edit9, PSetForm->Edit10, PSetForm->Edit11, PSetForm->Edit12, PSetForm->Edit13,
                           PSetForm->Edit14, PSetForm->Edit15, PSetForm->Edit16, PSetForm->Edit17})
    field->setEnabled(false);
}

void ShellServices::SetEventsLimits1Click() {
  if (!PSetForm) return;
  // Settings are loaded, then the dialog is sized, centred over the main window and run modally;
  // exec returns only when the dialog closes.
  PSetForm->LoadSettings();
  PSetForm->adjustSize();
  zeph::platform::CentreFrameOver(*PSetForm, *Window);
  PSetForm->exec();
}
