#include "EventReviewFixture.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace zeph::test {
namespace {

using namespace zeph::eventreview;

class GrStrip : public EventReviewFixture {
 protected:
  void SetUp() override {
    EventReviewFixture::SetUp();
    arrow();
    beats = marksOf(kNn);
    for (int k : {30, 150, 190}) f().EventMarks[std::size_t(beats[k])] = kSves;
    chooseClass("SVES");
  }
  QWidget* strip() const { return gr1().PaintBox2; }
  void press(int x, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(strip(), button, {}, QPoint(x, 10)); }
  // GR1's samples per pixel of the panel under the strip.
  std::int64_t panelScale() const { return f().GrBufferSize[1] / gr1().Panel1->width(); }
  std::vector<std::int64_t> beats;
};

TEST_F(GrStrip, ShowsTheCountAndAPressJumpsGr1ThereAndTellsThePopup) {
  EXPECT_EQ(gr1().Panel2->text(), "3");
  press(200);
  EXPECT_EQ(gr1().ScrollBar1->value(), 200 * panelScale());
  EXPECT_EQ(f().StripClickX, 200);
  EXPECT_EQ(f().Gr1ClickedBox, 2);
  EXPECT_EQ(gr1().PaintBox2->Canvas.Pixel(200, 5), QColor(0xFF, 0, 0));  // the cursor's tip
  chooseClass("VES");
  press(300);
  EXPECT_EQ(gr1().PaintBox2->Canvas.Pixel(300, 5), QColor(0, 0, 0xFF));  // blue while the class is red
}

TEST_F(GrStrip, TwoDoubleClicksChooseARangeThatTheNextPressJumpsTo) {
  doubleClick(strip(), QPoint(400, 10));
  doubleClick(strip(), QPoint(100, 10));
  EXPECT_EQ(f().StripSelStart, 100);
  EXPECT_EQ(f().StripSelEnd, 400);
  EXPECT_EQ(f().StripJumpPending, 1);
  const std::int64_t perPixel = f().GrBufferSize[1] / gr1().PaintBox2->Width();
  EXPECT_EQ(f().StripSelStartSample, 100 * perPixel);
  EXPECT_EQ(f().StripSelEndSample, 400 * perPixel);
  EXPECT_EQ(gr1().PaintBox2->Canvas.Pixel(250, 7), QColor(0, 0, 0xFF));  // the range's frame
  const int tick = int(beats[150] / f().StripScale);
  EXPECT_EQ(gr1().PaintBox2->Canvas.Pixel(tick, 12), QColor(0xFF, 0, 0xFF));  // the ticks stay
  EXPECT_EQ(f().MainCursorCode, 0);
  press(600);
  EXPECT_EQ(gr1().ScrollBar1->value(), 100 * panelScale());
  EXPECT_EQ(f().MainCursorCode, SpeedCursorIncrease);
  EXPECT_EQ(f().StripJumpPending, 0);
  // A third double click drops the range and starts a new one.
  doubleClick(strip(), QPoint(250, 10));
  EXPECT_EQ(f().StripSelStart, 250);
  EXPECT_EQ(f().StripSelEnd, 0);
}

TEST_F(GrStrip, RightPressClearsTheRange) {
  doubleClick(strip(), QPoint(400, 10));
  doubleClick(strip(), QPoint(100, 10));
  press(500, Qt::RightButton);
  EXPECT_EQ(f().StripSelStart, 0);
  EXPECT_EQ(f().StripSelEnd, 0);
  EXPECT_EQ(gr1().PaintBox2->Canvas.Pixel(250, 7), QColor(Qt::white));
}

// After a press on the strip the popup offers the range commands for the class box's class.
TEST_F(GrStrip, RangeCommandsConvertTheClassInTheChosenRange) {
  const std::int64_t perPixel = f().GrBufferSize[1] / gr1().PaintBox2->Width();
  const int from = int(beats[100] / perPixel), to = int(beats[170] / perPixel);
  doubleClick(strip(), QPoint(from, 10));
  doubleClick(strip(), QPoint(to, 10));
  gr1().PopupMenu1->popup(QPoint(0, 0));
  EXPECT_EQ(gr1().PopupMenu1->findChild<QAction*>("NormalQRS1")->text(), "from SVES to NN");
  EXPECT_EQ(gr1().PopupMenu1->findChild<QAction*>("N1")->text(), "All SVES in the interval:");
  EXPECT_EQ(f().EditSourceClass, kSves);
  EXPECT_EQ(f().GrScrollPos[1], std::uint32_t(f().StripSelStartSample));
  gr1().PopupMenu1->hide();
  popupChoose("NN2");
  EXPECT_EQ(marksOf(kSves), (std::vector<std::int64_t>{beats[30], beats[190]}));
  EXPECT_EQ(f().StripSelStart, 0);
  EXPECT_EQ(gr1().Panel2->text(), "2");
  // Without a range the commands cover samples 300 to 10000 before the end.
  popupChoose("NN2");
  EXPECT_TRUE(marksOf(kSves).empty());
}

TEST_F(GrStrip, SearchSettingsShowTheTemplateAndSetTheTolerancesAndFactor) {
  // The main window's analysis panels are hidden by their names; the settings' controls of the same
  // names in GR1 stay.
  f().HideAnalysisPanels();
  QTest::mouseClick(gr1().PaintBox1, Qt::LeftButton, {}, QPoint(xOfSample(beats[60]), 40));
  popupChoose("N5");
  EXPECT_TRUE(gr1().Panel3->isVisible());
  for (QWidget* control : gr1().Panel3->findChildren<QWidget*>())
    EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
  EXPECT_EQ(f().LevelDiff.size(), std::size_t(f().GrBufferSize[1]));
  EXPECT_LE(std::abs(f().LevelTemplate.centre - beats[60]), 15);
  EXPECT_EQ(f().SearchPanel.Edit2->text(), "15");
  EXPECT_EQ(f().SearchPanel.Edit3->text(), "15");
  f().SearchPanel.SBUpLimit->setValue(0);
  EXPECT_EQ(f().TemplateUpLimit, 30);
  EXPECT_EQ(f().SearchPanel.Edit2->text(), "30");
  f().SearchPanel.SBDnLimit->setValue(30);
  EXPECT_EQ(f().TemplateDnLimit, 30);
  f().SearchPanel.ScrollBar2->setValue(70);
  EXPECT_EQ(f().SearchPanel.LabeledEdit1->text(), "70");
  EXPECT_EQ(f().SimilarityFactor, 70);
  // The chart shows the template's edges: the upper one in black above the lower one in green.
  const QImage& chart = f().SearchPanel.Chart1->Canvas.image();
  int black = 0, green = 0;
  for (int y = 0; y < chart.height(); ++y)
    for (int x = 0; x < chart.width(); ++x) {
      black += chart.pixelColor(x, y) == QColor(Qt::black);
      green += chart.pixelColor(x, y) == QColor(0, 0x80, 0);
    }
  EXPECT_GT(black, 20);
  EXPECT_GT(green, 20);
  QTest::mouseClick(f().SearchPanel.SpeedButton2, Qt::LeftButton);
  EXPECT_FALSE(gr1().Panel3->isVisible());
  EXPECT_TRUE(f().LevelDiff.empty());
}

TEST_F(GrStrip, Gr1ShownSetsItsCaptionsAndTakesTheTolerancesFromTheScrollBars) {
  f().SearchPanel.SBDnLimit->setValue(4);
  f().SearchPanel.SBUpLimit->setValue(10);
  f().TemplateDnLimit = 15;
  gr1().hide();
  language_.set(0);
  gr1().show();
  EXPECT_EQ(f().TemplateDnLimit, 4);
  EXPECT_EQ(f().TemplateUpLimit, 20);
  EXPECT_EQ(gr1().Label1->text(), QString::fromUtf8("Настройки за търсене на събития"));
  // The main window's captions of the same names ("Label2", "N1") are not GR1's.
  f().MenuItem("BulgarianLg")->trigger();
  EXPECT_EQ(gr1().Label2->text(), QString::fromUtf8("Преп. коеф. на подобие"));
  EXPECT_EQ(f().MenuItem("N1")->parent(), f().Menu("File1"));
}

}  // namespace
}  // namespace zeph::test
