// What the stress panels show: the pressure lists and chart colours when the window opens, the stage
// settings and the test's kind, and after each change the clocks, the load, the proposed stage, the
// last pressure, the heart rate, the VO2 and the two live charts.
#include "online/StressPanels.h"

#include "online/StressChartView.h"
#include "online/StressPanelsFont.h"
#include "online/stress/StressTexts.h"
#include "shell/core/Language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

using namespace zeph::online;

namespace {

// The charts' background, copied into each chart model by RefreshCharts.
const QColor kSkyBlue(166, 202, 240);

}  // namespace

// The pressure lists are filled only on the first show, so showing the window again adds no
// duplicates: 170 systolic values from 80 to 249 and 130 diastolic values from 50 to 179, with
// none selected.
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
  // Without a running test the stage settings and kind are left as they are.
  if (!running()) return;
  ShowStageSettings();
  ShowTestKind();
}

// ticked_ is cleared so that the labels keep the plain minutes written here, e.g. "12", until the
// first clock tick lets Refresh replace them with clock text.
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

// The step test hides the load, pressure and stage-minute controls and enlarges the clock and
// value fonts, for example Label27 from 12 to 36 points.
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
  // The widest values the labels show: a heart rate, a clock past ten minutes, a VO2, a pressure.
  for (QLabel* label : {Label27, Label32, Label24}) reserveRoom(label, QStringLiteral("888"));
  for (QLabel* label : {Label9, Label23}) reserveRoom(label, QStringLiteral("88:88"));
  reserveRoom(Label25, oneDecimalText(88.8f));
  reserveRoom(PLebel, QStringLiteral("250 W"));
  reserveRoom(Label26, QStringLiteral("888/888"));
}

// The pixmap is reloaded only when the picture changes, not on every refresh.
void TStressPanels::SetLoadPicture(LoadPicture picture) {
  if (picture == shownPicture_) return;
  shownPicture_ = picture;
  const QPixmap pixmap(programFile(picture == LoadPicture::Relax ? "relax.bmp" : "attancion.bmp"));
  Image3->setPixmap(pixmap);
}

void TStressPanels::Refresh() {
  const bool velo = State.kind == StressTestKind::Velo;
  // Until the first tick the labels keep the minutes ShowStageSettings wrote.
  if (ticked_) {
    Label9->setText(clockText(State.StageRemainingMs));
    Label23->setText(clockText(State.TestElapsedMs));
  }
  PLebel->setText(QString::number(State.ShownLoad) + " W");
  for (int position = 0; position < kStagePositions; ++position) {
    // Only the bicycle test marks a proposed stage; in the step test every box stays silver.
    const bool proposed = velo && position == State.ProposedStage;
    StageBoxes[static_cast<std::size_t>(position)]->setStyleSheet(proposed ? "QCheckBox { background: red; color: white; }"
                                                                          : "QCheckBox { background: silver; }");
  }
  SetLoadPicture(State.loadPicture);
  Image3->setVisible(velo && State.LoadPictureShown);
  // The load box moves only when a new proposal arrives, so an operator's different choice is not
  // overwritten on the following ticks.
  if (State.ProposalCount != shownProposal_) {
    shownProposal_ = State.ProposalCount;
    ComboBox2->setCurrentIndex(State.ProposedLoadItem);
  }
  // A zero systolic means no pressure has been entered yet, and the label keeps whatever TestReset
  // or the last entry left.
  if (State.LastSystolic != 0) Label26->setText(QStringLiteral("%1/%2").arg(State.LastSystolic).arg(State.LastDiastolic));
  Label27->setText(State.vo2.shownHr ? QString::number(State.vo2.shownHr) : QString());
  Label24->setText(QString::number(State.vo2.shownCount));
  Label25->setText(vo2Text(State.vo2.result.value_or(0.0f)));
  RefreshCharts();
}

// The charts are rebuilt from the record's trends on each refresh; the background set through the
// palette is then copied into each model so it shows. Without a channel hook the ST chart uses
// channel 1.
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
