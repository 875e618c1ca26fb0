#include "shell/PVNMain.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QVBoxLayout>

TForm1* Form1 = nullptr;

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

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  Form1 = this;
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
}

TForm1::~TForm1() {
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

QAction* TForm1::MenuItem(const QString& name) const { return findChild<QAction*>(name); }

QMenu* TForm1::Menu(const QString& name) const { return findChild<QMenu*>(name); }

void TForm1::BuildToolBar() {
  Client = new QWidget(this);
  setCentralWidget(Client);
  Bevel1 = new QFrame(Client);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameShape(QFrame::Panel);
  Bevel1->setFrameShadow(QFrame::Raised);
  Bevel1->setGeometry(0, 0, 800, 30);

  auto makeBitBtn = [this](QPushButton*& button, const char* name) {
    button = new QPushButton(Client);
    button->setObjectName(name);
  };
  makeBitBtn(BitBtn1, "BitBtn1");
  makeBitBtn(BitBtn2, "BitBtn2");
  makeBitBtn(BitBtn3, "BitBtn3");
  makeBitBtn(BitBtn4, "BitBtn4");
  makeBitBtn(BitBtn5, "BitBtn5");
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
  PaintBox1->setGeometry(0, 32, 800, 500);
  Image1 = new QLabel(Client);
  Image1->setObjectName("Image1");
  Label10 = new QLabel(Client);
  Label10->setObjectName("Label10");

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  setStatusBar(StatusBar1);
}

void TForm1::FormCreate() {}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TForm1::FormClose() {
  if (closed_) return;
  closed_ = true;
}
