#include "shell/ShellServices.h"

#include "diagrams/ChartForm.h"
#include "ecganalysis/PrintReport.h"
#include "online/ShowProgress.h"
#include "online/StressTest.h"
#include "platform/Dialogs.h"
#include "platform/core/Clock.h"
#include "recorder/RS232.h"
#include "recorder/TestForm.h"
#include "shell/PVNMain.h"
#include "shell/ParamSet.h"
#include "shell/ScreenMetrics.h"
#include "shell/ShellEventWatcher.h"
#include "shell/core/Language.h"
#include "viewer/gr1_pvn.h"
#include "viewer/gr2_pvn.h"
#include "viewer/gr3_pvn.h"
#include "viewer/gr4_pvn.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QPixmap>
#include <QPrinter>

using zeph::shell::AnalysisMenuState;

namespace {

// The analysis controls of the main window, hidden whenever another view takes it.
constexpr const char* kAnalysisControls[] = {
    "Chart1",  "Chart2",  "ListBox1", "ListBox2",   "CheckListBox1", "Label1", "Label7",  "Label10",  "Label11",
    "Edit2",   "Edit3",   "ScrollBar1", "ScrollBar2", "Label12",     "Label13", "Panel2", "ProgressBar2", "Label14"};

// The program's printer, the one every printout goes to.
QPrinter& currentPrinter() {
  static QPrinter printer;
  return printer;
}

void hideChild(QObject& parent, const char* name) {
  if (auto* widget = parent.findChild<QWidget*>(QString::fromLatin1(name))) widget->hide();
}

}  // namespace

TForm1& ShellServices::form() { return static_cast<TForm1&>(*this); }

void ShellServices::ConnectShellServicesHandlers() {
  TForm1& f = form();
  QObject::connect(f.Timer1, &QTimer::timeout, &f, [this] { Timer1Timer(); });
  f.Timer1->start();

  auto onOpen = [&f](const char* menu, auto handler) {
    if (QMenu* m = f.Menu(QString::fromLatin1(menu))) QObject::connect(m, &QMenu::aboutToShow, &f, handler);
  };
  auto onClick = [&f](const char* item, auto handler) {
    if (QAction* a = f.MenuItem(QString::fromLatin1(item))) QObject::connect(a, &QAction::triggered, &f, handler);
  };
  onOpen("File1", [this] { File1Click(); });
  onOpen("Analysis1", [this] { Analysis1Click(); });
  onOpen("Review1", [this] { Analysis1Click(); });
  onOpen("Help1", [this] { Analysis1Click(); });
  onOpen("Options1", [this] { Options1Click(); });
  onOpen("Test1", [this] { form().TraceAllData = 0; });
  onOpen("CoverPage1", [this] { CoverPage1Click(); });
  onClick("Print1", [this] { SpeedButton7Click(); });
  onClick("Exit1", [this] { Exit1Click(); });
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
  QObject::connect(f.SpeedButton7, &QAbstractButton::clicked, &f, [this] { SpeedButton7Click(); });
  QObject::connect(f.SpeedButton15, &QAbstractButton::clicked, &f, [this] { SpeedButton15Click(); });

  // Clicks on the free area and on the main paint box leave context-help mode.
  auto* watcher = new ShellEventWatcher(&f);
  watcher->watch(f.Client, QEvent::MouseButtonPress, [this] { Form1Click(); });
  watcher->watch(f.PaintBox1, QEvent::MouseButtonPress, [this] { ShowHelpTopic(0); });
  watcher->watch(f.Image1, QEvent::MouseButtonPress, [this] { Image1Click(); });
  watcher->watch(f.StatusBar1, QEvent::MouseButtonPress, [&f] { f.StatusBar1->show(); });
  watcher->watch(f.Panel1, QEvent::MouseButtonPress, [&f] { f.StatusBar1->show(); });
  f.PaintBox1->setMouseTracking(true);
  watcher->watch(f.PaintBox1, QEvent::MouseMove, [this] { PaintBox1MouseMove(); });
}

// ---- Study view -----------------------------------------------------------------------------

void ShellServices::ResetStudyView(int) {
  TForm1& f = form();
  f.ClearSyncWindow();
  f.OnLineDisplayActive = 0;
  f.LinkErrorCount = 0;
  f.StudyFromLink = 0;
  f.LinkSilenceStart = zeph::platform::GetTickCount();
  f.Timer1->setInterval(100);
  AirflowRecalcTicks = 100;
  EffortRecalcTicks = 100;
  MessageHideMs = 0;
  DiagramPaintEnabled = 0;
  ViewMode = 0;
  JumpSettleTicks = 0;
  f.ApnoeaSummaryShown = 0;
  f.SpeedOverride = 0;
  f.ApnoeaSummary[6] = 8;
  f.ApnoeaSummary[8] = 15;
  f.ApnoeaSummary[9] = 5;
  TextBufSize = 60;
  if (f.RecorderKind == 1 || f.RecorderKind == 2) {
    const int code = f.RecorderKind == 1 ? 1 : -2;
    f.CurSpeedCode = code;
    for (int n = 1; n <= 4; ++n) f.GrSpeedCode[n] = code;
    f.Edit1->setText(f.RecorderKind == 1 ? " 25mm/s" : " 50mm/s");
  }
  for (auto* flags : {&f.GrOpen, &f.GrActive, &f.GrPaintReady, &f.MarkerOn}) flags->fill(0);
  f.GrLoaded.fill(0);
  f.DiagramKind = 0;
  f.LastDiagramKind = 0;
  f.WindowRate.fill(0);
  f.CurWindowRate = 0;
  f.WorkBufferLength = 0;
  f.GrBufferSize.fill(0);
  f.ScreenPixelsPerMm = zeph::shell::screenMetrics().pixelsPerInch * 0.0393700787;
  f.PixelsPerMm = f.ScreenPixelsPerMm;
  ReportPrinter = &currentPrinter();
  f.OnLineIdle = 1;
  f.MixedMode = 0;
  f.MixedCount = 0;
  f.RenderScratch.fill(0);
  HelpMode = 0;
  f.WindowScaleTable.fill(0);

  ApplyAnalysisMenu(zeph::shell::menuAfterReset(WatchFilesPresent()));
  hideChild(f, "Chart1");
  hideChild(f, "Chart2");
  WritePatientPanels();

  const int clientWidth = f.Client->width();
  f.Bevel1->resize(clientWidth, f.Bevel1->height());
  const QRect panel = f.Panel1->geometry();
  f.Panel1->setGeometry(panel.left(), panel.top(), std::max(0, clientWidth - 5 - panel.left()), panel.height());
  const int barHeight = f.Panel1->height() * 2 / 3;
  f.ProgressBar1->setGeometry(f.Panel1->x(), f.Panel1->y() + (f.Panel1->height() - barHeight) / 2,
                              f.Panel1->width(), barHeight);
}

void ShellServices::WritePatientPanels() {
  if (LanguageIndex != 0 && LanguageIndex != 1) return;
  TForm1& f = form();
  struct Panel {
    const char* label[2];  // Bulgarian, English
    QString value;
  };
  const Panel panels[] = {
      {{"No.: ", "ID No.:"}, QString::number(f.PatientIdText.trimmed().toInt())},
      {{"Пол: ", "Sex: "}, f.PatientSexText},
      {{"Дата на раждане: ", "Date of Birth: "}, f.PatientBirthDate},
      {{"Тегло: ", "Weight:"}, f.PatientWeight},
      {{"Ръст: ", "Height:"}, f.PatientHeight},
      {{f.SoundOn ? "Звук вкл." : "Звук изкл.", f.SoundOn ? "Sound ON" : "Sound OFF"}, QString()},
      {{"Стимулатор: ", "Pace Maker: "}, f.PacemakerText},
  };
  int index = 1;
  for (const Panel& panel : panels) SetStatusPanel(index++, QString::fromUtf8(panel.label[LanguageIndex]) + panel.value);
}

zeph::shell::WatchFiles ShellServices::WatchFilesPresent() {
  const QDir watch(QDir(form().BaseFolder).filePath("data/watch"));
  zeph::shell::WatchFiles files;
  for (int n = 11; n <= 15; ++n) files.ecg = files.ecg || QFileInfo::exists(watch.filePath(QString("ECG%1.dat").arg(n)));
  files.airflow = QFileInfo::exists(watch.filePath("AFL1.dat"));
  files.effort = QFileInfo::exists(watch.filePath("BRT1.dat"));
  return files;
}

zeph::shell::WindowChannels ShellServices::GraphicWindowChannels() {
  TForm1& f = form();
  zeph::shell::WindowChannels windows;
  for (std::size_t n = 1; n <= 4; ++n) {
    windows.letter[n - 1] = f.GrSamples[n].empty() ? 'Z' : static_cast<char>(f.GrSamples[n].front());
    windows.open[n - 1] = f.GrOpen[n] != 0;
    windows.active[n - 1] = f.GrActive[n] != 0;
  }
  return windows;
}

void ShellServices::ApplyAnalysisMenu(const AnalysisMenuState& state) {
  for (std::size_t i = 0; i < zeph::shell::kAnalysisItemCount; ++i) {
    if (QAction* action = form().MenuItem(QString::fromLatin1(zeph::shell::kAnalysisItemNames[i]))) {
      action->setEnabled(state[i]);
    }
  }
}

void ShellServices::UpdateAnalysisMenus() {
  ApplyAnalysisMenu(zeph::shell::menuForWindows(WatchFilesPresent(), GraphicWindowChannels(), ViewMode));
}

void ShellServices::HideAnalysisPanels() {
  TForm1& f = form();
  for (const char* name : kAnalysisControls) hideChild(f, name);
  if (f.StudyExtracted) {
    for (QPushButton* button : {f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4}) button->setEnabled(true);
  }
  f.ApnoeaSummaryShown = 0;
}

void ShellServices::HideGraphicWindows() {
  for (QWidget* window : std::initializer_list<QWidget*>{Form2, Form3, Form4, Form5}) {
    if (window) window->hide();
  }
}

void ShellServices::CloseAnalysisViews() {
  DiagramPaintEnabled = 0;
  form().DiagramKind = 0;
  HideGraphicWindows();
  HideAnalysisPanels();
  form().ClearMainPaintBox(0);
  UpdateAnalysisMenus();
}

// ---- Menu handlers --------------------------------------------------------------------------

void ShellServices::CloseProgressForm() {
  if (ProgressForm && ProgressForm->isVisible()) ProgressForm->close();
}

void ShellServices::CopyPortSettingsToDialog() {
  if (!RS232SET) return;
  if (auto* port = RS232SET->findChild<QComboBox*>("ComboBox1")) port->setCurrentText(form().ComPortSetting);
  if (auto* speed = RS232SET->findChild<QComboBox*>("ComboBox2")) speed->setCurrentText(form().ComSpeedSetting);
}

void ShellServices::Analysis1Click() {
  CloseProgressForm();
  CloseAnalysisViews();
}

void ShellServices::File1Click() {
  TForm1& f = form();
  CloseProgressForm();
  DiagramPaintEnabled = 0;
  f.DiagramKind = 0;
  HideAnalysisPanels();
  f.ClearMainPaintBox(0);
  UpdateAnalysisMenus();
  f.Image1->hide();
  f.Label10->hide();
  hideChild(f, "Panel6");
  CopyPortSettingsToDialog();
}

void ShellServices::Options1Click() {
  Analysis1Click();
  form().Image1->hide();
  form().Label10->hide();
  CopyPortSettingsToDialog();
}

void ShellServices::SpeedButton7Click() {
  if (!Form6) return;
  if (auto* reviewer = Form6->findChild<QLineEdit*>("Edit1")) reviewer->setText(form().ReviewedBy);
  Form6->show();
}

void ShellServices::Exit1Click() { form().close(); }

void ShellServices::CoverPage1Click() {
  TForm1& f = form();
  HideGraphicWindows();
  f.DiagramKind = 0;
  if (ViewMode == 7) {
    ViewMode = 0;
    HideAnalysisPanels();
    if (Form2) Form2->hide();
  }
  f.ClearMainPaintBox(0);
  const QSize picture = f.Image1->sizeHint();
  const int fontSize = f.Label10->fontInfo().pixelSize();
  f.Image1->setGeometry((f.Client->width() - picture.width()) / 2, (f.Client->height() - picture.height()) / 2,
                        picture.width(), picture.height());
  f.Label10->adjustSize();
  f.Label10->move((f.Client->width() - f.Label10->width()) / 2, f.Image1->y() - 4 * fontSize);
}

void ShellServices::ShowCoverPicture(const QString& fileName, const char* bulgarianCaption,
                                     const char* englishCaption) {
  TForm1& f = form();
  const QString path = QDir(f.BaseFolder).filePath(fileName);
  const QPixmap picture(path);
  if (picture.isNull()) {
    zeph::platform::dialogs().showError(QString("Cannot open the picture \"%1\".").arg(path));
    return;
  }
  f.Image1->setPixmap(picture);
  f.Image1->resize(picture.size());
  if (LanguageIndex == 0) f.Label10->setText(QString::fromUtf8(bulgarianCaption));
  if (LanguageIndex == 1) f.Label10->setText(QString::fromUtf8(englishCaption));
  f.Label10->adjustSize();
  const int fontHeight = QFontMetrics(f.Label10->font()).height();
  const int top = (f.Client->height() - picture.height()) / 2 + 2 * fontHeight;
  f.Image1->move((f.Client->width() - picture.width()) / 2, top);
  f.Label10->move((f.Client->width() - f.Label10->width()) / 2, top - 4 * fontHeight);
  f.Image1->show();
  f.Label10->show();
  f.Image1->raise();
  f.Label10->raise();
}

void ShellServices::PaintBox1MouseMove() {
  form().Panel1->show();
  hideChild(form(), "ProgressBar2");
  hideChild(form(), "Label14");
}

void ShellServices::Image1Click() {
  form().Image1->hide();
  form().Label10->hide();
}

void ShellServices::ECGAnalysis1Click() {
  TForm1& f = form();
  // "Arrange" puts the view mode back to 0, so the express apnoea view is told from the mode before it.
  const int startMode = ViewMode;
  Image1Click();
  f.SpeedButton5Click();
  f.DiagramKind = 0;
  f.ClearMainPaintBox(0);
  f.KeepDialogFilter = 1;
  if (Form6) {
    if (auto* box = Form6->findChild<QWidget*>("CheckBox1")) box->setEnabled(true);
  }
  const zeph::shell::WindowChannels windows = GraphicWindowChannels();
  if (std::find(windows.letter.begin(), windows.letter.end(), 'E') != windows.letter.end()) {
    for (std::size_t n = 1; n <= 4; ++n) f.GrActive[n] = windows.letter[n - 1] == 'E' ? 1 : 0;
    f.EnableViewerButtons();
    return;
  }
  if (startMode != 7) {
    if (!WatchFilesPresent().ecg) {
      ShowNotice("Extract File which contain ECG data...!");
      return;
    }
    f.OpenDialogFilter = "Data Files (*.dat)|ECG*.dat";
    f.SpeedButton1Click();
    return;
  }
  for (QWidget* window : std::initializer_list<QWidget*>{Form2, Form3, Form4}) {
    if (window) window->close();
  }
  HideAnalysisPanels();
  ViewMode = 0;
  f.GrActive.fill(0);
  f.GrActive[4] = 1;
}

void ShellServices::TestONOFF1Click() {
  TForm1& f = form();
  f.TraceAllData = 0;
  QAction* test = f.MenuItem("Test1");
  if (f.TestWindowOn) {
    if (test) test->setChecked(false);
    f.TestWindowOn = 0;
    f.TestMode = 0;
    if (Form7) Form7->hide();
  } else {
    if (test) {
      test->setCheckable(true);
      test->setChecked(true);
    }
    f.TestWindowOn = 1;
    f.TestMode = 1;
    if (Form7) Form7->show();
  }
}

void ShellServices::StressTest1Click() {
  if (!StressTestForm) return;
  if (auto* print = StressTestForm->findChild<QWidget*>("ToolButton1")) print->setEnabled(false);
  StressTestForm->show();
}

// ---- Status bar -----------------------------------------------------------------------------

void ShellServices::SetStatusPanel(int index, const QString& text) { form().StatusBar1->SetPanelText(index, text); }

QString ShellServices::StatusPanelText(int index) { return form().StatusBar1->PanelText(index); }

void ShellServices::SetEventsLimits1Click() {
  if (!PSetForm) return;
  PSetForm->LoadSettings();
  PSetForm->exec();
}
