#include "WindowsFixture.h"

#include "viewer/GraphicSelect.h"
#include "viewer/gr1_pvn.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace zeph::test {
namespace {

using WindowsForms = WindowsFixture;

int CountTracePixels(const GraphWindow* w) {
  const QImage& image = w->PaintBox1->Canvas.image();
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
  return dark;
}

TEST_F(WindowsForms, StudyInFourWindowsScrollsChangesSpeedAndCloses) {
  dialogs.openAnswers = {watchFile("ECG11.dat"), watchFile("ECG21.dat"), watchFile("ECG11.dat"),
                         watchFile("ECG21.dat")};
  f().BitBtn1Click();
  GSelect->SpeedButton1Click();
  for (int n = 2; n <= 4; ++n) f().OpenGraphWindowButton(n);

  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(f().GrOpen[n], 1);
    EXPECT_TRUE(window(n)->isVisible());
    EXPECT_GT(CountTracePixels(window(n)), 100);
    EXPECT_EQ(f().GrSpeedCode[n], -2);  // an ECG study opens at 50 mm/s
  }
  EXPECT_EQ(f().ActiveGraphWindow(), 4);
  EXPECT_EQ(f().MixedCount, 2);  // GR3 and GR4 add no band in an ECG study
  // Four windows tile as a 2 x 2 grid below the toolbar.
  EXPECT_EQ(window(1)->pos(), QPoint(0, f().Bevel1->height()));
  EXPECT_EQ(window(2)->x(), 0);
  EXPECT_EQ(window(2)->y(), window(1)->y() + window(1)->height());
  EXPECT_EQ(window(3)->pos(), QPoint(window(1)->width(), window(1)->y()));
  EXPECT_EQ(window(4)->pos(), QPoint(window(1)->width(), window(2)->y()));
  EXPECT_EQ(f().Edit1->text(), " 50mm/s");

  // Scrolling GR2 redraws it at the new position and leaves no trace of the old one.
  const QImage before = window(2)->PaintBox1->Canvas.image().copy();
  window(2)->ScrollBar1->setValue(450);
  EXPECT_EQ(f().GrScrollPos[2], 450u);
  EXPECT_EQ(f().EventSearchStart[2], 450);
  EXPECT_NE(window(2)->PaintBox1->Canvas.image(), before);
  window(2)->ScrollBar1->setValue(0);
  EXPECT_EQ(window(2)->PaintBox1->Canvas.image(), before);

  // GR3 shows the time of day under the mouse: 10:30 plus the scroll position.
  window(3)->ScrollBar1->setValue(128 * 45);
  EXPECT_EQ(window(3)->Edit1->text(), QString::fromUtf8("Време 10:30:45"));

  // "Decrease of speed", then a double click in GR2: 50 to 25 mm/s.
  f().SpeedButton2Click();
  EXPECT_EQ(f().MainCursorCode, 100);
  window(2)->PaintBox1DblClick();
  EXPECT_EQ(f().GrSpeedCode[2], 1);
  EXPECT_EQ(f().Edit1->text(), " 25mm/s");
  EXPECT_EQ(f().ActiveGraphWindow(), 2);

  for (int n = 4; n >= 1; --n) window(n)->FormClose();
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(f().GrOpen[n], 0);
    EXPECT_FALSE(window(n)->isVisible());
    EXPECT_TRUE(f().GrSamples[n].empty());
    EXPECT_EQ(f().GrBufferSize[n], 0);
  }
}

TEST_F(WindowsForms, CloseBookkeeping) {
  struct Case {
    const char* name;
    std::array<int, 5> open;
    int active;
    int mixedMode;
    int mixedCount;
    int close;
    int expectedActive;
    int expectedMixedCount;
    std::array<int, 3> expectedLoaded;  // GrLoaded of GR1 and GR2 (entry 0 unused)
  };
  const Case cases[] = {
      {"active GR2 with GR1 and GR4 open", {0, 1, 1, 0, 1}, 2, 0, 2, 2, 1, 2, {0, 0, 0}},
      {"GR3 in the mixed view", {0, 1, 0, 1, 0}, 1, 1, 2, 3, 1, 1, {0, 1, 1}},
      {"GR1 of three", {0, 1, 1, 1, 0}, 3, 1, 3, 1, 3, 2, {0, 0, 0}},
      {"GR1 as the last band", {0, 1, 0, 0, 0}, 1, 1, 1, 1, 0, 1, {0, 0, 0}},
      {"GR4 past an empty mixed count", {0, 1, 0, 0, 1}, 4, 1, 0, 4, 1, 0, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int n = 1; n <= 4; ++n) {
      f().GrOpen[n] = c.open[n];
      f().GrLoaded[n] = 1;
    }
    f().SelectGraphWindow(c.active);
    f().MixedMode = c.mixedMode;
    f().MixedCount = c.mixedCount;
    window(c.close)->FormClose();
    EXPECT_EQ(f().GrOpen[c.close], 0);
    int active = 0;
    for (int n = 1; n <= 4; ++n)
      if (f().GrActive[n]) active = n;
    EXPECT_EQ(active, c.expectedActive);
    EXPECT_EQ(f().MixedCount, c.expectedMixedCount);
    EXPECT_EQ(f().GrLoaded[1], c.expectedLoaded[1]);
    EXPECT_EQ(f().GrLoaded[2], c.expectedLoaded[2]);
  }
  // The active window's button is red, open ones blue.
  f().GrOpen = {0, 1, 0, 0, 1};
  f().SelectGraphWindow(1);
  EXPECT_TRUE(f().BitBtn1->styleSheet().contains("#ff0000"));
  EXPECT_TRUE(f().BitBtn4->styleSheet().contains("#0000ff"));
  EXPECT_TRUE(f().BitBtn2->styleSheet().contains("#000000"));
}

TEST_F(WindowsForms, GraphicSelectionCases) {
  // GR1, GR2 and GR4 open: "All open Graphics..." stacks three bands in GR1.
  dialogs.openAnswers = {watchFile("ECG11.dat"), watchFile("ECG21.dat"), watchFile("ECG21.dat")};
  f().BitBtn1Click();
  GSelect->SpeedButton1Click();
  f().OpenGraphWindowButton(2);
  f().OpenGraphWindowButton(4);
  GSelect->RadioButton2->setChecked(true);
  GSelect->RadioButton2Click();
  EXPECT_EQ(f().MixedMode, 1);
  EXPECT_EQ(f().MixedCount, 3);
  EXPECT_FALSE(GSelect->isVisible());

  // "OK" with GR1 open loads nothing and keeps the mixed view.
  const std::size_t requests = dialogs.openRequests.size();
  GSelect->SpeedButton1Click();
  EXPECT_EQ(dialogs.openRequests.size(), requests);
  EXPECT_EQ(f().MixedMode, 1);
  EXPECT_EQ(f().MixedCount, 3);

  // GR1 closed, "All open Graphics..." and a cancelled file dialog: nothing opens, the mode is kept.
  window(1)->FormClose();
  f().MixedMode = 0;
  GSelect->RadioButton2Click();
  EXPECT_EQ(f().GrOpen[1], 0);
  EXPECT_EQ(f().MixedMode, 1);
  EXPECT_EQ(dialogs.openRequests.size(), requests + 1);
}

TEST_F(WindowsForms, MarkersMeasureAndBeatsArePickedInGr1) {
  dialogs.openAnswers = {watchFile("ECG11.dat")};
  f().BitBtn1Click();
  GSelect->SpeedButton1Click();
  f().GrSpeedCode[1] = 1;
  f().PixelsPerMm = 3.7795f;
  LanguageIndex = 1;
  f().SpeedButton6Click();
  ASSERT_EQ(f().MarkerOn[1], 1);
  const int first = f().MarkerPos[1][0];
  window(1)->PaintBox1MouseDown(Qt::RightButton, first + 1, 5);  // grabs marker 1
  window(1)->PaintBox1MouseMove(f().MarkerPos[1][1] - 150, 5);
  window(1)->PaintBox1MouseDown(Qt::RightButton, f().MarkerPos[1][1] - 150, 5);  // lets it go
  EXPECT_EQ(window(1)->ListBox1->item(0)->text(), "T = 1587 ms");
  EXPECT_EQ(window(1)->Edit1->text(), "37 bpm");
  // Markers brought together measure no rate: the last one does not stay.
  window(1)->PaintBox1MouseDown(Qt::RightButton, f().MarkerPos[1][0] + 1, 5);
  window(1)->PaintBox1MouseMove(f().MarkerPos[1][1], 5);
  EXPECT_EQ(window(1)->ListBox1->item(0)->text(), "T = 0 ms");
  EXPECT_TRUE(window(1)->Edit1->text().isEmpty());

  // Beat picks at 25 mm/s: a click within 10 pixels unpicks, and the scroll bar is locked meanwhile.
  window(1)->PaintBox1MouseDown(Qt::LeftButton, 300, 5);
  window(1)->PaintBox1MouseDown(Qt::LeftButton, 320, 5);
  EXPECT_EQ(f().SelectedBeatCount, 2);
  EXPECT_FALSE(window(1)->ScrollBar1->isEnabled());
  window(1)->PaintBox1MouseDown(Qt::LeftButton, 309, 5);
  EXPECT_EQ(f().SelectedBeatCount, 1);
  EXPECT_EQ(f().SelectedBeats[1], 320);
  // In speed mode a click picks nothing; the speed button clears the picks.
  f().SpeedButton3Click();
  EXPECT_EQ(f().SelectedBeatCount, 0);
  EXPECT_TRUE(window(1)->ScrollBar1->isEnabled());
  window(1)->PaintBox1MouseDown(Qt::LeftButton, 200, 5);
  EXPECT_EQ(f().SelectedBeatCount, 0);
}

// The speed mode is a cursor of the main window: a click on the tool bar's message panel gives the
// main window its arrow back, which ends the mode, and GR1 picks beats again.
TEST_F(WindowsForms, AClickOnTheToolBarEndsTheSpeedModeAndGr1PicksBeatsAgain) {
  dialogs.openAnswers = {watchFile("ECG11.dat")};
  f().BitBtn1->click();
  GSelect->SpeedButton1->click();
  ASSERT_EQ(f().GrOpen[1], 1);
  const QPoint beat(300, 40);
  f().SpeedButton2->click();
  ASSERT_EQ(f().MainCursorCode, 100);
  QTest::mouseClick(window(1)->PaintBox1, Qt::LeftButton, {}, beat);
  EXPECT_EQ(f().SelectedBeatCount, 0) << "a click in speed mode picks nothing";

  QTest::mouseClick(f().Panel1, Qt::LeftButton, {}, f().Panel1->rect().center());
  EXPECT_EQ(f().MainCursorCode, 0);
  QTest::mouseClick(window(1)->PaintBox1, Qt::LeftButton, {}, beat);
  EXPECT_EQ(f().SelectedBeatCount, 1);
  const int speed = f().GrSpeedCode[1];
  QTest::mouseDClick(window(1)->PaintBox1, Qt::LeftButton, {}, QPoint(600, 40));
  EXPECT_EQ(f().GrSpeedCode[1], speed) << "a double click no longer steps the speed";
}

TEST_F(WindowsForms, SpeedButtonHeldRepeatsAfterTheFirstTick) {
  std::vector<int> repeats;
  f().OnSpeedButtonRepeat = [&](int direction) { repeats.push_back(direction); };
  f().SpeedButtonPressed(1);
  EXPECT_TRUE(f().Timer2->isActive());
  EXPECT_EQ(f().Timer2->interval(), 500);
  f().Timer2Timer();
  EXPECT_TRUE(repeats.empty());
  EXPECT_EQ(f().Timer2->interval(), 500) << "the second tick comes one second after the press";
  f().Timer2Timer();
  EXPECT_EQ(f().Timer2->interval(), 150);
  f().Timer2Timer();
  EXPECT_EQ(repeats, (std::vector<int>{1, 1}));
  f().SpeedButtonReleased();
  EXPECT_FALSE(f().Timer2->isActive());
  f().Timer2Timer();
  EXPECT_EQ(repeats.size(), 2u);
}

TEST_F(WindowsForms, PlaybackMovesEveryOpenWindowAndStopsAtTheEnd) {
  dialogs.openAnswers = {watchFile("ECG11.dat"), watchFile("ECG21.dat")};
  f().BitBtn1Click();
  GSelect->SpeedButton1Click();
  f().OpenGraphWindowButton(3);
  EXPECT_EQ(f().TrackBar1->maximum(), f().GrBufferSize[3]);
  f().SpeedButton11Click();
  for (int i = 0; i < 4; ++i) f().AdvancePlayback();
  EXPECT_EQ(f().TrackBar1->value(), 20);
  EXPECT_EQ(window(1)->ScrollBar1->value(), 20);
  EXPECT_EQ(window(3)->ScrollBar1->value(), 20);

  // "Forward" jumps a screen width per tick and stops where the windows cannot scroll further.
  f().SpeedButton14Click();
  EXPECT_EQ(f().PlaybackStep, window(3)->PaintBox1->Width());
  for (int i = 0; i < 10000 && f().PlaybackRunning; ++i) f().AdvancePlayback();
  EXPECT_EQ(f().PlaybackRunning, 0);
  EXPECT_EQ(window(3)->ScrollBar1->value(), window(3)->ScrollBar1->maximum());

  f().SpeedButton13Click();
  EXPECT_EQ(f().PlaybackForward, 0);
  for (int i = 0; i < 10000 && f().PlaybackRunning; ++i) f().AdvancePlayback();
  EXPECT_EQ(f().TrackBar1->value(), 0);
  EXPECT_EQ(window(1)->ScrollBar1->value(), 0);
}

}  // namespace
}  // namespace zeph::test

namespace zeph::test {
namespace {

// Answers the colour dialog with one colour; every other dialog is declined.
class ColourDialogs final : public platform::Dialogs {
 public:
  explicit ColourDialogs(QColor colour) : colour_(colour) { platform::setDialogs(this); }
  ~ColourDialogs() override { platform::setDialogs(nullptr); }
  int message(const QString&, const QString&, unsigned) override { return platform::IDOK; }
  QString openFile(const platform::FileDialogRequest&) override { return {}; }
  QString saveFile(const platform::FileDialogRequest&) override { return {}; }
  std::optional<QColor> chooseColor(QColor) override { return colour_; }
  bool setUpPrinter(QPrinter&) override { return false; }
  void showError(const QString&) override {}

 private:
  QColor colour_;
};

// Red or black pixels inside the paint box's frame.
int CountPixels(const GraphWindow* w, bool red) {
  const QImage& image = w->PaintBox1->Canvas.image();
  int count = 0;
  for (int y = 1; y + 1 < image.height(); ++y)
    for (int x = 1; x + 1 < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += (red ? c.red() > 200 : c.red() < 60) && c.green() < 60 && c.blue() < 60 ? 1 : 0;
    }
  return count;
}

using WindowsToolbar = WindowsFixture;

TEST_F(WindowsToolbar, OpenFileInTheActiveWindow) {
  // No window open and the dialog cancelled: every window stays closed.
  f().SpeedButton1Click();
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(f().GrOpen[n], 0);
  EXPECT_EQ(f().MixedCount, 0);

  // No window open: the file goes into GR1.
  dialogs.openAnswers = {watchFile("ECG11.dat")};
  f().SpeedButton1Click();
  EXPECT_EQ(f().GrOpen[1], 1);
  EXPECT_EQ(f().MixedCount, 1);
  EXPECT_EQ(f().GrSamples[1][0], 'E');

  // With GR1 active the next file replaces GR1's channel.
  dialogs.openAnswers = {watchFile("ECG21.dat")};
  f().SpeedButton1Click();
  EXPECT_EQ(f().GrSamples[1][0], 'C');
  EXPECT_EQ(f().OpenGraphWindowCount(), 1);
  EXPECT_EQ(f().TrackBar1->maximum(), f().GrBufferSize[1]);
}

TEST_F(WindowsToolbar, TimeReadoutWaitsForData) {
  window(3)->resize(420, 310);
  window(3)->FormResize();
  window(4)->PaintBox1MouseMove(40, 10);
  EXPECT_TRUE(window(3)->Edit1->text().isEmpty());
  EXPECT_TRUE(window(4)->Edit1->text().isEmpty());
}

TEST_F(WindowsToolbar, RefusedChannelFileOpensNoWindow) {
  folder.write("data/watch/ECG31.dat", QByteArray("E\x00", 2));
  dialogs.openAnswers = {watchFile("ECG31.dat")};
  f().OpenGraphWindowButton(2);
  EXPECT_EQ(f().GrOpen[2], 0);
  EXPECT_EQ(f().MixedCount, 0);
  EXPECT_FALSE(window(2)->isVisible());
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(WindowsToolbar, ColorGraphicRedrawsTheActiveTraceInTheChosenColour) {
  dialogs.openAnswers = {watchFile("ECG11.dat"), watchFile("ECG21.dat")};
  f().OpenGraphWindowButton(2);
  f().OpenGraphWindowButton(3);
  const QImage gr2 = window(2)->PaintBox1->Canvas.image().copy();
  EXPECT_GT(CountPixels(window(3), false), 100);
  EXPECT_EQ(CountPixels(window(3), true), 0);
  {
    ColourDialogs colours(QColor(Qt::red));
    f().SpeedButton4Click();
  }
  EXPECT_EQ(f().TraceColors[0], QColor(Qt::red));
  EXPECT_EQ(f().TraceColors[3], QColor(Qt::red));
  EXPECT_EQ(f().GrRecolour[3], 0);
  EXPECT_GT(CountPixels(window(3), true), 100);
  EXPECT_EQ(CountPixels(window(3), false), 0);  // the black trace is gone
  EXPECT_EQ(window(2)->PaintBox1->Canvas.image(), gr2);  // only the active window changes colour
}

}  // namespace
}  // namespace zeph::test
