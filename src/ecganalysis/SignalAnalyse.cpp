#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/EcgStripChart.h"
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/ReviewWidgets.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/ArrhythmiaLimits.h"
#include "ecganalysis/review/DominantPanel.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/review/OverviewWidth.h"
#include "ecganalysis/review/PlaybackSpeed.h"
#include "ecganalysis/review/TemplatePicture.h"
#include "platform/DescendingSpinBox.h"
#include "platform/Dialogs.h"
#include "platform/PaintBox.h"
#include "recorder/formats/ChannelHeader.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TSigAnalyse* SigAnalyse = nullptr;

using namespace zeph::ecganalysis;

namespace {

constexpr const char* kCaption = "Експрес анализ вер.04032014";
constexpr int kMaximumColumns = 3000;
constexpr int kToolBarHeight = 29;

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

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text, const char* hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(QString::fromUtf8(hint));
  button->setAutoRaise(true);
  return button;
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

void TSigAnalyse::BuildToolBar() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFixedHeight(kToolBarHeight);
  auto* bar = new QHBoxLayout(Panel1);
  bar->setContentsMargins(2, 0, 2, 0);
  bar->setSpacing(1);
  SpeedButton1 = ToolButton(Panel1, "SpeedButton1", {}, "");
  SpeedButton1->hide();
  SpeedButton2 = ToolButton(Panel1, "SpeedButton2", {}, "");
  SpeedButton2->hide();
  SpeedButton2->setEnabled(false);
  connect(SpeedButton1, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton2Click);

  struct Command {
    QToolButton** button;
    const char* name;
    const char* text;
    const char* hint;
    void (TSigAnalyse::*handler)();
  };
  const Command commands[] = {
      {&SpeedButton6, "SpeedButton6", "sinQRS", "Доминантен sinQRS", &TSigAnalyse::SpeedButton6Click},
      {&SpeedButton24, "SpeedButton24", "Нов", "Стартиране на нов анализ", &TSigAnalyse::SpeedButton24Click},
      {&SpeedButton7, "SpeedButton7", "Търси", "Търсене ", &TSigAnalyse::SpeedButton7Click},
      {&SpeedButton21, "SpeedButton21", "Рапорт", "Разпечатване на рапорт", &TSigAnalyse::SpeedButton21Click},
      {&SpeedButton9, "SpeedButton9", "Възст.", "Възстановяване", &TSigAnalyse::SpeedButton9Click},
      {&SpeedButton8, "SpeedButton8", "Запис", "Запис", &TSigAnalyse::SpeedButton8Click},
      {&SpeedButton19, "SpeedButton19", "<<-", "Скорост на записа <<-", &TSigAnalyse::SpeedButton19Click},
      {&SpeedButton20, "SpeedButton20", ">>+", "Скорост на записа >>+", &TSigAnalyse::SpeedButton20Click},
  };
  for (const Command& c : commands) {
    *c.button = ToolButton(Panel1, c.name, QString::fromUtf8(c.text), c.hint);
    bar->addWidget(*c.button);
    connect(*c.button, &QToolButton::clicked, this, c.handler);
  }
  SpeedButton23 = ToolButton(Panel1, "SpeedButton23", "PM", "");
  bar->insertWidget(1, SpeedButton23);
  for (QToolButton* b : {SpeedButton7, SpeedButton8, SpeedButton19, SpeedButton20, SpeedButton24}) b->setEnabled(false);

  ProgressBar1 = new QProgressBar(Panel1);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);
  bar->addWidget(ProgressBar1, 1);

  Panel5 = new QFrame(Panel1);
  Panel5->setObjectName("Panel5");
  Panel5->setFrameShape(QFrame::Panel);
  Panel5->setAutoFillBackground(true);
  auto* event = new QHBoxLayout(Panel5);
  event->setContentsMargins(2, 0, 2, 0);
  SpeedButton5 = ToolButton(Panel5, "SpeedButton5", QStringLiteral("◄"), "View event");
  SpeedButton3 = ToolButton(Panel5, "SpeedButton3", QStringLiteral("►"), "View event");
  Panel5Caption = new QLabel(QStringLiteral("EVENT"), Panel5);
  Panel5Caption->setAlignment(Qt::AlignCenter);
  Panel5Caption->setMinimumWidth(110);
  event->addWidget(SpeedButton5);
  event->addWidget(Panel5Caption, 1);
  event->addWidget(SpeedButton3);
  connect(SpeedButton5, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton5Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton3Click);
  bar->addWidget(Panel5);

  SpeedButton25 = ToolButton(Panel1, "SpeedButton25", {}, "");
  LoadPlayGlyph(false);
  connect(SpeedButton25, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton25Click);
  bar->addWidget(SpeedButton25);
  UpDown1 = new zeph::platform::DescendingSpinBox(Panel1);
  UpDown1->setObjectName("UpDown1");
  UpDown1->setRange(100, 5000);
  UpDown1->setSingleStep(100);
  UpDown1->setValue(1000);
  UpDown1->setSuffix(" ms");
  connect(UpDown1, &QSpinBox::valueChanged, this, [this](int ms) {
    StatusPanel0->setText(PlaybackSpeedText(ms));
    Timer2->setInterval(ms);
  });
  bar->addWidget(UpDown1);

  StatusBar1 = new QStatusBar(Panel1);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  StatusPanel0 = new QLabel(StatusBar1);
  StatusPanel1 = new QLabel(StatusBar1);
  StatusBar1->addWidget(StatusPanel0, 3);
  StatusBar1->addWidget(StatusPanel1, 2);
  bar->addWidget(StatusBar1, 2);
}

QToolButton* TSigAnalyse::AddToolButton(const char* name, const char* text, const char* hint) {
  auto* bar = static_cast<QHBoxLayout*>(Panel1->layout());
  QToolButton* button = ToolButton(Panel1, name, QString::fromUtf8(text), hint);
  bar->insertWidget(bar->indexOf(ProgressBar1), button);
  return button;
}

void TSigAnalyse::BuildTemplatePanel() {
  Panel9 = new QFrame(this);
  Panel9->setObjectName("Panel9");
  Panel9->setFrameShape(QFrame::Panel);
  Panel9->setAutoFillBackground(true);
  auto* templates = new QVBoxLayout(Panel9);
  PaintBox4 = new zeph::platform::PaintBox(Panel9, "PaintBox4");
  PaintBox7 = new zeph::platform::PaintBox(Panel9, "PaintBox7");
  for (auto* box : {PaintBox4, PaintBox7}) {
    box->setFixedSize(kTemplateBoxWidth, kTemplateBoxHeight);
    box->OnDblClick = [this] { Panel9->hide(); };
    templates->addWidget(box);
  }
  Panel9->installEventFilter(this);
  Panel9->adjustSize();
  Panel9->hide();
}

void TSigAnalyse::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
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
  Panel5->show();
  SpeedButton19->show();
  SpeedButton20->show();
  StatusBar1->show();
  StatusPanel1->setText(QString::fromUtf8("Пациент: ") + (analysis_.mainWindow().Panel1 ? analysis_.mainWindow().Panel1->text() : QString()));
  if (QWidget* gr1 = analysis_.mainWindow().BitBtn1) gr1->setVisible(true);
  if (QWidget* gr2 = analysis_.mainWindow().BitBtn2) gr2->setVisible(true);
  PlaceViews();
  FitOverviewToRows();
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

void TSigAnalyse::ClearRecordView() {
  recordShown_ = false;
  Review.RowDensityReady = false;
  Review.ClearSelection();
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
  StatusPanel1->setText(QString::fromUtf8("Пациент: ") + (analysis_.mainWindow().Panel1 ? analysis_.mainWindow().Panel1->text() : QString()));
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
  StatusPanel0->setText(QString::fromUtf8("Зареждане на файл ..."));
  Panel1->repaint();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (LoadAnalysisFile() != 0) RunAnalysis();
  QApplication::restoreOverrideCursor();
  Chart1->Clear();
  ScrollBar1Change();
  StatusPanel0->setText(QString::fromUtf8("Файлът е зареден! "));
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

void TSigAnalyse::SpeedButton6Click() { ShowDominantPanel(kTemplateKindSinus); }

void TSigAnalyse::PaintTemplates() {
  PaintDominantBox(PaintBox4->Canvas, analysis_.Analysis, 1);
  PaintDominantBox(PaintBox7->Canvas, analysis_.Analysis, 2);
  PaintBox4->update();
  PaintBox7->update();
}

// "<<-": one more sample per column, at most five; the scroll bar's range is set before the redraw.
void TSigAnalyse::SpeedButton19Click() {
  Review.Strip.Decimation = static_cast<std::uint8_t>(std::min<int>(Review.Strip.Decimation + 1, kMaxDecimation));
  SpeedButton20->setEnabled(true);
  SpeedButton19->setEnabled(Review.Strip.Decimation < kMaxDecimation);
  Review.UpdateScrollMax(analysis_.Analysis.N);
  ScrollBar1->setRange(kStripScrollMin, Review.ScrollMax);
  ScrollBar1Change();
}

// ">>+": one sample per column less, at least one.
void TSigAnalyse::SpeedButton20Click() {
  Review.Strip.Decimation = static_cast<std::uint8_t>(std::max<int>(Review.Strip.Decimation - 1, 1));
  SpeedButton19->setEnabled(true);
  SpeedButton20->setEnabled(Review.Strip.Decimation > 1);
  Review.UpdateScrollMax(analysis_.Analysis.N);
  ScrollBar1->setRange(kStripScrollMin, Review.ScrollMax);
  ScrollBar1Change();
}

void TSigAnalyse::SpeedButton25Click() {
  Review.EventPlayOn = !Review.EventPlayOn;
  LoadPlayGlyph(Review.EventPlayOn);
  if (Review.EventPlayOn) Timer2->start(UpDown1->value());
  else Timer2->stop();
  ScrollBar1Change();
}

// One playback step: the next page while the page view is shown (playback stops at the last page),
// otherwise the next event in the direction of the last step.
void TSigAnalyse::Timer2Timer() {
  if (Pages.PageViewActive) {
    if (!NextPlaybackPage(Pages)) {
      EndOfPages();
      return;
    }
    ScrollBar3->setValue(Pages.PageNumber);
    return;
  }
  if (Review.EventPlayForward) SpeedButton3Click();
  else SpeedButton5Click();
}

// The play button's glyph from "vcrplay.bmp" or "vcrpause.bmp" of the program folder; the style's own
// symbols stand in when the file is missing.
void TSigAnalyse::LoadPlayGlyph(bool running) {
  const QString file = QDir(analysis_.shell().baseFolder()).filePath(running ? "vcrpause.bmp" : "vcrplay.bmp");
  SpeedButton25->setIcon(QFile::exists(file) ? QIcon(file)
                                             : style()->standardIcon(running ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

bool TSigAnalyse::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == Panel9) Panel9->hide();
    if (watched == EventRows[kRowSves].NameLabel) Label27DblClick();
    return watched == Panel9 || watched == EventRows[kRowSves].NameLabel;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    for (int row = 0; row < kEventRowCount; ++row) {
      if (watched != EventRows[static_cast<std::size_t>(row)].NameLabel) continue;
      // The last row's label carries the menu that deletes every print mark.
      if (row == kRowFound && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        PopupMenu5->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
      }
      SelectRowLabel(row);
      return true;
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress || !isVisible()) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || (widget != this && !isAncestorOf(widget)) || widget == Edit1) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  return FormKeyDown(key->key(), key->modifiers());
}

// The window's keys, by their virtual-key codes: the event steps, the class commands, the searches,
// the print marks, the restore and the recount.
bool TSigAnalyse::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const AnalysisCommand command = CommandOfKey(key, modifiers);
  if (command == AnalysisCommand::None) return false;
  RunKeyCommand(command);
  return true;
}

void TSigAnalyse::RunKeyCommand(AnalysisCommand command) {
  switch (command) {
    case AnalysisCommand::Recount: RecountEvents(); break;
    case AnalysisCommand::Restore: NewAnalyse1Click(); break;
    case AnalysisCommand::PreviousEvent: SpeedButton5Click(); break;
    case AnalysisCommand::NextEvent: SpeedButton3Click(); break;
    case AnalysisCommand::Delete: Delete1Click(); break;
    case AnalysisCommand::Artefact: ARTEFACT2Click(); break;
    case AnalysisCommand::ToNn: NN1Click(); break;
    case AnalysisCommand::ToPm: PM1Click(); break;
    case AnalysisCommand::ToVes: VES1Click(); break;
    case AnalysisCommand::SearchRobust: Search1Click(SearchMode::Robust); break;
    case AnalysisCommand::SearchNormal: Search1Click(SearchMode::Normal); break;
    case AnalysisCommand::SearchPrecise: Search1Click(SearchMode::Precise); break;
    case AnalysisCommand::ChooseForPrint: SelectforPrint1Click(); break;
    case AnalysisCommand::DeleteAllOfClass: DeleteAll1Click(); break;
    case AnalysisCommand::None: break;
  }
}
