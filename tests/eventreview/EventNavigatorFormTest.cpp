#include "EventReviewFixture.h"

#include "ecganalysis/SignalAnalyse.h"
#include "shell/ParamSet.h"
#include "support/SmallCardStudy.h"

#include <QFile>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeph::test {
namespace {

using namespace zeph::eventreview;

class EventNavigator : public EventReviewFixture {};
class EventNavigatorBulgarian : public EventReviewFixture {
 protected:
  EventNavigatorBulgarian() : EventReviewFixture(0) {}
};

// Without the second ECG channel the analysis window stays closed (its layout would show the GR1 and
// GR2 buttons again).
TEST_F(EventNavigator, ArrowPutsTheToolBarIntoNavigatorMode) {
  QFile::remove(watchFile("ECG21.dat"));
  const QRect speedText = f().Edit1->geometry();
  arrow();
  EXPECT_FALSE(SigAnalyse->isVisible());
  EXPECT_TRUE(f().ComboBox1->isVisible());
  EXPECT_EQ(f().ComboBox1->geometry(), speedText);
  EXPECT_EQ(f().ComboBox1->currentText(), "Events");
  EXPECT_GE(f().ComboBox1->findText("VES-tachicardia"), 0);
  EXPECT_GE(f().ComboBox1->findText("Print"), 0);
  for (QWidget* hidden : std::initializer_list<QWidget*>{f().Edit1, f().BitBtn1, f().BitBtn2, f().SpeedButton9})
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  EXPECT_TRUE(f().SpeedButton26->isVisible());
  EXPECT_FALSE(f().SpeedButton26->isEnabled());
  EXPECT_EQ(f().EventPosition, 0);
  EXPECT_EQ(f().MarkedEventCount, 0);
  EXPECT_EQ(f().SimilarityFactor, 95);
  // "Extract Data File" with its dialog cancelled leaves navigator mode; a study extracted ends it.
  QTest::mouseClick(f().BitBtn5, Qt::LeftButton);
  EXPECT_TRUE(f().ComboBox1->isVisible());
  EXPECT_FALSE(f().Edit1->isVisible());
  folder.write("data/study.dat", QByteArray(150, '\0') + zeph::test::smallCardImage());
  dialogs.openAnswers = {folder.file("data/study.dat")};
  QTest::mouseClick(f().BitBtn5, Qt::LeftButton);
  EXPECT_FALSE(f().ComboBox1->isVisible());
  EXPECT_TRUE(f().Edit1->isVisible());
  for (QWidget* back : std::initializer_list<QWidget*>{f().BitBtn1, f().BitBtn2, f().SpeedButton9})
    EXPECT_TRUE(back->isVisible()) << back->objectName().toStdString();
  EXPECT_FALSE(f().SpeedButton26->isVisible());
  EXPECT_EQ(f().AnalysisEnabled, 1);
}

TEST_F(EventNavigatorBulgarian, ExpressAnalyseMenuItemIsTheSameEntry) {
  f().MenuItem("Expressanlyse1")->trigger();
  EXPECT_TRUE(SigAnalyse->isVisible());
  EXPECT_TRUE(f().ComboBox1->isVisible());
  EXPECT_EQ(f().ComboBox1->currentText(), QString::fromUtf8("Събития"));
  EXPECT_GE(f().ComboBox1->findText(QString::fromUtf8("Пауза")), 0);
  EXPECT_EQ(f().ComboBox1->findText("Pause"), -1);
}

// The navigator needs GR1's event map: the entry makes it when the map does not cover GR1's record.
// The peaks live in the map: GR1 keeps the samples of the channel file, which stays as it was.
TEST_F(EventNavigator, EntryMakesGr1sEventMapAndLeavesTheSamplesAlone) {
  const QByteArray onDisk = folder.read("data/watch/ECG11.dat");
  arrow();
  ASSERT_EQ(f().EventMarks.size(), std::size_t(f().GrBufferSize[1]));
  const std::vector<std::int64_t> beats = marksOf(kNn);
  EXPECT_GE(beats.size(), 300u);
  const auto& shown = f().GrSamples[1];
  ASSERT_GE(shown.size(), std::size_t(onDisk.size()));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(shown.data()), onDisk.size()), onDisk);
  EXPECT_EQ(folder.read("data/watch/ECG11.dat"), onDisk);
  EXPECT_EQ(f().Delineation.BeatCount, 305);
  // A second entry keeps the map the user may have edited.
  f().EventMarks[beats[3]] = kVes;
  arrow();
  EXPECT_EQ(f().EventMarks[beats[3]], kVes);
}

TEST_F(EventNavigator, PauseLimitThatIsNoNumberStopsTheEntry) {
  PSetForm->Edit3->setText("1,5");
  arrow();
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors[0], "'1,5' is not a valid floating point value");
  EXPECT_FALSE(f().ComboBox1->isVisible());
  EXPECT_TRUE(f().EventMarks.empty());
}

TEST_F(EventNavigator, ClassBoxDrawsTheStripWithItsCountAndTheReportsCount) {
  arrow();
  const std::vector<std::int64_t> beats = marksOf(kNn);
  for (int k : {5, 40, 200}) f().EventMarks[beats[k]] = kPm;
  f().EventMarks[beats[0]] = kPm;                      // in the first 300 samples: not counted
  f().EventMarks[beats[beats.size() - 3]] = kPm;      // in the last 10000 samples: not counted
  chooseClass("PM");
  EXPECT_TRUE(gr1().Panel1->isVisible());
  EXPECT_EQ(gr1().Panel2->text(), "3");
  EXPECT_EQ(f().ReportStats.PmCount, 5) << "the report counts the whole record";
  EXPECT_EQ(f().Panel1->text(), "Found  0  patterns");
  const auto& strip = gr1().PaintBox2->Canvas;
  const double scale = f().StripScale;
  EXPECT_EQ(strip.Pixel(int(beats[40] / scale), 12), QColor(0, 0x80, 0));
  EXPECT_EQ(strip.Pixel(int(beats[0] / scale), 12), QColor(Qt::white));
}

TEST_F(EventNavigator, ExtremeScrollsGr1AndHidesTheStrip) {
  arrow();
  const std::vector<std::int64_t> beats = marksOf(kNn);
  f().EventMarks[beats[100]] = kMinHr | kPrintMark;
  chooseClass("Min HR");
  EXPECT_EQ(gr1().ScrollBar1->value(), beats[100] - 300);
  EXPECT_FALSE(gr1().Panel2->isVisible());
  EXPECT_TRUE(gr1().Panel1->isVisible());  // every extreme but "Max HR" shows the strip again
  chooseClass("Max HR");
  EXPECT_FALSE(gr1().Panel1->isVisible());
}

// Holding "Increase of speed" steps to the next event one second after the press (the timer's first
// tick does nothing) and then at every tick; a release stops it.
TEST_F(EventNavigator, HeldButtonsStepThroughTheEventsOfTheClass) {
  arrow();
  const std::vector<std::int64_t> beats = marksOf(kNn);
  for (int k : {20, 60, 61}) f().EventMarks[beats[k]] = kSves;
  chooseClass("SVES");
  QTest::mousePress(f().SpeedButton3, Qt::LeftButton);
  f().Timer2Timer();
  EXPECT_EQ(gr1().ScrollBar1->value(), 0);
  f().Timer2Timer();
  EXPECT_EQ(gr1().ScrollBar1->value(), beats[20] - 300);
  EXPECT_EQ(f().EventPosition, beats[20]);
  f().Timer2Timer();
  EXPECT_EQ(f().EventPosition, beats[60]);
  f().Timer2Timer();
  EXPECT_EQ(f().EventPosition, beats[61]);
  f().Timer2Timer();  // no further SVES: the windows stay
  EXPECT_EQ(gr1().ScrollBar1->value(), beats[61] - 300);
  QTest::mouseRelease(f().SpeedButton3, Qt::LeftButton);
  EXPECT_FALSE(f().Timer2->isActive());

  QTest::mousePress(f().SpeedButton2, Qt::LeftButton);
  f().Timer2Timer();
  f().Timer2Timer();
  EXPECT_EQ(f().EventPosition, beats[61]);
  f().Timer2Timer();
  EXPECT_EQ(f().EventPosition, beats[60]);
  EXPECT_EQ(f().EventSearchStart[1], beats[60]);
  QTest::mouseRelease(f().SpeedButton2, Qt::LeftButton);
}

// The time the repeat timer has waited is the sum of the intervals it ran: holding a navigator button
// steps first one second after the press and then every 150 ms.
TEST_F(EventNavigator, AHeldButtonStepsFirstOneSecondAfterThePress) {
  arrow();
  const std::vector<std::int64_t> beats = marksOf(kNn);
  for (int k : {20, 40}) f().EventMarks[beats[k]] = kSves;
  chooseClass("SVES");
  QTest::mousePress(f().SpeedButton3, Qt::LeftButton);
  int waited = 0;
  while (f().EventPosition == 0 && waited < 10000) {
    waited += f().Timer2->interval();
    f().Timer2Timer();
  }
  EXPECT_EQ(f().EventPosition, beats[20]);
  EXPECT_EQ(waited, 1000);
  EXPECT_EQ(f().Timer2->interval(), 150);
  f().Timer2Timer();
  EXPECT_EQ(f().EventPosition, beats[40]);
  QTest::mouseRelease(f().SpeedButton3, Qt::LeftButton);
  EXPECT_FALSE(f().Timer2->isActive());
  EXPECT_EQ(f().Timer2->interval(), 500) << "the next press waits as long again";
}

// A button let go before one second has passed performs no step, also when the timer's tick was
// already on its way.
TEST_F(EventNavigator, AButtonLetGoBeforeOneSecondPerformsNoStep) {
  arrow();
  f().EventMarks[marksOf(kNn)[20]] = kSves;
  chooseClass("SVES");
  QTest::mousePress(f().SpeedButton3, Qt::LeftButton);
  for (int waited = f().Timer2->interval(); waited < 1000; waited += f().Timer2->interval()) f().Timer2Timer();
  QTest::mouseRelease(f().SpeedButton3, Qt::LeftButton);
  f().Timer2Timer();
  EXPECT_EQ(f().EventPosition, 0);
  EXPECT_EQ(gr1().ScrollBar1->value(), 0);
}

TEST_F(EventNavigator, PlaybackTrackBarMovesTheCurrentEvent) {
  f().TrackBar1->setValue(5000);
  EXPECT_EQ(f().EventPosition, 4700);
}

TEST_F(EventNavigator, PrintMarksShowTheirTextWhileBrowsed) {
  arrow();
  const std::vector<std::int64_t> beats = marksOf(kNn);
  f().EventMarks[beats[30]] = kVes | kPrintMark;
  f().EventMarks[beats[31]] = kPrintMark | 9;
  chooseClass("Print");
  f().FindEvent(1);
  EXPECT_EQ(f().Panel1->text(), "VES");
  f().Panel1->setText("kept");
  f().FindEvent(1);
  EXPECT_EQ(f().EventPosition, beats[31]);
  EXPECT_EQ(f().Panel1->text(), "kept");
}

}  // namespace
}  // namespace zeph::test
