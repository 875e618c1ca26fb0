#include "online/StressPanels.h"

#include "online/OnlineMainForm.h"
#include "online/StressChartView.h"
#include "online/stress/StressTexts.h"
#include "platform/Dialogs.h"
#include "platform/NamedWidget.h"
#include "platform/SoundPlayer.h"
#include "platform/core/Clock.h"
#include "shell/core/Language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zeph::online;
using zeph::platform::Named;

// The resources of a static library are registered by hand.
static void registerStressResources() { Q_INIT_RESOURCE(stress); }

namespace {

const QColor kSkyBlue(166, 202, 240);
const char* const kStageBoxNames[kStagePositions] = {"CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7"};
const char* const kStageBoxCaptions[kStagePositions] = {"50", "100", "150", "200", "250", "R"};
const char* const kLoadItems[kStagePositions] = {"50", "100", "150", "200", "250", "25-Rec"};

QFrame* panel(QWidget* parent, const char* name) {
  auto* frame = Named<QFrame>(parent, name);
  frame->setFrameShape(QFrame::Panel);
  frame->setFrameShadow(QFrame::Raised);
  frame->setAutoFillBackground(true);
  frame->hide();
  return frame;
}

QLabel* caption(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

void setPointSize(QLabel* label, int points) {
  QFont font = label->font();
  font.setPointSize(points);
  label->setFont(font);
}

std::optional<BicycleVo2Tables> readTables(const QString& path) {
  registerStressResources();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return parseBicycleVo2Tables(QString::fromUtf8(file.readAll()));
}

void warn(const char* bulgarian, const char* english) {
  zeph::platform::MessageBoxA(byLanguage(bulgarian, english), byLanguage("Внимание!", "Message!"),
                              zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST);
}

}  // namespace

TStressPanels::TStressPanels(QWidget& window, OnlineMainForm& online) : QObject(&window), window_(window), online_(online) {
  setObjectName("StressPanels");
  engine_ = std::make_unique<StressStageEngine>(State, engineHooks());
  // The window's own clocks when it has them.
  Timer1 = window_.findChild<QTimer*>("Timer1", Qt::FindDirectChildrenOnly);
  if (!Timer1) Timer1 = Named<QTimer>(this, "Timer1");
  Timer1->setInterval(kStageClockMs);
  Timer2 = window_.findChild<QTimer*>("Timer2", Qt::FindDirectChildrenOnly);
  if (!Timer2) Timer2 = Named<QTimer>(this, "Timer2");
  Timer2->setInterval(kMetronomeMs);
  ConnectMonitor();
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
  BuildPanels();
}

TStressPanels::~TStressPanels() = default;

StressEngineHooks TStressPanels::engineHooks() {
  StressEngineHooks hooks;
  hooks.live = [this] { return LiveValues ? LiveValues() : StressLiveValues{}; };
  hooks.patient = [this] { return vo2Patient(); };
  hooks.tables = &tables_;
  hooks.play = [this](const QString& file) { Play(file); };
  hooks.clock = [this](bool on) { on ? Timer1->start() : Timer1->stop(); };
  hooks.metronome = [this](bool on) { on ? Timer2->start() : Timer2->stop(); };
  hooks.endTest = [this] { window_.close(); };
  hooks.hideMonitor = [this] { window_.hide(); };
  return hooks;
}

QString TStressPanels::programFile(const QString& name) const { return QDir(online_.shell().baseFolder()).filePath(name); }

void TStressPanels::Play(const QString& file) {
  zeph::platform::SoundPlayer* player = online_.mainWindow().MediaPlayer2;
  if (!player) return;
  if (player->open(programFile(file))) {
    player->play();
    return;
  }
  // The test goes on without its sound; the operator still sees the proposed stage.
  if (!soundFailureTold_) qWarning("stress test: the sound %s cannot be played", qPrintable(file));
  soundFailureTold_ = true;
}

Vo2Patient TStressPanels::vo2Patient() const {
  Vo2Patient patient;
  patient.male = Patient.sex != '0';
  if (Patient.confirmed) {
    patient.weightKg = Patient.weight;
    if (Patient.birthDate.isValid()) patient.age = zeph::platform::clock().now().date().year() - Patient.birthDate.year();
  }
  return patient;
}

StressTestKind TStressPanels::chosenKind() const {
  switch (online_.stressTestChosen()) {
    case zeph::services::StressTestChoice::Velo: return StressTestKind::Velo;
    case zeph::services::StressTestChoice::Step: return StressTestKind::Step;
    case zeph::services::StressTestChoice::None: break;
  }
  return StressTestKind::None;
}

// The monitor's ECG measurement: heart rate, ST of both channels, the channel shown and the capture.
void TStressPanels::ConnectMonitor() {
  LiveValues = [this] {
    const OnlineMainForm& m = online_;
    return StressLiveValues{m.OnLineHeartRate,
                            m.ComplexMeasures1.stLevelMm,
                            m.ComplexMeasures2.stLevelMm,
                            m.ComplexMeasures1.stSlopeMvPerS,
                            m.ComplexMeasures2.stSlopeMvPerS,
                            m.ComplexMeasured == 1,
                            m.MeasurementAbandoned};
  };
  ComplexChannel = [this] { return static_cast<int>(online_.OnLineEcgChannel); };
  TakeCapture = [this](StressRecord& record) {
    record.clearCapture();
    const int count = std::clamp(online_.EcgCaptureCount, 0, kCaptureCapacity);
    for (int i = 0; i < count; ++i) {
      record.captureSample(online_.EcgCapture1[static_cast<std::size_t>(i)], online_.EcgCapture2[static_cast<std::size_t>(i)]);
    }
  };
  ClearCapture = [this] {
    std::fill(online_.EcgCapture1.begin(), online_.EcgCapture1.end(), 0);
    std::fill(online_.EcgCapture2.begin(), online_.EcgCapture2.end(), 0);
    online_.EcgCaptureCount = 0;
  };
  HeartRateUpdates = [this](bool on) { online_.HrUpdateEnabled = on ? 1 : 0; };
  // A pressure chosen: the complex box is cleared to its grid and the complex drawn again step by step.
  RestartComplexDrawing = [this] {
    online_.monitorEngine().detector().DrawComplexGrid();
    online_.ComplexDrawPos = 0;
    online_.ComplexDrawActive = 1;
  };
}

// --- building ------------------------------------------------------------------------------------

void TStressPanels::BuildPanels() {
  Panel1 = panel(&window_, "Panel1");
  Panel4 = panel(&window_, "Panel4");
  Chart1 = new TStressChart("Chart1", Panel1);
  Chart2 = new TStressChart("Chart2", Panel4);
  for (auto [frame, chart] : {std::pair{Panel1, Chart1}, std::pair{Panel4, Chart2}}) {
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(chart);
  }
  ConfigPanel = BuildConfigPanel();
  BuildTimePanels();
  // An editable box takes the focus in its line edit.
  for (QComboBox* box : {ComboBox4, ComboBox5}) {
    box->installEventFilter(this);
    box->lineEdit()->installEventFilter(this);
  }
  Refresh();
}

bool TStressPanels::eventFilter(QObject* watched, QEvent* event) {
  // While a pressure is being chosen the heart rate stands still.
  const bool pressureBox = watched == ComboBox4 || watched == ComboBox5 || watched == ComboBox4->lineEdit() ||
                           watched == ComboBox5->lineEdit();
  if (pressureBox && HeartRateUpdates && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    HeartRateUpdates(event->type() == QEvent::FocusOut);
  }
  return QObject::eventFilter(watched, event);
}

QFrame* TStressPanels::BuildConfigPanel() {
  QFrame* frame = panel(&window_, "ConfigPanel");
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(4, 4, 4, 4);
  ComboBox1 = Named<QComboBox>(frame, "ComboBox1");
  for (int m = StageConfig::kMinStageMinutes; m <= StageConfig::kMaxStageMinutes; ++m) ComboBox1->addItem(QString::number(m));
  ComboBox3 = Named<QComboBox>(frame, "ComboBox3");
  for (int m = StageConfig::kMinTestMinutes; m <= StageConfig::kMaxTestMinutes; ++m) ComboBox3->addItem(QString::number(m));
  ComboBox3->addItem(QString());
  StageCaption = new QLabel(frame);
  TestCaption = new QLabel(frame);
  grid->addWidget(StageCaption, 0, 0);
  grid->addWidget(ComboBox1, 0, 1);
  grid->addWidget(TestCaption, 0, 2);
  grid->addWidget(ComboBox3, 0, 3);
  auto* boxes = new QHBoxLayout;
  for (int position = 0; position < kStagePositions; ++position) {
    auto* box = Named<QCheckBox>(frame, kStageBoxNames[position], QString::fromLatin1(kStageBoxCaptions[position]));
    StageBoxes[static_cast<std::size_t>(position)] = box;
    boxes->addWidget(box);
    connect(box, &QCheckBox::clicked, this, [this, position] { StageBoxClick(position); });
  }
  grid->addLayout(boxes, 1, 0, 1, 4);
  Image3 = Named<QLabel>(frame, "Image3");
  Image3->setFixedSize(40, 40);
  Image3->setScaledContents(true);
  // The picture blinks: the controls beside it keep their places.
  QSizePolicy keepPlace = Image3->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  Image3->setSizePolicy(keepPlace);
  ComboBox2 = Named<QComboBox>(frame, "ComboBox2");
  for (const char* item : kLoadItems) ComboBox2->addItem(QString::fromLatin1(item));
  BitBtn3 = Named<QPushButton>(frame, "BitBtn3", QStringLiteral("OK"));
  PLebel = Named<QLabel>(frame, "PLebel");
  setPointSize(PLebel, 14);
  grid->addWidget(Image3, 2, 0);
  grid->addWidget(ComboBox2, 2, 1);
  grid->addWidget(BitBtn3, 2, 2);
  grid->addWidget(PLebel, 2, 3);
  ComboBox4 = Named<QComboBox>(frame, "ComboBox4");
  ComboBox5 = Named<QComboBox>(frame, "ComboBox5");
  for (QComboBox* box : {ComboBox4, ComboBox5}) box->setEditable(true);
  BitBtn5 = Named<QPushButton>(frame, "BitBtn5", QStringLiteral("BP"));
  Label26 = Named<QLabel>(frame, "Label26");
  grid->addWidget(ComboBox4, 3, 0);
  grid->addWidget(ComboBox5, 3, 1);
  grid->addWidget(BitBtn5, 3, 2);
  grid->addWidget(Label26, 3, 3);
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Change(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  for (QComboBox* box : {ComboBox4, ComboBox5}) {
    connect(box, &QComboBox::activated, this, [this] {
      if (RestartComplexDrawing) RestartComplexDrawing();
    });
  }
  return frame;
}

void TStressPanels::BuildTimePanels() {
  Panel2 = panel(&window_, "Panel2");
  auto* times = new QGridLayout(Panel2);
  times->setContentsMargins(4, 4, 4, 4);
  Label9 = Named<QLabel>(Panel2, "Label9");
  Label23 = Named<QLabel>(Panel2, "Label23");
  SpeedButton1 = Named<QToolButton>(Panel2, "SpeedButton1");
  SpeedButton1->setText(QStringLiteral("Stop"));
  Label11 = caption("Step:", Panel2);
  Label11->setObjectName("Label11");
  times->addWidget(Label11, 0, 0);
  times->addWidget(Label9, 0, 1);
  times->addWidget(caption("Time:", Panel2), 1, 0);
  times->addWidget(Label23, 1, 1);
  times->addWidget(SpeedButton1, 2, 0, 1, 2);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

  Panel3 = panel(&window_, "Panel3");
  auto* values = new QGridLayout(Panel3);
  values->setContentsMargins(4, 4, 4, 4);
  Label27 = Named<QLabel>(Panel3, "Label27");
  Label24 = Named<QLabel>(Panel3, "Label24");
  Label25 = Named<QLabel>(Panel3, "Label25");
  Label32 = Named<QLabel>(Panel3, "Label32");
  values->addWidget(caption("HR:", Panel3), 0, 0);
  values->addWidget(Label27, 0, 1);
  values->addWidget(caption("HRmax:", Panel3), 1, 0);
  values->addWidget(Label32, 1, 1);
  values->addWidget(caption("VO2:", Panel3), 2, 0);
  values->addWidget(Label24, 2, 1);
  values->addWidget(Label25, 3, 0);
  values->addWidget(caption("l/min.", Panel3), 3, 1);
}

int TStressPanels::LayOutPanels(int clientWidth, int screenWidth) {
  const bool narrow = screenWidth == 800;
  double shares[5] = {narrow ? 0.30 : 0.32, narrow ? 0.25 : 0.32, narrow ? 0.35 : 0.27, narrow ? 0.10 : 0.09,
                      narrow ? 0.10 : 0.09};
  // A step test has no stages to set: its large clock, heart rate and VO2 take the room.
  if (State.kind == StressTestKind::Step) {
    shares[3] += shares[2] - 0.12;
    shares[2] = 0.12;
  }
  const int height = std::max(200, window_.height() * 38 / 100);
  QFrame* const row[4] = {Panel1, Panel4, ConfigPanel, Panel2};
  int left = 0;
  for (int i = 0; i < 4; ++i) {
    const int width = static_cast<int>(clientWidth * shares[i]);
    row[i]->setGeometry(left, 0, width, i == 3 ? height / 2 : height);
    left += width;
  }
  Panel3->setGeometry(Panel2->x(), height / 2, Panel2->width(), height - height / 2);
  for (QFrame* frame : {Panel1, Panel4, ConfigPanel, Panel2, Panel3}) {
    frame->show();
    frame->raise();
  }
  return height;
}

// --- showing -------------------------------------------------------------------------------------

void TStressPanels::FormShow() {
  if (ComboBox4->count() == 0) {
    for (int v = 80; v <= 249; ++v) ComboBox4->addItem(QString::number(v));
    for (int v = 50; v <= 179; ++v) ComboBox5->addItem(QString::number(v));
    ComboBox4->setCurrentIndex(-1);
    ComboBox5->setCurrentIndex(-1);
  }
  for (TStressChart* chart : {Chart1, Chart2}) {
    QPalette palette = chart->palette();
    palette.setColor(QPalette::Window, kSkyBlue);
    chart->setPalette(palette);
  }
  if (!running()) return;
  ShowStageSettings();
  ShowTestKind();
}

void TStressPanels::ShowStageSettings() {
  const StageConfig& config = State.config;
  ticked_ = false;
  Label23->setText(QString::number(config.testMinutes));
  Label9->setText(QString::number(config.stageMinutes));
  ComboBox3->setCurrentText(QString::number(config.testMinutes));
  ComboBox1->setCurrentText(QString::number(config.stageMinutes));
  State.TestMinutes = config.testMinutes;
  State.StageMinutes = config.stageMinutes;
  // The boxes show the settings in use; recovery always follows the loads.
  for (int position = 0; position < kStagePositions; ++position) {
    StageBoxes[static_cast<std::size_t>(position)]->setChecked(config.stageFlags[static_cast<std::size_t>(position)] != 0 ||
                                                                position == kRecoveryPosition);
  }
}

void TStressPanels::ShowTestKind() {
  const bool velo = State.kind == StressTestKind::Velo;
  StageCaption->setText(byLanguage("Етап [мин]", "Stage [min]"));
  TestCaption->setText(byLanguage("Тест [мин]", "Test [min]"));
  window_.setWindowTitle(velo ? QString::fromUtf8("Велоергометричен тест по ASTRAND") : QString::fromUtf8("Степ тест по ASTRAND"));
  for (QWidget* control : std::initializer_list<QWidget*>{StageCaption, ComboBox1, ComboBox2, BitBtn3, Image3, PLebel, Label9,
                                                          Label11, ComboBox4, ComboBox5, BitBtn5, Label26}) {
    control->setVisible(velo);
  }
  for (QCheckBox* box : StageBoxes) {
    box->setEnabled(velo);
    box->setVisible(velo);
  }
  for (QLabel* label : {Label23, Label32}) setPointSize(label, velo ? 10 : 18);
  for (QLabel* label : {Label27, Label25}) setPointSize(label, velo ? 12 : 36);
}

void TStressPanels::SetLoadPicture(LoadPicture picture) {
  if (picture == shownPicture_) return;
  shownPicture_ = picture;
  const QPixmap pixmap(programFile(picture == LoadPicture::Relax ? "relax.bmp" : "attancion.bmp"));
  Image3->setPixmap(pixmap);
}

void TStressPanels::Refresh() {
  const bool velo = State.kind == StressTestKind::Velo;
  if (ticked_) {
    Label9->setText(clockText(State.StageRemainingMs));
    Label23->setText(clockText(State.TestElapsedMs));
  }
  PLebel->setText(QString::number(State.ShownLoad) + " W");
  for (int position = 0; position < kStagePositions; ++position) {
    const bool proposed = velo && position == State.ProposedStage;
    StageBoxes[static_cast<std::size_t>(position)]->setStyleSheet(proposed ? "QCheckBox { background: red; color: white; }"
                                                                          : "QCheckBox { background: silver; }");
  }
  SetLoadPicture(State.loadPicture);
  Image3->setVisible(velo && State.LoadPictureShown);
  if (State.ProposalCount != shownProposal_) {
    shownProposal_ = State.ProposalCount;
    ComboBox2->setCurrentIndex(State.ProposedLoadItem);
  }
  if (State.LastSystolic != 0) Label26->setText(QStringLiteral("%1/%2").arg(State.LastSystolic).arg(State.LastDiastolic));
  Label27->setText(State.vo2.shownHr ? QString::number(State.vo2.shownHr) : QString());
  Label24->setText(QString::number(State.vo2.shownCount));
  Label25->setText(oneDecimalText(State.vo2.result.value_or(0.0f)));
  RefreshCharts();
}

void TStressPanels::RefreshCharts() {
  const int seconds = engine_->testSeconds();
  Chart1->setChart(liveLoadChart(State.record.trends, seconds));
  Chart2->setChart(liveStChart(State.record.trends, seconds, ComplexChannel ? ComplexChannel() : 1));
  for (TStressChart* chart : {Chart1, Chart2}) {
    ChartModel model = chart->chart();
    model.background = chart->palette().color(QPalette::Window);
    chart->setChart(std::move(model));
  }
}

// --- the run -------------------------------------------------------------------------------------

// The bicycle table is read for every bicycle test; one that cannot be read leaves no column to read
// from, and the operator is told that this test gets no VO2.
void TStressPanels::ReadVo2Tables() {
  if (const auto tables = readTables(Vo2TableFile)) {
    tables_ = *tables;
    return;
  }
  tables_ = BicycleVo2Tables{};
  warn("Таблицата за VO2 при велоергометрия не може да бъде прочетена: VO2 на този тест няма да бъде изчислен.",
       "The bicycle VO2 table cannot be read: this test's VO2 will not be estimated.");
}

void TStressPanels::TestReset() {
  engine_->ResetForRun(chosenKind(), loadStageConfig(online_.shell().baseFolder()));
  if (State.kind == StressTestKind::Velo) ReadVo2Tables();
  if (ClearCapture) ClearCapture();
  ticked_ = false;
  const bool velo = State.kind == StressTestKind::Velo;
  for (QWidget* control : std::initializer_list<QWidget*>{BitBtn3, ComboBox1, ComboBox2, ComboBox3}) control->setEnabled(velo);
  Label25->setText(oneDecimalText(0.0f));
  // Nothing of the previous test stays: the load box offers the first load, and the last pressure, its
  // choice and the maximal heart rate come with this test's entries and patient page.
  ComboBox2->setCurrentIndex(0);
  Label26->clear();
  Label32->clear();
  for (QComboBox* pressure : {ComboBox4, ComboBox5}) {
    pressure->setCurrentIndex(-1);
    pressure->clearEditText();
  }
  Refresh();
}

void TStressPanels::StartStageClock() {
  if (!running()) return;
  engine_->StartStageClock();
  Refresh();
}

void TStressPanels::StartTest() {
  if (!running()) return;
  engine_->StartTest();
  Refresh();
}

void TStressPanels::CloseSettlingRow() {
  if (!running()) return;
  engine_->CloseSettlingRow();
}

void TStressPanels::PatientConfirmed(const StressPatient& patient) {
  Patient = patient;
  Patient.confirmed = true;
  const int age = zeph::platform::clock().now().date().year() - patient.birthDate.year();
  Label32->setText(patient.birthDate.isValid() ? QString::number(220 - age) : QString());
}

void TStressPanels::Timer1Timer() {
  ticked_ = true;
  engine_->Tick();
  Refresh();
}

void TStressPanels::Timer2Timer() { engine_->MetronomeTick(); }

void TStressPanels::EndTest() {
  Timer1->stop();
  Timer2->stop();
  if (running()) {
    engine_->FinishStageTable();
    if (State.StressRecordStarted) {
      SaveStressRecord();
    } else {
      // The clock, the trends and the pressures looked like a test: say why nothing was kept.
      warn("Записът на теста не е запазен: не е натиснат бутонът \"Стартиране на запис\".",
           "The test was not saved: \"Start record\" was not pressed.");
    }
  }
  State.StressRecordStarted = false;
  State.kind = StressTestKind::None;
  for (QFrame* frame : {Panel1, Panel4, ConfigPanel, Panel2, Panel3}) frame->hide();
}

// --- the operator's controls ---------------------------------------------------------------------

void TStressPanels::BitBtn3Click() {
  if (!running() || ComboBox2->currentIndex() < 0) return;
  engine_->ConfirmLoad(ComboBox2->currentIndex());
  Refresh();
}

void TStressPanels::BitBtn5Click() {
  const QString systolic = ComboBox4->currentText().trimmed(), diastolic = ComboBox5->currentText().trimmed();
  if (!running() || systolic.isEmpty() || diastolic.isEmpty()) return;
  bool sysOk = false, diaOk = false;
  const int sys = systolic.toInt(&sysOk), dia = diastolic.toInt(&diaOk);
  if (!sysOk || !diaOk) {
    const QString wrong = sysOk ? diastolic : systolic;
    zeph::platform::MessageBoxA(QStringLiteral("'%1' is not a valid integer value").arg(wrong), QStringLiteral("Error"),
                                zeph::platform::MB_OK | zeph::platform::MB_ICONERROR);
    return;
  }
  engine_->EnterPressure(sys, dia);
  Refresh();
}

void TStressPanels::SpeedButton1Click() {
  Timer1->stop();
  window_.close();
}

void TStressPanels::ComboBox1Change() {
  engine_->SetStageMinutes(ComboBox1->currentIndex() < 0 ? 0 : ComboBox1->currentText().toInt());
  SaveStageConfig();
}

void TStressPanels::ComboBox3Change() {
  engine_->SetTestMinutes(ComboBox3->currentText().toInt());
  SaveStageConfig();
  Refresh();
}

void TStressPanels::StageBoxClick(int position) {
  QCheckBox* box = StageBoxes[static_cast<std::size_t>(position)];
  if (position == kRecoveryPosition) box->setChecked(true);
  engine_->SetStageFlag(position, box->isChecked());
  SaveStageConfig();
}

// Told in the notice window rather than a box: the settings are saved while a test runs, and the
// window's showing saves them once for each stage it ticks.
void TStressPanels::SaveStageConfig() {
  QString error;
  if (saveStageConfig(online_.shell().baseFolder(), State.config, &error)) return;
  online_.shell().ShowNotice(byLanguage("Настройките на етапите не могат да бъдат записани в ",
                                        "The stage settings cannot be written to ") +
                             QDir(online_.shell().baseFolder()).filePath(kStageConfigFile) + "\n" + error);
}
