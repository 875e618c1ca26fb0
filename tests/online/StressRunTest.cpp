#include "online/OnLineControl.h"
#include "shell/PVNMain.h"
#include "online/ShowProgress.h"
#include "online/StressPanels.h"
#include "online/StressTest.h"
#include "online/stress/StressRecordFile.h"
#include "online/stress/StressTable.h"
#include "recorder/ServiceFixture.h"
#include "shell/MessageBox.h"
#include "shell/core/ExitNote.h"
#include "support/core/PdfFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zeph::online;
using zeph::platform::IDNO;
using zeph::platform::IDYES;
using zeph::test::ServiceFixture;
namespace st = zeph::online::stage_table;

namespace {

zeph::recorder::sim::SimConfig ecgRecorder() {
  zeph::recorder::sim::SimConfig config;
  config.model = 7;
  return config;
}

// An on-line run with a stress test against the simulated recorder, as the monitor starts it: the
// window laid out and shown, the clock started by the channel dialog's OK. The monitor's ECG
// measurement is stood in for by `live` and a captured ECG of `captured` samples.
struct StressRun : ServiceFixture {
  explicit StressRun(int testBox, int captured = 1280) : ServiceFixture(ecgRecorder()), captured(captured) {
    QLocale::setDefault(QLocale::c());
    // The channel dialog's VO2 button and stress-test box.
    form().channelSelection().Vo2();
    form().channelSelection().SetTicked(testBox, true);
    stress.LiveValues = [this] { return live; };
    stress.TakeCapture = [this](StressRecord& record) {
      for (int i = 0; i < this->captured; ++i) record.captureSample(static_cast<std::uint8_t>(i), 128);
    };
    stress.TestReset();
    // The patient page is not over the panels (the page of a run is MonitorRunTest's).
    ProgressForm->PatDataPanel->hide();
    ProgressForm->resize(1200, 800);
    stress.LayOutPanels(QSize(1200, 800), 1280);
    ProgressForm->show();
    stress.StartStageClock();
  }
  ~StressRun() { QLocale::setDefault(QLocale::system()); }

  void seconds(int n) {
    for (int i = 0; i < n && stress.Timer1->isActive(); ++i) {
      window.clock.advance(1000);
      stress.Timer1Timer();
    }
  }
  void confirmPatient(const QString& name, int id, int weight = 82, QDate birth = QDate(1950, 2, 1), bool male = true) {
    stress.PatientConfirmed({true, name, id, weight, 176, birth, male ? '1' : '0', male ? "Male" : "Female"});
    form().SpeedButton16->setEnabled(true);
  }
  QString path(const QString& file) const { return window.folder.file("data/StressTest/" + file); }
  std::optional<StressRecord> saved(const QString& file) const {
    StressRecord record;
    if (decodeStressRecord(window.folder.read("data/StressTest/" + file), record) != StressRecordProblem::None) return std::nullopt;
    return record;
  }
  QStringList rows() const {
    QStringList files;
    StressTable* table = StressTestForm->table();
    for (int dbRec = 0; table && dbRec < table->rowCount(); ++dbRec) files << table->row(dbRec)->PatFile;
    return files;
  }

  TStressPanels& stress = *ProgressForm->Stress;
  StressLiveValues live{110, -0.4f, 0.2f, 0.5f, 0.7f, true};
  int captured;
};

}  // namespace

TEST(StressRun, AVeloTestRunsItsStagesAndIsSavedWithItsRow) {
  StressRun run(zeph::online::kVeloTest);
  TStressPanels& s = run.stress;
  EXPECT_EQ(ProgressForm->windowTitle(), QString::fromUtf8("Велоергометричен тест по ASTRAND"));
  EXPECT_EQ(s.Label9->text(), "2");
  EXPECT_EQ(s.Label23->text(), "15");
  run.seconds(30);
  s.CloseSettlingRow();
  run.seconds(30);
  run.confirmPatient("Ivan Petrov", 12);
  EXPECT_EQ(s.Label32->text(), QString::number(220 - (2026 - 1950)));
  run.form().SpeedButton16->click();
  EXPECT_EQ(run.sim.commandCount('U'), 1);
  EXPECT_EQ(s.PLebel->text(), "50 W");
  run.seconds(120);
  EXPECT_EQ(s.PLebel->text(), "150 W");
  EXPECT_EQ(s.ComboBox2->currentText(), "150");
  EXPECT_EQ(s.Label9->text(), "02:00");
  EXPECT_EQ(s.Label23->text(), "03:00");
  run.live.heartRate = 150;
  run.seconds(5);
  s.BitBtn3->click();
  EXPECT_TRUE(s.Image3->isHidden());
  s.ComboBox4->setCurrentText("150");
  run.form().ComplexDrawActive = 0;
  emit s.ComboBox4->activated(s.ComboBox4->currentIndex());
  EXPECT_EQ(run.form().ComplexDrawActive, 1) << "a chosen pressure draws the averaged complex again";
  s.ComboBox5->setCurrentText("90");
  s.BitBtn5->click();
  EXPECT_EQ(s.Label26->text(), "150/90");
  run.seconds(61);
  EXPECT_EQ(s.Label25->text(), "3.2");  // men, 150 bpm, 150 W (900 kpm/min)
  run.window.dialogs.saveAnswers = {run.path("Ivan Petrov 12.sts")};
  run.seconds(900);
  EXPECT_FALSE(s.Timer1->isActive());
  ASSERT_EQ(run.window.dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(run.window.dialogs.saveRequests[0].fileName, "Ivan Petrov12.sts");
  EXPECT_EQ(QFileInfo(run.window.dialogs.saveRequests[0].folder), QFileInfo(run.window.folder.file("data/StressTest")));
  const std::optional<StressRecord> record = run.saved("IvanPetrov12.sts");
  ASSERT_TRUE(record);
  EXPECT_EQ(QFileInfo(run.path("IvanPetrov12.sts")).size(), stressRecordSize(1280));
  const StressRecordHeader& h = record->header;
  EXPECT_EQ(h.patientName, "Ivan Petrov");
  EXPECT_EQ(h.stages.cells[st::kIdNumber], 12);
  EXPECT_EQ(h.birthDate, dayNumber(1950, 2, 1));
  EXPECT_EQ(h.fileName, "IvanPetrov12.sts");
  EXPECT_EQ(h.sex, '1');
  EXPECT_EQ(h.loadTimeMs, 240000);
  // The five recovery minutes and the five more at 25 W to the end of the 15 minutes.
  EXPECT_EQ(h.recoveryTimeMs, 600000);
  EXPECT_EQ(h.totalTimeMs, 900000);
  EXPECT_EQ(h.maxSystolic, 150);
  EXPECT_EQ(h.maxLoad, 150);
  EXPECT_EQ(h.vo2, 3.2f);
  EXPECT_EQ(h.stages.at(st::kLoad, 4), 150);
  EXPECT_EQ(run.rows(), QStringList{"IvanPetrov12.sts"});
  EXPECT_EQ(StressTestForm->table()->row(0)->PatSex, "Male");
  EXPECT_TRUE(s.Panel1->isHidden());
}

TEST(StressRun, AFailedWriteIsToldAndTheSaveOfferedAgain) {
  StressRun run(zeph::online::kVeloTest);
  run.confirmPatient("Ivan Petrov", 12);
  run.form().SpeedButton16->click();
  run.seconds(10);
  QDir().mkpath(run.path("Blocked.sts"));  // a folder stands where the file would go
  run.window.dialogs.saveAnswers = {run.path("Blocked.sts"), run.path("Written.sts")};
  run.stress.SpeedButton1->click();
  EXPECT_EQ(run.window.dialogs.saveRequests.size(), 2u);
  ASSERT_FALSE(run.window.dialogs.messages.empty());
  EXPECT_TRUE(run.window.dialogs.messages[0].text.startsWith("The stress test cannot be written"));
  EXPECT_TRUE(run.saved("Written.sts"));
  EXPECT_EQ(run.rows(), QStringList{"Written.sts"});
}

// The program closed during a test whose file name nobody gives (the session ends, or the user
// cancels the save): the test that was not saved is in the note of the close, told at the next start.
TEST(StressRun, ATestNotSavedAtTheProgramsCloseIsInTheExitNote) {
  StressRun run(zeph::online::kVeloTest);
  run.window.language.set(1);
  run.confirmPatient("Ivan Petrov", 12);
  run.form().SpeedButton16->click();
  run.seconds(10);
  run.form().close();
  EXPECT_EQ(run.window.dialogs.saveRequests.size(), 1u) << "the file name was asked for";
  EXPECT_TRUE(run.rows().isEmpty());
  const QStringList note = zeph::shell::takeExitNote(run.window.folder.path());
  EXPECT_TRUE(note.contains("The stress test of Ivan Petrov was not saved.")) << note.join('\n').toStdString();
}

// The record is written without blanks: a file of that name, which the dialog did not ask about, is
// replaced only when the user says so.
TEST(StressRun, ANameWithoutItsBlanksAsksBeforeItReplacesAnotherRecord) {
  StressRun run(zeph::online::kVeloTest);
  run.window.folder.write("data/StressTest/IvanPetrov12.sts", "an earlier test");
  run.confirmPatient("Ivan Petrov", 12);
  run.form().SpeedButton16->click();
  run.seconds(10);
  run.window.dialogs.saveAnswers = {run.path("Ivan Petrov 12.sts"), run.path(QString(47, 'n') + ".sts")};
  run.window.dialogs.messageAnswers = {IDNO};
  ProgressForm->close();
  ASSERT_EQ(run.window.dialogs.messages.size(), 2u);
  EXPECT_TRUE(run.window.dialogs.messages[0].text.startsWith("The file already exists"));
  EXPECT_TRUE(run.window.dialogs.messages[1].text.startsWith("The file name must have at most 50 characters"));
  EXPECT_EQ(run.window.folder.read("data/StressTest/IvanPetrov12.sts"), "an earlier test");
  EXPECT_TRUE(run.rows().isEmpty());
}

// The clock, the trends and the pressure entry run before "Start record" as in a test: the end says
// that nothing was kept and why.
TEST(StressRun, WithoutRunRecordNothingIsSavedAndTheUserIsToldWhy) {
  const struct {
    int language;
    const char* text;
  } cases[] = {
      {0, "Записът на теста не е запазен: не е натиснат бутонът \"Стартиране на запис\"."},
      {1, "The test was not saved: \"Start record\" was not pressed."},
  };
  for (const auto& c : cases) {
    StressRun run(zeph::online::kVeloTest);
    run.window.language.set(c.language);
    run.seconds(20);
    run.stress.SpeedButton1->click();
    EXPECT_TRUE(run.window.dialogs.saveRequests.empty());
    EXPECT_FALSE(run.stress.Timer1->isActive());
    ASSERT_EQ(run.window.dialogs.messages.size(), 1u);
    EXPECT_EQ(run.window.dialogs.messages[0].text, QString::fromUtf8(c.text));
    EXPECT_TRUE(run.rows().isEmpty());
  }
}

// A woman's bicycle VO2 comes from the women's column of the load she worked: 150 W is 900 kpm/min.
TEST(StressRun, AWomansVeloEstimateIsReadAtTheLoadSheWorked) {
  StressRun run(zeph::online::kVeloTest);
  TStressPanels& s = run.stress;
  run.seconds(60);
  run.confirmPatient("Maria", 7, 60, QDate(1980, 3, 3), false);
  run.form().SpeedButton16->click();  // 50 W
  run.seconds(120);
  ASSERT_EQ(s.PLebel->text(), "150 W");
  s.BitBtn3->click();
  run.live.heartRate = 150;
  run.seconds(61);
  EXPECT_EQ(s.Label25->text(), "3.5");
  EXPECT_EQ(s.State.record.header.vo2, 3.5f);
}

// A bicycle VO2 table that cannot be read is told at the test's start, and no estimate appears.
TEST(StressRun, AnUnreadableVo2TableIsToldAndGivesNoEstimate) {
  const struct {
    const char* table;  // in the program folder; empty: the program's own
    bool readable;
  } cases[] = {{"", true}, {"broken-table.txt", false}, {"missing.txt", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    StressRun run(zeph::online::kVeloTest);
    run.window.folder.write("broken-table.txt", "[men] 300 600 900 1200 1500\n120 2.2 3.5\n");
    if (*c.table) run.stress.Vo2TableFile = run.window.folder.file(c.table);
    run.window.language.set(1);
    run.window.dialogs.messages.clear();
    run.stress.TestReset();
    run.stress.StartStageClock();
    EXPECT_EQ(run.window.dialogs.messages.size(), c.readable ? 0u : 1u);
    if (!c.readable && !run.window.dialogs.messages.empty()) {
      EXPECT_EQ(run.window.dialogs.messages[0].text,
                "The bicycle VO2 table cannot be read: this test's VO2 will not be estimated.");
    }
    run.confirmPatient("Ivan Petrov", 12);
    run.live.heartRate = 130;
    run.form().SpeedButton16->click();  // 50 W: a man at 130 bpm reads 1.9 l/min
    run.seconds(90);
    EXPECT_EQ(run.stress.Label25->text(), c.readable ? "1.9" : "-");  // no estimate, no value
  }
}

// The bicycle estimate needs 60 steady seconds at one load: seconds of 150 bpm at 50 W do not carry
// over into the 150 W stage, whose own 60 seconds give the estimate of its column.
TEST(StressRun, AChangeOfLoadRestartsTheVo2Run) {
  StressRun run(zeph::online::kVeloTest);
  TStressPanels& s = run.stress;
  run.confirmPatient("Ivan Petrov", 12);
  run.live.heartRate = 110;
  run.form().SpeedButton16->click();  // 50 W
  run.seconds(80);
  run.live.heartRate = 150;
  run.seconds(40);
  ASSERT_EQ(s.PLebel->text(), "150 W");
  s.BitBtn3->click();
  run.seconds(60);
  EXPECT_EQ(s.Label25->text(), "-") << "40 seconds at 50 W and 59 at 150 W are no run";
  EXPECT_EQ(s.Label24->text(), "59");
  run.seconds(1);
  EXPECT_EQ(s.Label25->text(), "3.2");  // men, 150 bpm, 150 W (900 kpm/min)
}

TEST(StressRun, AStepTestsEstimateHidesTheMonitorAndTheClockRunsToTheEnd) {
  StressRun run(zeph::online::kStepTest);
  TStressPanels& s = run.stress;
  EXPECT_EQ(ProgressForm->windowTitle(), QString::fromUtf8("Степ тест по ASTRAND"));
  EXPECT_TRUE(s.ComboBox2->isHidden());
  EXPECT_TRUE(s.BitBtn5->isHidden());
  EXPECT_EQ(s.Label27->font().pointSize(), 36);
  EXPECT_TRUE(s.Timer2->isActive());
  s.ComboBox3->setCurrentText("5");
  emit s.ComboBox3->activated(s.ComboBox3->currentIndex());
  run.confirmPatient("Maria", 7, 70, QDate(1986, 3, 3));
  run.live.heartRate = 150;
  run.seconds(10);
  run.form().SpeedButton16->click();
  run.seconds(60);
  EXPECT_TRUE(ProgressForm->isVisible()) << "the ten seconds before \"Run record\" are no part of the run";
  run.seconds(1);
  EXPECT_FALSE(ProgressForm->isVisible());
  EXPECT_FALSE(s.Timer2->isActive());
  EXPECT_EQ(s.Label25->text(), "2.7");  // 3.2 l/min for 70 kg at 150 bpm, times 0.83 at 40 years
  EXPECT_TRUE(s.Timer1->isActive());
  run.window.dialogs.saveAnswers = {run.path("Maria7.sts")};
  run.seconds(300);
  const std::optional<StressRecord> record = run.saved("Maria7.sts");
  ASSERT_TRUE(record);
  for (int row = 2; row <= 3; ++row) {
    EXPECT_GT(record->header.stages.at(st::kDuration, row), 0) << row;
    EXPECT_EQ(record->header.stages.at(st::kLoad, row), 0) << row;
  }
}

// The next run's panels show nothing of the previous test: not its last load proposal, nor the last
// pressure, nor the pressure chosen, nor the maximal heart rate of the previous age.
TEST(StressRun, TheNextRunShowsNothingOfThePreviousPatient) {
  StressRun run(zeph::online::kVeloTest);
  TStressPanels& s = run.stress;
  run.confirmPatient("Ivan Petrov", 12);
  run.form().SpeedButton16->click();
  s.ComboBox4->setCurrentText("170");
  s.ComboBox5->setCurrentText("95");
  s.BitBtn5->click();
  ASSERT_EQ(s.Label26->text(), "170/95");
  ASSERT_FALSE(s.Label32->text().isEmpty());
  s.ComboBox2->setCurrentText("25-Rec");  // the recovery's proposal
  s.SpeedButton1->click();  // the test ends (its record is not asked for here)
  s.TestReset();
  for (QLabel* label : {s.Label26, s.Label32}) EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
  for (QComboBox* box : {s.ComboBox4, s.ComboBox5}) EXPECT_TRUE(box->currentText().isEmpty()) << box->objectName().toStdString();
  EXPECT_EQ(s.ComboBox2->currentText(), "50");
}

TEST(StressRun, TheHeartRateStandsStillWhileAPressureIsChosen) {
  StressRun run(zeph::online::kVeloTest);
  run.form().HrUpdateEnabled = 1;
  QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
  QCoreApplication::sendEvent(run.stress.ComboBox5->lineEdit(), &in);
  EXPECT_EQ(run.form().HrUpdateEnabled, 0);
  QCoreApplication::sendEvent(run.stress.ComboBox5->lineEdit(), &out);
  EXPECT_EQ(run.form().HrUpdateEnabled, 1);
}

TEST(StressRun, TheStageSettingsAreKeptInTheProgramFolder) {
  StressRun run(zeph::online::kVeloTest);
  TStressPanels& s = run.stress;
  s.ComboBox1->setCurrentText("3");
  emit s.ComboBox1->activated(s.ComboBox1->currentIndex());
  s.StageBoxes[1]->click();  // 100 W on
  s.StageBoxes[5]->click();  // recovery cannot be switched off
  EXPECT_TRUE(s.StageBoxes[5]->isChecked());
  const StageConfig stored = loadStageConfig(run.window.folder.path());
  EXPECT_EQ(stored.stageMinutes, 3);
  EXPECT_EQ(stored.stageFlags, (std::array<std::int32_t, 6>{1, 1, 1, 0, 0, 1}));
}

// A folder in the place of "INI_PRG.ini": the settings cannot be written, and the notice window says
// where (a box would stop the running test).
TEST(StressRun, StageSettingsThatCannotBeSavedAreTold) {
  StressRun run(zeph::online::kVeloTest);
  const QString file = run.window.folder.file("INI_PRG.ini");
  ASSERT_TRUE(QDir().mkpath(file));
  struct Case {
    int language;
    int box;
    const char* told;
  };
  const Case cases[] = {{1, 1, "The stage settings cannot be written to "},
                        {0, 3, "Настройките на етапите не могат да бъдат записани в "}};
  for (const Case& c : cases) {
    run.window.language.set(c.language);
    MessageForm->hide();
    run.stress.StageBoxes[static_cast<std::size_t>(c.box)]->click();
    ASSERT_TRUE(MessageForm->isVisible()) << c.language;
    EXPECT_TRUE(MessageForm->Text().startsWith(QString::fromUtf8(c.told) + file + "\n"))
        << MessageForm->Text().toStdString();
  }
  EXPECT_TRUE(run.window.dialogs.messages.empty());
}

// A bicycle test pressed through from the monitor to the browser's printed summary: "Run record"
// before the first averaged complex, one-minute stages, the test ended by its clock in the third
// recovery minute. The summary's rows, times and maxima agree with each other.
TEST(StressRun, ThePrintedSummaryAgreesWithItself) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is set up here: it prints at once";
  StressRun run(zeph::online::kVeloTest);
  TStressPanels& s = run.stress;
  run.window.language.set(1);
  for (auto [box, minutes] : {std::pair{s.ComboBox3, "6"}, std::pair{s.ComboBox1, "1"}}) {
    box->setCurrentText(minutes);
    emit box->activated(box->currentIndex());
  }
  s.StageBoxes[1]->click();  // 100 W on: 50, 100 and 150 W
  run.live = {150, -0.4f, 0.2f, 0.5f, 0.7f, false};
  run.seconds(20);
  run.confirmPatient("Ivan Petrov", 12);
  run.form().SpeedButton16->click();  // no averaged complex yet: the sit row stays open
  run.seconds(10);
  run.live.complexMeasured = true;
  run.seconds(50);
  s.BitBtn3->click();  // 100 W
  run.seconds(20);
  run.live.stLevel1 = -1.2f;  // second 100: the lowest ST
  run.seconds(1);
  run.live.stLevel1 = -0.4f;
  run.seconds(39);
  s.BitBtn3->click();  // 150 W
  s.ComboBox4->setCurrentText("160");
  s.ComboBox5->setCurrentText("90");
  s.BitBtn5->click();
  run.window.dialogs.saveAnswers = {run.path("Ivan Petrov 12.sts")};
  run.seconds(400);
  ASSERT_FALSE(s.Timer1->isActive());
  ASSERT_TRUE(run.saved("IvanPetrov12.sts"));

  run.form().MenuItem("StressTest1")->trigger();
  QTableView* grid = StressTestForm->DBGrid1;
  ASSERT_EQ(grid->model()->rowCount(), 1);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
  EXPECT_EQ(StressTestForm->label("Label33")->text(), "1:40");
  EXPECT_EQ(StressTestForm->label("Label28")->text(), "2:40");
  run.window.dialogs.printerAnswers = {true};
  run.window.dialogs.printToFile = run.window.folder.file("summary.pdf");
  StressTestForm->ToolButton1->click();
  const QString page = zeph::test::PdfPageText(run.window.folder.file("summary.pdf"), 1);
  for (const char* line : {
           "STmax \\[mm\\]:\\s+-1\\.2\\s+1:40\\n",  // the second of the lowest ST, from second 0
           "HR\\s+\\[bmp\\]:\\s+150\\s+0:00\\n",
           "Work time:\\s+3:00\\s", "Rec. time:\\s+2:40\\s", "Test time:\\s+6:00\\s",
           "\\nSit(\\s+-){6}\\n",                                          // never closed: nothing measured
           "\\nStart test\\s+0:20\\s+0\\s+150\\s+-\\s+-\\s+-\\n",       // closed before the first complex
           "\\nLoad1\\s+1:00\\s+50\\s+150\\s+-\\s+-0\\.4\\s+0\\.2\\n",
           "\\nST-Max\\s+1:40\\s+100\\s+150\\s+-\\s+-1\\.2\\s+0\\.2\\n",  // that second's values
           "\\nLoad2\\s+2:00\\s+100\\s+150\\s+-\\s+-0\\.4\\s+0\\.2\\n",
           "\\nLoad3\\s+3:00\\s+150\\s+150\\s+160/90\\s+-0\\.4\\s+0\\.2\\n",
           "\\nRecovery\\s+2:40\\s+25\\s", "\\nEnd test\\s+2:40\\s+25\\s+150\\s",  // the open row counted once
       }) {
    EXPECT_TRUE(page.contains(QRegularExpression(line))) << line << "\n" << page.toStdString();
  }
}
