// What a stress test measures of the simulated recorder's ECG, as the complex box, the stage rows, the
// saved record, the browser and the printed summary show it: ST levels in millimetres of ECG paper on
// every screen, and a heart rate that no pause of the live stream changes.
#include "support/core/PdfFiles.h"
#include "MonitorFixture.h"

#include "online/StressPanels.h"
#include "online/StressTest.h"
#include "online/stress/StressRecordFile.h"
#include "online/stress/StressTexts.h"
#include "shell/ScreenMetrics.h"
#include "viewer/core/EcgGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zeph::online;
using zeph::test::MonitorFixture;
namespace sim = zeph::recorder::sim;
namespace st = zeph::online::stage_table;

namespace {

// ECG1 and ECG2 at 150 bpm (51 samples an interval) with `stUnits` of ST in ECG1, a normal PR interval,
// streamed at ten times the real rate: the monitor counts its time in samples.
sim::SimConfig exerciseEcg(int stUnits, std::uint8_t pressurePeriod = 0) {
  sim::SimConfig config = zeph::test::ecgRecorder(0, pressurePeriod);
  sim::SyntheticBeatShape shape;
  shape.stLevel = stUnits;
  config.records.front().data = sim::syntheticEcgPair(sim::syntheticRrSamples(150), 100, 64, shape);
  config.framesPerSecond = 1280;
  return config;
}

// The heart rate of that ECG is 150.6 bpm (51 samples of 7.8125 ms): the monitor reads 150 or 151.
bool isStreamedRate(int rate) { return rate == 150 || rate == 151; }

// An ST level of the recorder's sample units in millimetres of paper: 53.5 units a mV, 10 mm a mV.
double paperMm(int units) { return units * 10 / 53.5; }

// A bicycle (or step) test on the simulated recorder, driven through the channel dialog, the patient
// page and the tool bar; the test clock ticks once for every second of ECG that reached the monitor.
struct SimulatedStressTest {
  explicit SimulatedStressTest(sim::SimConfig config, int dpi, int testBox = kVeloTest) : x(std::move(config)), testBox(testBox) {
    zeph::shell::setScreenMetrics(zeph::shell::ScreenMetrics{800, dpi});
    x.window.language.set(1);
    QLocale::setDefault(QLocale::c());
  }
  ~SimulatedStressTest() { QLocale::setDefault(QLocale::system()); }

  TForm1& f() const { return x.form(); }
  TStressPanels& stress() const { return *ProgressForm->Stress; }

  // "&Control" with ECG1, ECG2, heart rate, ST and the stress test (and `boxes`), OK, the patient page
  // confirmed with the sex chosen (the stream pauses for the patient block), the averaged complex measured.
  bool start(std::initializer_list<int> boxes = {}) {
    x.openControl();
    if (!x.received("q")) return false;
    for (int box : {kEcg1, kEcg2, kHeartRate}) x.tick(box);
    for (int box : boxes) x.tick(box);
    ControlForm->SpeedButton1->click();  // "VO2"
    x.tick(kStElevation);
    x.tick(testBox);
    x.ok();
    ProgressForm->Edit1->setText("Ivan Petrov");
    ProgressForm->Edit2->setText("05/11/65");
    ProgressForm->Edit3->setText("82");
    ProgressForm->Edit4->setText("178");
    ProgressForm->Edit5->setText("12");
    ProgressForm->RadioButton1->click();  // "Male": a stress run's page starts with no sex chosen
    ProgressForm->BitBtn1->click();
    return x.pumpUntil([&] { return f().ComplexMeasured == 1; });
  }
  // `n` seconds of the test, each after another second of ECG (128 frames) reached the monitor.
  bool live(int n) {
    for (int i = 0; i < n; ++i) {
      stress().Timer1->stop();
      const std::int64_t next = f().FrameCount + 128;
      if (!x.pumpUntil([&] { return f().FrameCount >= next; })) return false;
      x.window.clock.advance(1000);
      stress().Timer1Timer();
    }
    return true;
  }
  // "Stop": the test ends and its record is saved under the name proposed.
  std::optional<StressRecord> stopAndSave() {
    x.window.dialogs.saveAnswers = {x.window.folder.file("data/StressTest/Ivan Petrov 12.sts")};
    stress().SpeedButton1->click();
    StressRecord saved;
    if (decodeStressRecord(x.window.folder.read("data/StressTest/IvanPetrov12.sts"), saved) != StressRecordProblem::None)
      return std::nullopt;
    return saved;
  }
  // The saved test chosen in the browser ("Review" → "VO2 Test").
  void browse() {
    f().MenuItem("StressTest1")->trigger();
    QTableView* grid = StressTestForm->DBGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
  }
  // The browser's summary printed to a PDF: the text of its page; empty when a printer is set up here.
  QString printedSummary() {
    if (!QPrinterInfo::defaultPrinter().isNull()) return {};
    x.window.dialogs.printerAnswers = {true};
    x.window.dialogs.printToFile = x.window.folder.file("summary.pdf");
    StressTestForm->ToolButton1->click();
    return zeph::test::PdfPageText(x.window.folder.file("summary.pdf"), 1);
  }

  MonitorFixture x;
  int testBox;
};

}  // namespace

// The ST level is millimetres of ECG paper at 10 mm per mV, from the recorder's 53.5 units per mV,
// whatever the screen; the complex box shows it rounded to one decimal.
TEST(StressMeasures, TheComplexBoxReadsTheStInMillimetresOfPaperOnEveryScreen) {
  for (const auto& [units, shown] : {std::pair{-8, "-1.5"}, std::pair{4, "0.7"}}) {
    std::vector<float> levels;
    for (int dpi : {96, 144}) {
      SCOPED_TRACE(testing::Message() << units << " units at " << dpi << " dpi");
      MonitorFixture x(exerciseEcg(units));
      zeph::shell::setScreenMetrics(zeph::shell::ScreenMetrics{800, dpi});
      TForm1& f = x.form();
      x.openControl();
      ASSERT_TRUE(x.received("q"));
      for (int box : {kEcg1, kEcg2, kHeartRate}) x.tick(box);
      ControlForm->SpeedButton1->click();  // "VO2" lets "ST Elevation" be ticked
      x.tick(kStElevation);
      x.ok();
      ASSERT_TRUE(x.pumpUntil([&] { return f.ComplexMeasured == 1; }));
      EXPECT_NEAR(f.ComplexMeasures1.stLevelMm, paperMm(units), 0.01);
      EXPECT_EQ(zeph::viewer::OneDecimalNumber(f.ComplexMeasures1.stLevelMm), shown) << "the complex box's STL";
      levels.push_back(f.ComplexMeasures1.stLevelMm);
    }
    EXPECT_EQ(levels[0], levels[1]);
  }
}

// At 144 dpi an ST depression of 8 units (1.5 mm) is 1.5 mm in the stage rows, the record, the browser
// and the printed summary.
TEST(StressMeasures, AVeloTestKeepsItsStInMillimetresOfPaperFromTheRowsToThePrintout) {
  SimulatedStressTest run(exerciseEcg(-8), 144);
  ASSERT_TRUE(run.start());
  run.stress().ComboBox1->setCurrentText("1");  // one-minute stages
  emit run.stress().ComboBox1->activated(run.stress().ComboBox1->currentIndex());
  ASSERT_TRUE(run.live(5));
  run.f().SpeedButton16->click();  // "Run record"
  ASSERT_TRUE(run.live(70));
  const std::optional<StressRecord> saved = run.stopAndSave();
  ASSERT_TRUE(saved);
  const StressRecordHeader& h = saved->header;
  EXPECT_NEAR(h.minStLevel1, paperMm(-8), 0.01);
  for (int row : {1, 2}) EXPECT_NEAR(h.stages.stLevel(st::kStLevel1, row), paperMm(-8), 0.01) << row;
  run.browse();
  EXPECT_EQ(StressTestForm->label("Label23")->text(), "-1.5");
  const QString page = run.printedSummary();
  if (page.isEmpty()) GTEST_SKIP() << "a printer is set up here";
  EXPECT_TRUE(page.contains(QRegularExpression("STmax \\[mm\\]:\\s+-1\\.5"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QRegularExpression("Load1\\s+\\S+\\s+50\\s+\\d+\\s+\\S+\\s+-1\\.5"))) << page.toStdString();
}

// The patient page's OK, "Run record" and each pressure request pause the live stream, which then
// starts again from another point of the ECG: no interval is counted across the gap, so the heart
// rate stays the one measured and the maximal heart rate is the highest rate the ECG had, in the
// bicycle and the step test alike.
TEST(StressMeasures, PausesOfTheLiveStreamLeaveTheHeartRateAsMeasured) {
  for (int testBox : {kVeloTest, kStepTest}) {
    SCOPED_TRACE(testBox == kVeloTest ? "bicycle test" : "step test");
    SimulatedStressTest run(exerciseEcg(-8, 15), 96, testBox);
    ASSERT_TRUE(run.start({kBloodPressure}));
    ASSERT_TRUE(run.live(10));
    run.f().SpeedButton16->click();  // "Run record"
    ASSERT_TRUE(run.live(10));
    for (int pressure = 0; pressure < 3; ++pressure) {
      run.x.sim.clearReceived();
      run.f().SpeedButton10->click();
      ASSERT_TRUE(run.x.received("T0k0e")) << run.x.commands();
      ASSERT_TRUE(run.live(10));
    }
    const std::optional<StressRecord> saved = run.stopAndSave();
    ASSERT_TRUE(saved);
    const StressRecordHeader& h = saved->header;
    EXPECT_PRED1(isStreamedRate, h.maxHeartRate);
    for (int second = 0; second < kTrendSeconds; ++second) {
      const int rate = saved->trends.HrTrend[static_cast<std::size_t>(second)];
      if (rate != 0) {
        EXPECT_PRED1(isStreamedRate, rate) << "second " << second;
      }
    }
    for (int row : {1, 2}) EXPECT_PRED1(isStreamedRate, h.stages.at(st::kHeartRate, row)) << row;
    run.browse();
    EXPECT_EQ(StressTestForm->label("Label21")->text(), QString::number(h.maxHeartRate));
  }
}
