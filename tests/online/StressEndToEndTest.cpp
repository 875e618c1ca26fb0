// A velo test from the channel dialog to the printed summary, with the recorder simulated in process.
#include "support/core/PdfFiles.h"
#include "MonitorFixture.h"

#include "online/StressPanels.h"
#include "online/StressTest.h"
#include "online/stress/StressRecordFile.h"
#include "online/stress/StressTexts.h"
#include "online/stress/Vo2Estimate.h"
#include "recorder/sim/SyntheticEcg.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zeph::online;
using zeph::test::MonitorFixture;

namespace {

// An ECG recorder streaming a synthetic ECG at 150 bpm with 6 units of ST depression and a normal PR
// interval: the onset of P lies before the 20 samples the monitor keeps in front of R at this rate.
zeph::recorder::sim::SimConfig exerciseEcg() {
  zeph::recorder::sim::SimConfig config = zeph::test::ecgRecorder(0, 0);
  zeph::recorder::sim::SyntheticBeatShape shape;
  shape.stLevel = -6;
  config.records.front().data =
      zeph::recorder::sim::syntheticEcgPair(zeph::recorder::sim::syntheticRrSamples(150), 100, 64, shape);
  // Ten times the real rate: the monitor counts its time in samples.
  config.framesPerSecond = 1280;
  return config;
}

}  // namespace

TEST(StressEndToEnd, AVeloRunIsSavedBrowsedAndPrinted) {
  MonitorFixture x(exerciseEcg());
  TForm1& f = x.form();
  x.window.language.set(1);
  QLocale::setDefault(QLocale::c());
  TStressPanels& stress = *ProgressForm->Stress;

  x.openControl();
  ASSERT_TRUE(x.received("q"));
  for (int box : {kEcg1, kEcg2, kHeartRate}) x.tick(box);
  ControlForm->SpeedButton1->click();  // "VO2"
  x.tick(kStElevation);
  x.tick(kVeloTest);
  x.ok();
  ASSERT_TRUE(stress.running());
  EXPECT_FALSE(stress.Panel1->isHidden());
  EXPECT_GE(ProgressForm->PaintBox1->y(), stress.Panel1->height()) << "the bands lie below the stress panels";
  ProgressForm->Edit1->setText("Ivan Petrov");
  ProgressForm->Edit2->setText("05/11/65");
  ProgressForm->Edit3->setText("82");
  ProgressForm->Edit4->setText("178");
  ProgressForm->Edit5->setText("12");
  ProgressForm->BitBtn1->click();
  ASSERT_TRUE(f.SpeedButton16->isEnabled());
  // 40 seconds of frames: the heart rate and the averaged complex are measured.
  ASSERT_TRUE(x.pumpUntil([&] { return f.FrameCount > 40 * 128 && f.ComplexMeasured == 1; }));
  EXPECT_NEAR(f.OnLineHeartRate, 150, 2);
  // Every frame sent reaches the bands: the monitor catches up with what the recorder sent so far.
  const auto sent = static_cast<std::int64_t>(x.sim.sentFrames().size());
  EXPECT_TRUE(x.pumpUntil([&] { return f.FrameCount >= sent; })) << f.FrameCount << " of " << sent;
  EXPECT_EQ(stress.State.StageSlot, 1) << "the first complex closed the settling row";

  // The one-second clock is ticked here, second by second of the fake clock.
  auto seconds = [&](int n) {
    stress.Timer1->stop();
    for (int i = 0; i < n && stress.running(); ++i) {
      x.window.clock.advance(1000);
      stress.Timer1Timer();
    }
  };
  stress.ComboBox3->setCurrentText("5");
  emit stress.ComboBox3->activated(stress.ComboBox3->currentIndex());
  stress.ComboBox1->setCurrentText("1");
  emit stress.ComboBox1->activated(stress.ComboBox1->currentIndex());
  seconds(20);
  f.SpeedButton16->click();  // "Run record"
  EXPECT_EQ(stress.PLebel->text(), "50 W");
  seconds(60);
  EXPECT_EQ(stress.PLebel->text(), "150 W");
  stress.BitBtn3->click();
  stress.ComboBox4->setCurrentText("170");
  stress.ComboBox5->setCurrentText("95");
  stress.BitBtn5->click();
  seconds(61);
  // Men at 150 W (900 kpm/min), at the heart rate measured: "Run record" restarts the recorder's
  // stream, and the interval across that seam moves the mean of the next nine a little.
  const int heartRate = f.OnLineHeartRate;
  QFile tableFile(stress.Vo2TableFile);
  ASSERT_TRUE(tableFile.open(QIODevice::ReadOnly));
  const std::optional<float> vo2 =
      bicycleVo2(parseBicycleVo2Tables(QString::fromUtf8(tableFile.readAll()))->men, heartRate, 150);
  ASSERT_TRUE(vo2);
  EXPECT_EQ(stress.Label25->text(), oneDecimalText(*vo2));
  x.window.dialogs.saveAnswers = {x.window.folder.file("data/StressTest/Ivan Petrov 12.sts")};
  seconds(300);
  EXPECT_FALSE(stress.running());
  StressRecord saved;
  ASSERT_EQ(decodeStressRecord(x.window.folder.read("data/StressTest/IvanPetrov12.sts"), saved), StressRecordProblem::None);
  EXPECT_EQ(saved.header.vo2, *vo2);
  EXPECT_EQ(saved.header.maxSystolic, 170);
  constexpr double kDepressionMm = -6 / (96 / 25.4);
  EXPECT_NEAR(saved.header.minStLevel1, kDepressionMm, 0.3);
  for (int row : {1, 2, 4}) EXPECT_NEAR(saved.header.stages.stLevel(stage_table::kStLevel1, row), kDepressionMm, 0.3) << row;
  EXPECT_GT(saved.captureCount, 40 * 128);

  f.MenuItem("StressTest1")->trigger();
  ASSERT_TRUE(StressTestForm->isVisible());
  QTableView* grid = StressTestForm->DBGrid1;
  ASSERT_EQ(grid->model()->rowCount(), 1);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
  EXPECT_EQ(StressTestForm->label("Label5")->text(), "Ivan Petrov");
  EXPECT_EQ(StressTestForm->label("Label47")->text(), oneDecimalText(*vo2));
  EXPECT_EQ(StressTestForm->label("Label39")->text(), "170");

  if (!QPrinterInfo::defaultPrinter().isNull()) {
    QLocale::setDefault(QLocale::system());
    GTEST_SKIP() << "a printer is set up here";
  }
  x.window.dialogs.printerAnswers = {true};
  x.window.dialogs.printToFile = x.window.folder.file("summary.pdf");
  StressTestForm->ToolButton1->click();
  EXPECT_EQ(zeph::test::PdfPageCount(x.window.folder.file("summary.pdf")), 1);
  const QString page = zeph::test::PdfPageText(x.window.folder.file("summary.pdf"), 1);
  EXPECT_TRUE(page.contains(QRegularExpression("STmax \\[mm\\]:\\s+-1\\.6"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QRegularExpression("Load3\\s+\\S+\\s+150\\s+\\d+\\s+170/95\\s+-1\\.6"))) << page.toStdString();
  QLocale::setDefault(QLocale::system());
}
