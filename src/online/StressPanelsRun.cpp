// The stress run as the monitor drives it: the set-up with its VO2 table, the stage clock and the
// record started, the patient confirmed, the clock's ticks and the end of the test.
#include "online/StressPanels.h"

#include "online/OnlineMainForm.h"
#include "online/stress/StressTexts.h"
#include "platform/Dialogs.h"
#include "platform/core/Clock.h"
#include "shell/core/Language.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace zeph::online;

// The resources of a static library are registered by hand.
static void registerStressResources() { Q_INIT_RESOURCE(stress); }

namespace {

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
      // At the program's close a test that was not saved (no room, or nobody there to name its file)
      // is told at the next start.
      if (!SaveStressRecord() && online_.shell().closing())
        online_.shell().NoteAtExit(byLanguage("Стрес тестът на %1 не е записан.", "The stress test of %1 was not saved.")
                                       .arg(Patient.name));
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
