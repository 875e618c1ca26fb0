#include "shell/PVNMain.h"

#include "platform/Dialogs.h"
#include "platform/PaintBox.h"
#include "platform/ProgramShow.h"
#include "platform/SoundPlayer.h"
#include "platform/StatusBar.h"
#include "recorder/RS_ONLine.h"
#include "shell/core/ExitNote.h"
#include "shell/core/Language.h"
#include "shell/core/PdfFolders.h"
#include "shell/core/ProgramFolders.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>

TForm1* Form1 = nullptr;

PatientRegisterMainForm* MainFormShell() { return Form1; }

namespace {

struct MenuEntry {
  const char* parent;   // object name of the menu it belongs to; nullptr for the menu bar
  const char* name;
  const char* caption;  // designed English caption
  const char* shortcut;
  bool submenu;
  bool enabled;
};

// The main menu as designed; the language switch re-captions it.
constexpr MenuEntry kMainMenu[] = {
    {nullptr, "File1", "&File", nullptr, true, true},
    {"File1", "DowloadfromSmartMediaCard1", "Download from &SMC", "Ctrl+S", false, true},
    {"File1", "New1", "&Download file from RS232", "Ctrl+D", false, false},
    {"File1", "N1", "-", nullptr, false, true},
    {"File1", "Print1", "&Print...", "Ctrl+P", false, true},
    {"File1", "FormatSMC1", "&Format Smart Media Card", "Ctrl+F", false, false},
    {"File1", "N4", "-", nullptr, false, true},
    {"File1", "SaveExpressAnalyse1", "Save ExpressAnalyse", nullptr, false, true},
    {"File1", "Restoredata1", "Restore data", "Ctrl+Z", false, true},
    {"File1", "AttachExternalData1", "&Attach External Data", "Ctrl+A", false, false},
    {"File1", "N2", "-", nullptr, false, true},
    {"File1", "Exit1", "E&xit", "Ctrl+X", false, true},
    {nullptr, "Analysis1", "&Sleep Apnoea Holter ", nullptr, true, false},
    {"Analysis1", "ECGAnalysis1", "&ECG Analysis", nullptr, false, true},
    {"Analysis1", "RRHistogram1", "RR-&Histogram", nullptr, false, true},
    {"Analysis1", "PulseDiagram1", "&Pulse Diagram", nullptr, false, true},
    {"Analysis1", "HRVarIndex1", "H&R-Deviation Index", nullptr, false, true},
    {"Analysis1", "RRIntervalAnalysis1", "RR &Interval Analysis", nullptr, false, true},
    {"Analysis1", "APNOEAReportSummary1", "&APNOEA Report Summary", nullptr, false, true},
    {"Analysis1", "ApnoeaEventDiagram1", "Apnoea Event Diagram", nullptr, false, true},
    {"Analysis1", "BreathFrequencyDiagram1", "&Breath Frequency Diagram", nullptr, false, true},
    {"Analysis1", "SO2TrendDiagram1", "SO2 Trend Diagram", nullptr, false, true},
    {"Analysis1", "SO2Histogram1", "&SO2-Histogram", nullptr, false, true},
    {nullptr, "ECGHolterAnalysis1", "ECG Holter", nullptr, true, false},
    {"ECGHolterAnalysis1", "Expressanlyse1", "Express anlyse", nullptr, false, true},
    {"ECGHolterAnalysis1", "ECGAnalysis2", "ECG Analysis", nullptr, false, true},
    {"ECGHolterAnalysis1", "PreAnalyse1", "PreAnalyse", nullptr, false, true},
    {nullptr, "BPHolter1", "&BP Holter", nullptr, true, false},
    {"BPHolter1", "BPTrendDiagram2", "BP Trend Diagram", nullptr, false, true},
    {"BPHolter1", "BPHistogram2", "BP Histogram", nullptr, false, true},
    {nullptr, "Review1", "&Review", nullptr, true, true},
    {"Review1", "StressTest1", "Stress Test", nullptr, false, false},
    {"Review1", "CoverPage1", "&Cover Page", nullptr, true, true},
    {"CoverPage1", "TR6sensors1", "TR6 sensors", nullptr, false, true},
    {"CoverPage1", "GW8sensors1", "GW8 sensors", nullptr, false, true},
    {"CoverPage1", "NQ5sensors1", "BP Holter", nullptr, false, true},
    {"Review1", "Graphics1", "Graphics", nullptr, true, true},
    {"Graphics1", "GR11", "GR1", nullptr, false, true},
    {"Graphics1", "GR21", "GR2", nullptr, false, true},
    {"Graphics1", "GR31", "GR3", nullptr, false, true},
    {"Graphics1", "GR41", "GR4", nullptr, false, true},
    {"Review1", "PatientDB1", "Patient DB", nullptr, false, false},
    {nullptr, "Options1", "&Options", nullptr, true, true},
    {"Options1", "RS232Param1", "&RS 232 Parameters", nullptr, false, true},
    {"Options1", "SetEventsLimits1", "&Set Parameters", nullptr, false, true},
    {"Options1", "Config1", "&Configuration of Holter type", nullptr, false, true},
    {"Options1", "ChangeLanguage", "Change Language", nullptr, true, true},
    {"ChangeLanguage", "BulgarianLg", "Bulgarian", nullptr, false, true},
    {"ChangeLanguage", "EnglishLg", "English", nullptr, false, true},
    {nullptr, "Control1", "&Control", nullptr, true, true},
    {"Control1", "SelectChannels1", "Select Channels", nullptr, false, true},
    {nullptr, "Help1", "&Help", nullptr, true, true},
    {"Help1", "Howtowork1", "TR-6 HELP ", nullptr, false, true},
    {"Help1", "VK17Help1", "VK-17 Help", nullptr, false, true},
    {"Help1", "AboutTAVRIXTEAME1", "About TAVRIX TEAM", nullptr, false, true},
    {nullptr, "Test1", "Test", nullptr, true, false},
    {"Test1", "ShowTestFinder1", "Show TestFinder", nullptr, false, true},
    {"Test1", "TestONOFF1", "Test ON/OFF", nullptr, false, true},
    {"Test1", "Monitor1", "Monitor", nullptr, false, true},
};

// The cover picture's designed size; larger screens than 800 pixels show it 1.3 times as large.
constexpr QSize kCoverPictureSize(400, 300);
constexpr int kToolBarHeight = 30;
constexpr int kStatusPanelCount = 8;

bool screenIs800PixelsWide() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->geometry().width() == 800;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  Form1 = this;
  Window = this;
  LinkSubsystems();
  // Maximised also where no window manager maximises it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
  BuildMainMenu();
  BuildToolBar();
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setInterval(500);
  OnLineTimer = new QTimer(this);
  OnLineTimer->setObjectName("OnLineTimer");
  OnLineTimer->setInterval(2000);
  MediaPlayer2 = new zeph::platform::SoundPlayer(this);
  MediaPlayer2->setObjectName("MediaPlayer2");

  FormCreate();

  ConnectShellHandlers();
  ConnectShellServicesHandlers();
  ConnectRecorderHandlers();
  ConnectViewerHandlers();
  ConnectViewerWindowsHandlers();
  ConnectAnalysisHandlers();
  ConnectEventReviewHandlers();
  ConnectDiagramsHandlers();
  ConnectOnlineHandlers();
  ConnectPatientRegisterHandlers();
  ConnectImportHandlers();
  ConnectClosedLibraryHandlers();
  ConnectRecorderServiceHandlers();
  // The settings' language reached the form before the subsystems built their panels and buttons
  // ("Choose processing mode", the "SA" button's hint): these take it now, as the rest of the form did.
  ApplyLanguage(LanguageIndex);
}

// Each subsystem's main-form code gets the services of the others it uses; all of them are this form.
void TForm1::LinkSubsystems() {
  LinkShell({.recorder = this, .viewer = this, .report = this, .monitor = this, .diagrams = this, .events = this});
  LinkRecorder({.window = this, .shell = this, .viewer = this, .report = this, .monitor = this, .events = this});
  LinkViewer({.window = this, .shell = this, .recorder = this, .report = this, .monitor = this, .events = this});
  LinkAnalysis({.window = this, .shell = this, .recorder = this, .viewer = this, .monitor = this, .events = this});
  LinkEventReview({.window = this, .shell = this, .recorder = this, .viewer = this, .report = this});
  LinkDiagrams(
      {.window = this, .shell = this, .viewer = this, .recorder = this, .report = this, .monitor = this, .events = this});
  LinkOnline({.window = this, .shell = this, .recorder = this, .import = this});
}

TForm1::~TForm1() {
  StopReceiveThread();
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::BuildMainMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  for (const MenuEntry& entry : kMainMenu) {
    QMenu* parentMenu = entry.parent ? Menu(entry.parent) : nullptr;
    QAction* action = nullptr;
    if (entry.submenu) {
      auto* menu = new QMenu(QString::fromUtf8(entry.caption), this);
      menu->setObjectName(entry.name);
      action = parentMenu ? parentMenu->addMenu(menu) : bar->addMenu(menu);
    } else if (QString(entry.caption) == "-") {
      action = parentMenu->addSeparator();
    } else {
      action = parentMenu->addAction(QString::fromUtf8(entry.caption));
      if (entry.shortcut) action->setShortcut(QKeySequence(entry.shortcut));
    }
    action->setObjectName(entry.name);
    action->setEnabled(entry.enabled);
  }
  if (QAction* apnoea = MenuItem("Analysis1")) {
    apnoea->setCheckable(true);
    apnoea->setChecked(true);
  }
}

void TForm1::BuildToolBar() {
  Client = new QWidget(this);
  setCentralWidget(Client);
  Bevel1 = new QFrame(Client);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameShape(QFrame::Panel);
  Bevel1->setFrameShadow(QFrame::Raised);
  Bevel1->setGeometry(0, 0, 800, kToolBarHeight);

  auto makeBitBtn = [this](QPushButton*& button, const char* name) {
    button = new QPushButton(Client);
    button->setObjectName(name);
  };
  makeBitBtn(BitBtn1, "BitBtn1");
  makeBitBtn(BitBtn2, "BitBtn2");
  makeBitBtn(BitBtn3, "BitBtn3");
  makeBitBtn(BitBtn4, "BitBtn4");
  makeBitBtn(BitBtn5, "BitBtn5");
  // Designed captions; the language switch re-captions them (their look is the viewer's).
  const char* graphicWindows[] = {"GR1", "GR2", "GR3", "GR4"};
  QPushButton* graphicButtons[] = {BitBtn1, BitBtn2, BitBtn3, BitBtn4};
  for (int i = 0; i < 4; ++i) graphicButtons[i]->setText(graphicWindows[i]);
  BitBtn5->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  BitBtn5->setToolTip("Extract Data File");
  QToolButton** speedButtons[] = {&SpeedButton1,  &SpeedButton2,  &SpeedButton3,  &SpeedButton4,  &SpeedButton5,
                                  &SpeedButton6,  &SpeedButton7,  &SpeedButton8,  &SpeedButton9,  &SpeedButton10,
                                  &SpeedButton11, &SpeedButton12, &SpeedButton13, &SpeedButton14, &SpeedButton15,
                                  &SpeedButton16, &SpeedButton17, &SpeedButton21, &SpeedButton26, &SpeedButton27};
  const int numbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 21, 26, 27};
  for (std::size_t i = 0; i < std::size(speedButtons); ++i) {
    auto* button = new QToolButton(Client);
    button->setObjectName(QString("SpeedButton%1").arg(numbers[i]));
    button->setAutoRaise(true);
    *speedButtons[i] = button;
  }
  // These share their places with others and are shown only in place of them.
  for (QToolButton* alternate : {SpeedButton7, SpeedButton21, SpeedButton26, SpeedButton27}) alternate->hide();
  Edit1 = new QLineEdit(Client);
  Edit1->setObjectName("Edit1");
  Edit1->setReadOnly(true);
  Panel1 = new QLabel(Client);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  ProgressBar1 = new QProgressBar(Client);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->hide();

  PaintBox1 = new zeph::platform::PaintBox(Client, "PaintBox1");
  PaintBox1->setGeometry(0, kToolBarHeight + 2, 800, 500);
  Image1 = new QLabel(Client);
  Image1->setObjectName("Image1");
  Image1->setScaledContents(true);
  Image1->resize(kCoverPictureSize);
  Image1->hide();
  Label10 = new QLabel(Client);
  Label10->setObjectName("Label10");
  BuildResultsPanel();

  StatusBar1 = new zeph::platform::StatusBar(this, kStatusPanelCount, "StatusBar1");
  setStatusBar(StatusBar1);
}

void TForm1::LayOutToolBar() {
  Bevel1->setGeometry(0, 0, Client->width(), kToolBarHeight);
  constexpr int kGroupGap = 3;
  struct Place {
    QWidget* widget;
    int width;
    bool startsGroup;
    bool sharesPlaceWithPrevious;
  };
  const Place places[] = {
      {BitBtn5, 30, false, false},       {SpeedButton1, 27, true, false},  {BitBtn1, 27, false, false},
      {BitBtn2, 27, false, false},       {BitBtn3, 27, false, false},      {BitBtn4, 27, false, false},
      {SpeedButton2, 21, true, false},   {Edit1, 113, false, false},       {SpeedButton3, 22, false, false},
      {SpeedButton8, 22, true, false},   {SpeedButton7, 22, false, true},  {SpeedButton4, 22, false, false},
      {SpeedButton21, 22, false, true},  {SpeedButton5, 22, false, false}, {SpeedButton6, 22, false, false},
      {SpeedButton11, 22, true, false},  {SpeedButton13, 22, false, false}, {SpeedButton14, 22, false, false},
      {SpeedButton12, 22, false, false}, {SpeedButton17, 22, true, false},  {SpeedButton16, 22, false, false},
      {SpeedButton9, 22, false, false},  {SpeedButton26, 22, false, true},  {SpeedButton10, 22, false, false},
      {SpeedButton27, 22, false, true},  {SpeedButton15, 22, true, false},
  };
  int left = 0;
  int previousLeft = 0;
  for (const Place& place : places) {
    if (place.sharesPlaceWithPrevious) {
      left = previousLeft;
    } else if (place.startsGroup) {
      left += kGroupGap;
    }
    const int height = place.widget == Edit1 ? 22 : 26;
    place.widget->setGeometry(left, (kToolBarHeight - height) / 2, place.width, height);
    previousLeft = left;
    left += place.width;
  }
  left += kGroupGap;
  Panel1->setGeometry(left, 2, std::max(0, Bevel1->width() - 3 - left), 26);
}

void TForm1::DisableToolButtons() {
  for (QWidget* button : std::initializer_list<QWidget*>{
           SpeedButton1, BitBtn1, BitBtn2, BitBtn3, BitBtn4, SpeedButton2, SpeedButton3, SpeedButton8, SpeedButton4,
           SpeedButton5, SpeedButton6, SpeedButton11, SpeedButton13, SpeedButton14, SpeedButton12, SpeedButton17,
           SpeedButton16, SpeedButton9, SpeedButton10, SpeedButton15, SpeedButton7, SpeedButton21, SpeedButton26,
           SpeedButton27}) {
    button->setEnabled(false);
  }
}

void TForm1::FormCreate() {
  MonitorMode = 0;
  MarkStream.clear();
  NavigatorBusy = 0;
  LinkBroken = 0;
  const bool screen800 = screenIs800PixelsWide();
  if (!screen800) Image1->resize(Image1->width() * 13 / 10, Image1->height() * 13 / 10);

  for (auto& stream : MemStreams) stream = std::make_unique<QBuffer>();
  AskForStudyFile = 1;
  StudyExtracted = 0;
  if (QAction* graphics = MenuItem("Graphics1")) graphics->setEnabled(false);

  LayOutToolBar();
  DisableToolButtons();
  TestWindowOn = 0;
  SpeedButton10->setCheckable(true);
  SpeedButton10->setChecked(false);

  WorkBuffer = nullptr;
  WorkBufferLength = 0;
  for (auto& samples : GrSamples) samples.clear();
  FrameIndex = 0;

  StartReceiveThread();
  OnLineRunning = 0;
  OnLineRrSpan = 0;

  // The Windows version value has its top bit clear on every system of the NT line, as here.
  OsPlatformMark = 4;
  AlarmIndex = 0;
  SoundMuted = 1;
  AlarmPlayerReady = 0;
  AlarmSoundsLeft = 1;
  AlarmRoundActive = 0;
  TestMode = 0;
  DiagramToPrinter = 0;

  ClearPatient();
  ReviewedBy.clear();
  AlarmLimits = {};

  Gr1ScrollPos = 0;
  ApnoeaSummary.AirflowThreshold = ApnoeaSummary.EffortThreshold = 9;
  PlaybackRunning = 0;
  StudyDataSize = 0;
  StudyHeaderSize = zeph::recorder::kStudyHeaderSize;
  CurSpeedCode = 1;
  GrSpeedCode.fill(1);

  BaseFolder = QDir::currentPath();
  LogoPath = QDir(BaseFolder).filePath("mlogo.bmp");
  WatchFolder = QDir(BaseFolder).filePath("data/watch");
  zeph::shell::prepareProgramFolders(BaseFolder);
  std::vector<zeph::shell::KeptTexts> leftOut;
  lastExitNotes_ = zeph::shell::takeExitNote(BaseFolder, &lastKeptTexts_, &leftOut, &exitNoteUnread_);
  keptTexts_ = lastKeptTexts_;

  ResetStudyView(1);

  if (screen800) Image1->resize(Image1->width(), Image1->height() * 25 / 26);
  CoverSize = Image1->size();

  ApnoeaSummary.AirflowThreshold = ApnoeaSummary.EffortThreshold = 9;
  SaveLoadConfig(1);
  LogKeptTexts(leftOut);  // in the interface language the settings give
  if (exitNoteUnread_) {
    lastExitNoteUnread_ = zeph::shell::exitNoteUnreadText(BaseFolder, *exitNoteUnread_);
    qWarning("ZEPH: %s", qPrintable(lastExitNoteUnread_));
  }
  zeph::shell::removeLeftOverPdfTemporaryFiles(PdfFolders, QDateTime::currentDateTime());

  setWindowTitle(ClinicName);
  PortName = ComPortSetting;
  PortMode = "115200,n,8,1";
  DcbText = PortMode;
  ComHandle = -1;
  ShowStartView();
}

void TForm1::FormShow() {
  SendPatientToRecorder = 0;
  PatientPanelWidth = Panel1->width();
  if (Panel4.frame) Panel4.frame->hide();
  RecordLengthPending = 0;
  ShowLastExitNotes();
}

// The notes of the last close are told once; the report texts it kept are written now where there is
// room, and what became of them is told with the notes. A note that could not be read is told instead.
void TForm1::ShowLastExitNotes() {
  QStringList told = std::exchange(lastExitNotes_, {});
  if (!lastKeptTexts_.empty()) told << AdoptKeptTexts(std::exchange(lastKeptTexts_, {}));
  QStringList notice;
  if (!lastExitNoteUnread_.isEmpty()) notice << std::exchange(lastExitNoteUnread_, {});
  if (!told.isEmpty())
    notice << byLanguage("При последното затваряне на програмата:\n", "When the program last closed:\n") +
                  told.join('\n');
  if (!notice.isEmpty()) ShowNotice(notice.join('\n'));
}

void TForm1::FormResize() {
  Bevel1->resize(Client->width(), kToolBarHeight);
  Panel1->resize(std::max(0, Client->width() - Panel1->x() - 5), Panel1->height());
  PatientPanelWidth = Panel1->width();
  PaintBox1->setGeometry(0, kToolBarHeight + 2, Client->width(), std::max(1, Client->height() - kToolBarHeight - 2));
  // The caption font's height value is negative for a font given in points: the picture stands two
  // character heights below the centre.
  const int fontHeightValue = -QFontMetrics(Label10->font()).height();
  Image1->move((Client->width() - Image1->width()) / 2,
               (Client->height() - Image1->height()) / 2 - 2 * fontHeightValue);
  LayOutResultsPanel();
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (zeph::platform::shownByProgram(*event)) FormShow();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

// The main window's close ends the program, whichever other windows are open, unless the reviewer
// goes back to an analysis that could not be saved.
void TForm1::closeEvent(QCloseEvent* event) {
  if (!FormClose()) {
    event->ignore();
    return;
  }
  event->accept();
  QCoreApplication::quit();
}

bool TForm1::FormClose() {
  if (closed_) return true;
  // The analysis window's question on work it cannot save comes before any of the close runs, so
  // that going back leaves every window as it was. With nobody at the screen (a signal), the dialogs
  // answer it at once.
  if (!SaveAnalysisForExit()) return false;
  closed_ = true;
  // An on-line run still open, shown or hidden after a broken link, ends through the monitor's close
  // first: a stress test's record is saved before the program goes.
  CloseMonitorWindow();
  {
    // From here on nothing waits for a click: the close may run with nobody at the screen, at the end
    // of the session or on a signal. What fails is logged and told at the next start.
    zeph::platform::UnattendedDialogs noting([this](const QString& text) { NoteAtExit(text); });
    const zeph::platform::InstalledDialogs unattended(noting);
    // Report texts not yet written are tried once more, before the report form's close would tell
    // them a second time. Those still unwritten are kept by the note, whose next start tells what
    // became of them then; why they failed now goes into the log.
    for (const QString& unsaved : SaveReportTexts()) qWarning("ZEPH: %s", qPrintable(unsaved));
    CloseOtherWindows();
    EventMarks = {};
    SavedEventMarks = {};
    OnLineRunning = 1;
    StopReceiveThread();
    if (MediaPlayer2->isOpen()) {
      MediaPlayer2->stop();
      MediaPlayer2->close();
    }
    OnLineRunning = 0;
    zeph::shell::deleteChannelFiles(WatchFolder);
    ClosePatientTable();
    for (const QString& failure : zeph::shell::backUpPatientTableAndSettings(BaseFolder))
      NoteAtExit(byLanguage("Резервното копие не може да бъде записано: ", "The backup copy cannot be written: ") +
                 failure);
  }
  if (!exitNotes_.isEmpty() || !keptTexts_.empty() || !sessionNotes_.isEmpty()) WriteExitNote(exitNotes_);
  return true;
}

void TForm1::SaveForSessionEnd() {
  if (closed_) return;
  QStringList unsaved;
  {
    zeph::platform::UnattendedDialogs noting([&unsaved](const QString& text) { unsaved << text; });
    const zeph::platform::InstalledDialogs unattended(noting);
    unsaved << SaveAnalysisForSessionEnd();
  }
  for (const QString& text : unsaved) qWarning("ZEPH: %s", qPrintable(text));
  if (unsaved.isEmpty() && sessionNotes_.isEmpty()) return;
  sessionNotes_ = unsaved;
  WriteExitNote(sessionNotes_);
}

// The note for the next start: `lines` and the report texts kept unwritten.
void TForm1::WriteExitNote(const QStringList& lines) {
  if (exitNoteUnread_)
    qWarning("ZEPH: the note of the last close could not be read and stays as it is: what this close could not do "
             "is only in this log");
  else if (!zeph::shell::keepExitNote(BaseFolder, lines, keptTexts_))
    qWarning("ZEPH: the note for the next start cannot be written into %s", qPrintable(BaseFolder));
}

// The other windows close before the note is written, so that what their close saves (the analysis
// window its analysis file, the browsers their notes) is told with the rest when it fails.
void TForm1::CloseOtherWindows() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != this && window->isVisible()) window->close();
  }
}

void TForm1::NoteAtExit(const QString& text) {
  qWarning("ZEPH: %s", qPrintable(text));
  exitNotes_ << text;
}

// The note keeps the texts from now on. Those it has no room for (all of them when it cannot be
// written, or stays as it is since the start could not read it) go into the log at once, so that
// however this run ends, the note's line that counts them "in the program's log" is true; each texts
// are logged once while they stay kept.
void TForm1::KeepUnwrittenTexts(const std::vector<zeph::shell::KeptTexts>& kept) {
  keptTexts_ = kept;
  std::vector<zeph::shell::KeptTexts> leftOut;
  if (exitNoteUnread_) {
    qWarning("ZEPH: the note of the last close could not be read and stays as it is: it keeps no report texts of "
             "this run");
    leftOut = keptTexts_;
  } else if (!zeph::shell::keepExitNote(BaseFolder, sessionNotes_, keptTexts_, &leftOut)) {
    qWarning("ZEPH: the note that keeps the unwritten report texts cannot be written into %s", qPrintable(BaseFolder));
    leftOut = keptTexts_;
  }
  LogKeptTexts(leftOut);
}

void TForm1::LogKeptTexts(const std::vector<zeph::shell::KeptTexts>& texts) {
  const auto among = [](const std::vector<zeph::shell::KeptTexts>& list, const zeph::shell::KeptTexts& one) {
    return std::find(list.begin(), list.end(), one) != list.end();
  };
  std::erase_if(loggedTexts_, [&](const zeph::shell::KeptTexts& logged) { return !among(keptTexts_, logged); });
  for (const zeph::shell::KeptTexts& unkept : texts) {
    if (among(loggedTexts_, unkept)) continue;
    const QString text = byLanguage("Текстовете на рапорта, запазени за %1, не се побират в бележката за следващото "
                                    "стартиране; ето ги:\n",
                                    "The report texts kept for %1 do not fit into the note for the next start; "
                                    "here they are:\n")
                             .arg(unkept.path) +
                         QString::fromUtf8(unkept.content);
    qWarning("ZEPH: %s", qPrintable(text));
    loggedTexts_.push_back(unkept);
  }
}
