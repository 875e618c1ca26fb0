// TSigAnalyse, the ECG analysis window: its assembly, the show that opens the record of data/watch,
// the resize that fits the overview, and the open, the review start and the analysis run.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/EcgStripChart.h"
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/ReviewWidgets.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/ArrhythmiaLimits.h"
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/review/OverviewWidth.h"
#include "platform/Dialogs.h"
#include "platform/ProgramShow.h"
#include "recorder/formats/ChannelHeader.h"
#include "shell/core/Language.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TSigAnalyse* SigAnalyse = nullptr;

using namespace zeph::ecganalysis;

namespace {

constexpr const char* kCaption = "Експрес анализ вер.04032014";
constexpr int kMaximumColumns = 3000;

// Shows the run's progress in the window and repaints the bar and the status at once, since the run
// holds the main thread.
class WindowProgress final : public AnalysisProgress {
 public:
  explicit WindowProgress(TSigAnalyse& w) : w_(w) {}
  void Start(int maximum) override {
    w_.ProgressBar1->setMaximum(maximum);
    w_.ProgressBar1->setValue(0);
    w_.ProgressBar1->repaint();
  }
  void Step() override {
    w_.ProgressBar1->setValue(w_.ProgressBar1->value() + 1);
    w_.ProgressBar1->repaint();
  }
  void Status(const std::string& text) override {
    w_.StatusPanel0->setText(QString::fromStdString(text));
    w_.StatusBar1->repaint();
  }
  void Finish() override {
    w_.ProgressBar1->setValue(0);
    w_.ProgressBar1->repaint();
  }

 private:
  TSigAnalyse& w_;
};

QString WatchFolder(const QString& baseFolder) {
  const QString base = !baseFolder.isEmpty() ? baseFolder : QDir::currentPath();
  return QDir(base).filePath("data/watch");
}

}  // namespace

bool PacemakerRecord(const QString& watchFolder) {
  QFile file(QDir(watchFolder).filePath("ECG11.dat"));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray header = file.read(zeph::recorder::kEcgChannelHeaderSize);
  return header.size() == zeph::recorder::kEcgChannelHeaderSize &&
         header[zeph::recorder::channel_header::kPacemaker] == 'Y';
}

TSigAnalyse::TSigAnalyse(AnalysisMainForm& analysis, QWidget* parent) : QWidget(parent), analysis_(analysis) {
  setObjectName("SigAnalyse");
  setWindowTitle(QString::fromUtf8(kCaption));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildToolBar();
  BuildStrip();
  BuildRows();
  BuildTimeBar();
  layout->addWidget(Panel1);
  layout->addWidget(Chart2, 1);
  stripRow_ = new QHBoxLayout();
  stripRow_->addWidget(ScrollBar1, 1);
  stripRow_->addWidget(CheckBox4);
  layout->addLayout(stripRow_);
  layout->addWidget(Panel4);
  layout->addWidget(Panel2);
  BuildCharts(layout);
  Panel1->OnWrapChange = [this] { FitLowerPanels(); };
  BuildTemplatePanel();
  BuildPrintMarkTools();
  BuildZoneTools();
  BuildSearchTools();
  BuildPageView();
  BuildVesGroupView();

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &TSigAnalyse::Timer1Timer);
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  connect(Timer2, &QTimer::timeout, this, &TSigAnalyse::Timer2Timer);
  NewAnalyse1 = new QAction(QString::fromUtf8("Възстанови"), this);
  NewAnalyse1->setObjectName("NewAnalyse1");
  NewAnalyse1->setShortcut(Qt::Key_Escape);
  NewAnalyse1->setShortcutContext(Qt::WidgetShortcut);  // the window's key handler carries out Esc
  addAction(NewAnalyse1);
  connect(NewAnalyse1, &QAction::triggered, this, &TSigAnalyse::NewAnalyse1Click);
  // The window sees every key first, whichever of its controls has the focus.
  qApp->installEventFilter(this);
}

TSigAnalyse::~TSigAnalyse() {
  if (SigAnalyse == this) SigAnalyse = nullptr;
}

void TSigAnalyse::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (zeph::platform::shownByProgram(*event)) FormShow();
}

void TSigAnalyse::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

void TSigAnalyse::FormShow() {
  ProgressBar1->hide();
  Panel5->hide();
  StatusBar1->hide();
  Timer1->setInterval(100);
  openPending_ = true;
  Timer1->start();
  PauseThreshold = PauseThresholdOf(analysis_.SettingsLimits().pauseLimit);
  setWindowState(windowState() | Qt::WindowMaximized);
  StatusBar1->show();
}

void TSigAnalyse::TakeRateLimits() {
  const ArrhythmiaLimits used = analysis_.SettingsLimits();
  auto& s = analysis_.Analysis;
  s.SveLimit = used.sveLimit;
  s.Rhythm.TachycardiaLimit = used.tachycardiaLimit;
  s.Rhythm.BradycardiaLimit = used.bradycardiaLimit;
}

void TSigAnalyse::FormResize() {
  BindEventRows();
  FitLowerPanels();
  Panel5->show();
  SpeedButton19->show();
  SpeedButton20->show();
  StatusBar1->show();
  ShowPatientName();
  if (QWidget* gr1 = analysis_.mainWindow().BitBtn1) gr1->setVisible(true);
  if (QWidget* gr2 = analysis_.mainWindow().BitBtn2) gr2->setVisible(true);
  PlaceViews();
  FitOverviewToRows();
}

// The tool rows, the strip's scroll bar and the time bar keep the desktop's scale: on a scaled screen,
// or with the tool rows on two lines, they take more of it than on a 1x screen with one tool row.
int TSigAnalyse::FixedPartsSurplus() const {
  const int oneLine = Panel1->RowHeight() + stripRow_->sizeHint().height() + Panel2->height();
  const int now = oneLine + (Panel1->Wrapped() ? Panel1->RowHeight() : 0);
  return now - static_cast<int>(std::lround(oneLine / devicePixelRatioF()));
}

void TSigAnalyse::FitLowerPanels() {
  const LowerPanelSizes sizes = LowerPanelsFor(height(), FixedPartsSurplus());
  const bool chartChanged = Chart1->minimumHeight() != sizes.chartHeight;
  SizeEventRows(sizes);
  SizeBottomCharts(sizes);
  Chart2->SetTextScale(sizes.stripTextScale);
  if (chartChanged && recordShown_ && TrendShown) SpeedButton11Click();
}

// The rows' width is known only once the window has its size, which may come after the record was
// opened (the window system maximises it when it gets round to it): the overview follows it.
void TSigAnalyse::FitOverviewToRows() {
  AnalysisEngineState& s = analysis_.Analysis;
  const int width = std::clamp(EventRows[0].PaintBox->width(), 1, std::max(s.DensityColumns, 1));
  if (!recordShown_ || !s.RecordLoaded || width == s.OverviewWidth) return;
  AnalysisEngine engine(s, analysis_.viewer().sharedFilter());
  FitOverviewColumns(engine, width, Review.PrintMarkMode);
  ShowNightBand();
  PaintHourRuler();
  PaintEventRows();
  if (TrendShown) SpeedButton11Click();
}

void TSigAnalyse::Timer1Timer() {
  if (openPending_) {
    openPending_ = false;
    SpeedButton1Click();
    Timer1->setInterval(50);
  }
  Timer1->stop();
}

// The name of the study's patient, not the main window's message panel, which a search or the event
// navigator reuses for its own messages.
void TSigAnalyse::ShowPatientName() {
  StatusPanel1->setText(byLanguage("Пациент: ", "Patient: ") + analysis_.recorder().patientTexts().name);
}

void TSigAnalyse::ClearRecordView() {
  recordShown_ = false;
  Review.RowDensityReady = false;
  Review.ClearSelection();
  ClearCaliper(Review, Caliper);
  // The search's slopes and detail belong to the record searched: another record of the same length
  // must not be searched in the old one's slopes.
  Search.SlopeBufferChannel = 0;
  Panel8->hide();
  Chart1->Clear();
  Chart2->Render([](QImage&) {});
  for (QLabel* image : TimeBarImages) image->hide();
  PaintEventRows();
}

void TSigAnalyse::SpeedButton1Click() {
  const QString folder = WatchFolder(analysis_.shell().baseFolder());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->geometry().width() : 1024;
  RecordOptions options;
  options.pacemakerPatient = PacemakerRecord(folder);
  options.pauseThreshold = PauseThreshold;
  options.densityColumns = std::clamp(screenWidth, 1, kMaximumColumns);
  options.rowWidth = std::max(EventRows[0].PaintBox->width(), 1);

  Review.EventPlayOn = false;
  Timer2->stop();
  Review.EditsSinceSave = 0;
  Review.SelectedRowKey = 67;
  Review.BackupCurrent = false;
  ClearRecordView();
  // The report's extreme-value box waits for this record's statistics.
  if (auto* box = Form6 ? Form6->findChild<QCheckBox*>("CheckBox6") : nullptr) {
    box->setChecked(false);
    box->setEnabled(false);
  }
  AnalysisEngine engine(analysis_.Analysis, analysis_.viewer().sharedFilter());
  const OpenResult opened = engine.OpenFromFolder(QFile::encodeName(folder).toStdString(), options);
  SpeedButton2->setEnabled(opened.ok);
  analysisFilePath_ = opened.ok ? AnalysisFilePathOf(analysis_.shell().baseFolder(), analysis_.recorder().studyFileName()) : QString();
  analysisStudyPath_ = opened.ok ? analysis_.recorder().studyFilePath() : QString();
  Label1->clear();
  if (!opened.ok) {
    // The old record's buffers are gone: the window shows no record until the next open finds one.
    StatusPanel0->setText(QString::fromStdString(opened.message));
    PaintEventRows();
    PaintHourRuler();
    zeph::platform::MessageBoxA(QString::fromStdString(opened.message), QString::fromUtf8(kCaption),
                                zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING);
    return;
  }
  recordShown_ = true;
  ShowPatientName();
  StatusBar1->repaint();
  ShowNightBand();
  PaintHourRuler();
  SpeedButton2Click();
  LoadPlayGlyph(false);
  Timer2->setInterval(UpDown1->value());
}

void TSigAnalyse::SpeedButton2Click() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded) return;
  Review.Start(s.N, Chart2->PlotRect().width());
  ScrollBar1->blockSignals(true);
  ScrollBar1->setRange(kStripScrollMin, Review.ScrollMax);
  ScrollBar1->setPageStep(std::max(Review.Strip.Width - 50, 1));
  ScrollBar1->setEnabled(Review.Strip.Width <= Review.ScrollMax);
  ScrollBar1->setValue(kStripScrollMin);
  ScrollBar1->blockSignals(false);
  SpeedButton23->setEnabled(!s.PacemakerPatient);
  PM1->setEnabled(s.PacemakerPatient);
  PM2->setEnabled(s.PacemakerPatient);
  ProgressBar1->show();
  Panel5->show();
  StatusBar1->show();
  StatusPanel0->setText(byLanguage("Зареждане на файл ...", "Loading the file ..."));
  Panel1->repaint();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (LoadAnalysisFile() != AnalysisFileLoad::Loaded) RunAnalysis();
  QApplication::restoreOverrideCursor();
  Chart1->Clear();
  ScrollBar1Change();
  StatusPanel0->setText(byLanguage("Файлът е зареден! ", "The file is loaded! "));
  SelectRowLabel(kRowPause);
  Review.PageAnchor = Review.Strip.Position;
  ScrollBar1Change();
  PaintEventRows();
  for (QToolButton* b : {SpeedButton19, SpeedButton20, SpeedButton8}) b->setEnabled(true);
  SpeedButton19->setEnabled(Review.Strip.Decimation < kMaxDecimation);
  SpeedButton20->setEnabled(Review.Strip.Decimation > 1);
  TrendCursorX = 0;
  SpeedButton11Click();
  FitOverviewToRows();
}

void TSigAnalyse::RunAnalysis() {
  if (!analysis_.Analysis.RecordLoaded) return;
  SpeedButton23->setEnabled(!analysis_.Analysis.PacemakerPatient);
  ProgressBar1->show();
  TakeRateLimits();
  WindowProgress progress(*this);
  AnalysisEngine engine(analysis_.Analysis, analysis_.viewer().sharedFilter());
  engine.RunAnalysis(&progress);
  PaintTemplates();
  PaintEventRows();
  analysis_.events().AnalysisChanged();
}
