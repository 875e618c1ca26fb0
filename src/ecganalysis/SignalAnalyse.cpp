#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/core/AnalysisEngine.h"
#include "ecganalysis/core/TemplatePicture.h"
#include "platform/Dialogs.h"
#include "platform/PaintBox.h"
#include "recorder/formats/ChannelHeader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TSigAnalyse* SigAnalyse = nullptr;

namespace {

using namespace zeph::ecganalysis;

constexpr const char* kCaption = "Експрес анализ вер.04032014";
constexpr int kMaximumColumns = 3000;
constexpr int kRowLabelsWidth = 260;  // name and count labels left of the overview rows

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

// The pacemaker flag of the record, in the header of "ECG11.dat" ('Y' or 'N').
bool PacemakerRecord(const QString& folder) {
  QFile file(QDir(folder).filePath("ECG11.dat"));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray header = file.read(zeph::recorder::kEcgChannelHeaderSize);
  return header.size() == zeph::recorder::kEcgChannelHeaderSize &&
         header[zeph::recorder::channel_header::kPacemaker] == 'Y';
}

}  // namespace

TSigAnalyse::TSigAnalyse(AnalysisMainForm& analysis, QWidget* parent) : QWidget(parent), analysis_(analysis) {
  setObjectName("SigAnalyse");
  setWindowTitle(QString::fromUtf8(kCaption));

  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout();
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->hide();
  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setObjectName("SpeedButton2");
  SpeedButton2->setEnabled(false);
  SpeedButton23 = new QToolButton(this);
  SpeedButton23->setObjectName("SpeedButton23");
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  buttons->addWidget(SpeedButton2);
  buttons->addWidget(SpeedButton23);
  buttons->addWidget(Label1);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addStretch();
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);
  layout->addWidget(ProgressBar1);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusPanel0 = new QLabel(StatusBar1);
  StatusPanel1 = new QLabel(StatusBar1);
  StatusBar1->addWidget(StatusPanel0, 1);
  StatusBar1->addWidget(StatusPanel1, 1);
  layout->addWidget(StatusBar1);

  Panel9 = new QWidget(this);
  Panel9->setObjectName("Panel9");
  auto* templates = new QVBoxLayout(Panel9);
  PaintBox4 = new zeph::platform::PaintBox(Panel9, "PaintBox4");
  PaintBox7 = new zeph::platform::PaintBox(Panel9, "PaintBox7");
  for (auto* box : {PaintBox4, PaintBox7}) {
    box->setFixedSize(kTemplateBoxWidth, kTemplateBoxHeight);
    templates->addWidget(box);
  }
  layout->insertWidget(1, Panel9);
  Panel9->hide();

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &TSigAnalyse::Timer1Timer);
  connect(SpeedButton1, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton2Click);

  auto addCommand = [&](QToolButton*& button, const char* name, const char* hint, void (TSigAnalyse::*handler)()) {
    button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(QString::fromUtf8(hint));
    button->setToolTip(QString::fromUtf8(hint));
    buttons->insertWidget(buttons->count() - 1, button);
    connect(button, &QToolButton::clicked, this, handler);
  };
  addCommand(SpeedButton8, "SpeedButton8", "Запис", &TSigAnalyse::SpeedButton8Click);
  addCommand(SpeedButton9, "SpeedButton9", "Възстановяване", &TSigAnalyse::SpeedButton9Click);
  addCommand(SpeedButton21, "SpeedButton21", "Разпечатване на рапорт", &TSigAnalyse::SpeedButton21Click);
  addCommand(SpeedButton24, "SpeedButton24", "Стартиране на нов анализ", &TSigAnalyse::SpeedButton24Click);
  SpeedButton8->setEnabled(false);
  SpeedButton24->setEnabled(false);
  NewAnalyse1 = new QAction(QString::fromUtf8("Възстанови"), this);
  NewAnalyse1->setObjectName("NewAnalyse1");
  NewAnalyse1->setShortcut(Qt::Key_Escape);
  addAction(NewAnalyse1);
  connect(NewAnalyse1, &QAction::triggered, this, &TSigAnalyse::NewAnalyse1Click);
}

TSigAnalyse::~TSigAnalyse() {
  if (SigAnalyse == this) SigAnalyse = nullptr;
}

void TSigAnalyse::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TSigAnalyse::FormShow() {
  ProgressBar1->hide();
  StatusBar1->hide();
  Timer1->setInterval(100);
  openPending_ = true;
  Timer1->start();
  setWindowState(windowState() | Qt::WindowMaximized);
  StatusBar1->show();
}

void TSigAnalyse::Timer1Timer() {
  if (openPending_) {
    openPending_ = false;
    SpeedButton1Click();
    Timer1->setInterval(50);
  }
  Timer1->stop();
}

void TSigAnalyse::SpeedButton1Click() {
  const QString folder = WatchFolder(analysis_.shell().baseFolder());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->geometry().width() : 1024;
  RecordOptions options;
  options.pacemakerPatient = PacemakerRecord(folder);
  options.sveLimit = analysis_.shell().settings().EventLimits.SveLimit.value;
  options.densityColumns = std::clamp(screenWidth, 1, kMaximumColumns);
  options.rowWidth = std::max(100, options.densityColumns - kRowLabelsWidth);

  AnalysisEngine engine(analysis_.Analysis, analysis_.viewer().sharedFilter());
  const OpenResult opened = engine.OpenFromFolder(QFile::encodeName(folder).toStdString(), options);
  SpeedButton2->setEnabled(opened.ok);
  analysisFilePath_ = opened.ok ? AnalysisFilePathOf(analysis_.shell().baseFolder(), analysis_.recorder().studyFileName()) : QString();
  Label1->clear();
  if (!opened.ok) {
    StatusPanel0->setText(QString::fromStdString(opened.message));
    zeph::platform::MessageBoxA(QString::fromStdString(opened.message), QString::fromUtf8(kCaption),
                                zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING);
    return;
  }
  StatusPanel1->setText(QString::fromUtf8("Пациент: ") + (analysis_.mainWindow().Panel1 ? analysis_.mainWindow().Panel1->text() : QString()));
  StatusBar1->repaint();
  const auto& s = analysis_.Analysis;
  Label1->setText(QString::number(s.RecordHoursForReport) + ":" + QString::number(s.RecordMinutes));
  SpeedButton2Click();
}

void TSigAnalyse::SpeedButton2Click() {
  if (!analysis_.Analysis.RecordLoaded) return;
  if (LoadAnalysisFile() != 0) RunAnalysis();
  SpeedButton8->setEnabled(true);
}

void TSigAnalyse::RunAnalysis() {
  if (!analysis_.Analysis.RecordLoaded) return;
  SpeedButton23->setEnabled(!analysis_.Analysis.PacemakerPatient);
  ProgressBar1->show();
  WindowProgress progress(*this);
  AnalysisEngine engine(analysis_.Analysis, analysis_.viewer().sharedFilter());
  engine.RunAnalysis(&progress);
  PaintTemplates();
}

void TSigAnalyse::PaintTemplates() {
  const auto& s = analysis_.Analysis;
  const int kind = s.TemplateKind;
  PaintDominantTemplate(PaintBox4->Canvas, s.DensityCopy1, kind == 1 ? s.VesTemplate1 : s.SinusTemplate1, kind, 1);
  PaintDominantTemplate(PaintBox7->Canvas, s.DensityCopy2, kind == 1 ? s.VesTemplate2 : s.SinusTemplate2, kind, 2);
  PaintBox4->update();
  PaintBox7->update();
}
