#include "EventReviewFixture.h"

#include "recorder/TestForm.h"

#include "shell/MessageBox.h"
#include "viewer/gr2_pvn.h"

#include <QLabel>

namespace zeph::test {
namespace {

using namespace zeph::eventreview;

class BeatEditing : public EventReviewFixture {
 protected:
  void SetUp() override {
    EventReviewFixture::SetUp();
    arrow();
    beats = marksOf(kNn);
  }
  void pick(std::int64_t sample) { QTest::mouseClick(gr1().PaintBox1, Qt::LeftButton, {}, QPoint(xOfSample(sample), 40)); }
  QString caption(const char* item) const { return gr1().PopupMenu1->findChild<QAction*>(item)->text(); }
  bool enabled(const char* item) const { return gr1().PopupMenu1->findChild<QAction*>(item)->isEnabled(); }
  // GR2 closed, a beat picked and "All NN between limits" -> VES chosen by a right click in GR1's
  // upper half (which compares GR2's channel): the notice shown, empty when none.
  QString similarBeatsInTheUpperHalfWithoutGr2() {
    Form3->findChild<QToolButton*>("CloseButton")->click();
    EXPECT_TRUE(f().GrSamples[2].empty());
    pick(beats[40]);
    QTest::mousePress(gr1().PaintBox1, Qt::RightButton, {}, QPoint(xOfSample(beats[40]), 20));
    popupChoose("VES4");
    return MessageForm->isVisible() ? MessageForm->Text() : QString();
  }
  std::vector<std::int64_t> beats;
};

class BeatEditingBulgarian : public BeatEditing {
 protected:
  BeatEditingBulgarian() { language_.set(0); }
};

TEST_F(BeatEditing, PickedBeatsTakeTheClassChosenInThePopup) {
  f().AnalysisEnabled = 1;  // as every extraction leaves it
  pick(beats[3]);
  pick(beats[5]);
  ASSERT_EQ(f().SelectedBeatCount, 2);
  gr1().PopupMenu1->popup(QPoint(0, 0));
  EXPECT_EQ(caption("VES1"), "from NN to VES");
  EXPECT_EQ(caption("DeleteQRS1"), "Delete NN");
  EXPECT_TRUE(enabled("VES1"));
  gr1().PopupMenu1->hide();
  popupChoose("VES1");
  EXPECT_EQ(marksOf(kVes), (std::vector<std::int64_t>{beats[3], beats[5]}));
  EXPECT_TRUE(f().SpeedButton26->isEnabled());
  EXPECT_TRUE(f().SpeedButton27->isEnabled());
  // With the analysis switch on the picks' frames stay; their count is spent.
  EXPECT_EQ(f().SelectedBeatCount, 0);
  EXPECT_EQ(f().SelectedBeatsShown, 2);
  EXPECT_FALSE(gr1().ScrollBar1->isEnabled());
}

TEST_F(BeatEditing, WithTheAnalysisSwitchOffTheSelectionGoesAfterAnEdit) {
  f().AnalysisEnabled = 1;
  popupChoose("N6");
  EXPECT_EQ(f().AnalysisEnabled, 0);
  EXPECT_EQ(gr1().N6->text(), "Analyse enable ");
  EXPECT_FALSE(gr1().N6->isChecked());
  pick(beats[8]);
  popupChoose("DeleteQRS1");
  EXPECT_EQ(f().EventMarks[beats[8]], 0);
  EXPECT_EQ(f().SelectedBeatsShown, 0);
  EXPECT_TRUE(gr1().ScrollBar1->isEnabled());
  popupChoose("N6");
  EXPECT_EQ(f().AnalysisEnabled, 1);
  EXPECT_EQ(gr1().N6->text(), QString::fromUtf8("\u0410nalyse disable "));
}

TEST_F(BeatEditingBulgarian, SimilarBeatsWithoutAChannelToCompareTellItInBulgarian) {
  EXPECT_EQ(similarBeatsInTheUpperHalfWithoutGr2(),
            QString::fromUtf8("Няма канал за сравнение: горната половина на GR1 сравнява канала на GR2, а в GR2 "
                              "няма отворен канал. Отворете канал в GR2 или щракнете в долната половина на GR1, "
                              "която сравнява канала на GR1."));
}

TEST_F(BeatEditingBulgarian, PopupCaptionsAndTheAnalysisSwitchInBulgarian) {
  gr1().PopupMenu1->popup(QPoint(xOfSample(beats[6]), 30));
  QTest::mousePress(gr1().PaintBox1, Qt::RightButton, {}, QPoint(xOfSample(beats[6]), 200));
  gr1().PopupMenu1->hide();
  gr1().PopupMenu1->popup(QPoint(0, 0));
  EXPECT_EQ(caption("NormalQRS1"), QString::fromUtf8("от NN в NN"));
  EXPECT_EQ(caption("N7"), QString::fromUtf8("Всички NN в зоната от канал |2| в:  "));
  EXPECT_EQ(caption("N8"), QString::fromUtf8("Изтриване"));
  EXPECT_FALSE(enabled("ConvertALLsimilarto1"));  // nothing picked, a beat under the cursor
  gr1().PopupMenu1->hide();
  popupChoose("N6");
  EXPECT_EQ(gr1().N6->text(), QString::fromUtf8("Разреши aнализa "));
}

TEST_F(BeatEditing, KeepDiscardAndRestore) {
  pick(beats[10]);
  popupChoose("PM1");
  QTest::mouseClick(f().SpeedButton26, Qt::LeftButton);
  EXPECT_FALSE(f().SpeedButton26->isEnabled());
  EXPECT_EQ(f().SavedEventMarks, f().EventMarks);
  pick(beats[12]);
  popupChoose("SVES1");
  ASSERT_EQ(marksOf(kSves).size(), 1u);
  QTest::mouseClick(f().SpeedButton27, Qt::LeftButton);
  EXPECT_TRUE(marksOf(kSves).empty());
  EXPECT_EQ(marksOf(kPm), std::vector<std::int64_t>{beats[10]});
  EXPECT_EQ(f().Panel1->text(), "0");
  EXPECT_FALSE(f().SpeedButton27->isEnabled());
  // "Restore data" (Ctrl+Z) brings back the kept map.
  f().EventMarks[beats[20]] = kArtefact;
  f().MenuItem("Restoredata1")->trigger();
  EXPECT_EQ(f().EventMarks[beats[20]], kNn);
}

// Before any keep, discarding brings back the map as the R-peak pass left it, not an empty map.
TEST_F(BeatEditing, DiscardBeforeAnyKeepBringsBackTheDetectedBeats) {
  pick(beats[10]);
  popupChoose("DeleteQRS1");
  QTest::mouseClick(f().SpeedButton27, Qt::LeftButton);
  EXPECT_EQ(marksOf(kNn), beats);
}

TEST_F(BeatEditing, SimilarBeatsConvertThroughTheSubmenuAndPlotOnTheTraceWindow) {
  f().ShowTraceWindow();
  pick(beats[40]);
  QTest::mousePress(gr1().PaintBox1, Qt::RightButton, {}, QPoint(xOfSample(beats[40]), 500));
  popupChoose("VES2");
  // Every copy of the beat from sample 300 to 10000 before the end becomes VES, centred on its
  // steepest rise (the lower band); the beats outside keep their class.
  const std::int64_t end = f().GrBufferSize[1] - 10000;
  std::size_t inside = 0;
  for (std::int64_t R : beats) {
    const bool scanned = R >= 300 && R < end;
    inside += scanned;
    EXPECT_EQ(f().EventMarks[std::size_t(R - (scanned ? 3 : 0))], scanned ? kVes : kNn) << R;
  }
  EXPECT_EQ(marksOf(kVes).size(), inside);
  EXPECT_EQ(f().FoundPatternCount, std::int32_t(inside));
  EXPECT_EQ(f().Panel1->text(), QString("Found  %1  patterns").arg(f().FoundPatternCount));
  EXPECT_TRUE(Form7->Panel1->text().endsWith("     3"));
  EXPECT_GT(Form7->ScrollBar1->value(), 0);
}

// The upper half of GR1 compares GR2's channel: with GR2 closed there is nothing to compare, and the
// user is told so instead of "0 found"; the map stays as it was. The lower half compares GR1's own
// channel and works without GR2.
TEST_F(BeatEditing, SimilarBeatsOfTheUpperHalfWithoutGr2TellWhatIsMissing) {
  const std::vector<std::uint8_t> before = f().EventMarks;
  EXPECT_EQ(similarBeatsInTheUpperHalfWithoutGr2(),
            "There is no channel to compare: the upper half of GR1 compares the channel of GR2, and GR2 holds "
            "none. Open a channel in GR2, or click in the lower half of GR1, which compares GR1's own channel.");
  EXPECT_EQ(f().EventMarks, before);
  EXPECT_EQ(f().Panel1->text(), "0");

  QTest::mousePress(gr1().PaintBox1, Qt::RightButton, {}, QPoint(xOfSample(beats[40]), 500));
  popupChoose("VES4");
  EXPECT_GT(marksOf(kVes).size(), 100u);
}

// The first edit shows the strip under GR1, which draws GR1 again from scratch in its new size; the
// picked beat's frame goes with the selection all the same.
TEST_F(BeatEditing, NoFrameIsLeftWhenTheStripFirstAppears) {
  ASSERT_FALSE(gr1().Panel1->isVisible());
  ASSERT_LT(xOfSample(beats[4]), gr1().PaintBox1->Width());
  pick(beats[4]);
  QTest::mousePress(gr1().PaintBox1, Qt::RightButton, {}, QPoint(xOfSample(beats[4]), 500));
  popupChoose("VES2");
  ASSERT_TRUE(gr1().Panel1->isVisible());
  const QImage edited = gr1().PaintBox1->Canvas.image().copy();
  gr1().PaintBox1Paint();
  EXPECT_EQ(gr1().PaintBox1->Canvas.image(), edited);
}

TEST_F(BeatEditing, MarkersSpanBecomesArtefact) {
  f().MarkerPos[1] = {xOfSample(beats[2]) - 20, xOfSample(beats[4]) + 20};
  pick(beats[30]);
  popupChoose("ART1");
  EXPECT_EQ(marksOf(kArtefact), (std::vector<std::int64_t>{beats[2], beats[3], beats[4]}));
}

TEST_F(BeatEditing, DoubleClickTogglesThePrintMarkOfTheBeat) {
  doubleClick(gr1().PaintBox1, QPoint(xOfSample(beats[7]), 100));
  EXPECT_EQ(f().EventMarks[beats[7]], kNn | kPrintMark);
  EXPECT_EQ(f().MarkedEventCount, 1);
}

class BeatEditingWithoutMap : public EventReviewFixture {};

TEST_F(BeatEditingWithoutMap, PopupAndCommandsDoNothingWithoutAMap) {
  gr1().PopupMenu1->popup(QPoint(0, 0));
  EXPECT_EQ(gr1().PopupMenu1->findChild<QAction*>("NormalQRS1")->text(), "Area in NN");
  gr1().PopupMenu1->hide();
  for (const char* item : {"N3", "NN1", "NN3", "NN2", "N5"}) popupChoose(item);
  EXPECT_TRUE(f().EventMarks.empty());
}

}  // namespace
}  // namespace zeph::test
