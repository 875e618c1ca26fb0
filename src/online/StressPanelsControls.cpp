// The operator's controls on the stress panels: the load and blood-pressure OKs, the stop button, the
// stage and test minutes, the stage boxes with their saved settings, and the pressure boxes that hold
// the heart rate still while they have the focus.
#include "online/StressPanels.h"

#include "online/OnlineMainForm.h"
#include "platform/Dialogs.h"
#include "shell/core/Language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

using namespace zeph::online;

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

bool TStressPanels::eventFilter(QObject* watched, QEvent* event) {
  // While a pressure is being chosen the heart rate stands still.
  const bool pressureBox = watched == ComboBox4 || watched == ComboBox5 || watched == ComboBox4->lineEdit() ||
                           watched == ComboBox5->lineEdit();
  if (pressureBox && HeartRateUpdates && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    HeartRateUpdates(event->type() == QEvent::FocusOut);
  }
  return QObject::eventFilter(watched, event);
}
