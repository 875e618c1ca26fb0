// The monitor window laid out for a run against the simulated recorder, on a 1920 x 1080 screen and
// on the same screen at 1.5x (1280 x 720 of the desktop's units): the value boxes beside the stress
// panels in whatever order they were ticked, the panels' controls whole, and the averaged complex clear
// of its legend.
#include "MonitorFixture.h"

#include "online/StressPanels.h"
#include "platform/PaintBox.h"
#include "shell/ScreenMetrics.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

using namespace zeph::online;
using zeph::test::MonitorFixture;

namespace {

// The desktop in the program's units: a 1920 x 1080 screen at 1x and at 1.5x.
const QSize kScreens[] = {{1920, 1080}, {1280, 720}};

// A recorder with the channels of every value box: ECG, the pulse waves (SpO2) and the breath effort.
zeph::recorder::sim::SimConfig everyValueRecorder() {
  auto config = zeph::test::ecgRecorder();
  config.channelTable = {'E', 1, 'C', 1, 'P', 1, 'W', 1, 'B', 1, 0, 0, 0x11, 15};
  return config;
}

// The main window fills the screen (its title bar and the desktop's panel aside).
void useScreen(MonitorFixture& x, QSize screen) {
  zeph::shell::setScreenMetrics(zeph::shell::ScreenMetrics{screen.width(), 96});
  x.form().setGeometry(0, 0, screen.width(), screen.height() - 60);
  x.form().layout()->activate();
}

// "&Control", ECG1, "VO2", the boxes in the order given (a stress test's box among them), OK; the
// patient page filled and confirmed.
void startStressRun(MonitorFixture& x, const std::vector<int>& boxes) {
  x.openControl();
  ASSERT_TRUE(x.received("q"));
  x.tick(kEcg1);
  ControlForm->SpeedButton1->click();  // "VO2"
  for (int box : boxes) {
    x.tick(box);
    ASSERT_TRUE(ControlForm->CheckBox(box)->isChecked()) << box;
  }
  x.ok();
  TProgressForm& w = *ProgressForm;
  ASSERT_TRUE(w.PatDataPanel->isVisible());
  w.Edit1->setText("Ivan Petrov");
  w.Edit2->setText("05/11/49");
  w.Edit3->setText("82");
  w.Edit4->setText("178");
  w.Edit5->setText("3");
  w.RadioButton1->click();
  w.BitBtn1->click();
  ASSERT_FALSE(w.PatDataPanel->isVisible());
  ASSERT_TRUE(x.pumpUntil([&] { return x.form().FrameCount > 20; }));
}

std::vector<QFrame*> stressPanels() {
  const TStressPanels& s = *ProgressForm->Stress;
  return {s.Panel1, s.Panel4, s.ConfigPanel, s.Panel2, s.Panel3};
}

std::string nameOf(const QWidget* widget) { return widget->objectName().toStdString(); }

}  // namespace

// Every ticked value box (pressure, SpO2, heart rate, breath rate) and the complex box stands whole
// inside the window, on top, clear of the stress panels, of the bands and of each other: the pressure
// box ticked first or last alike.
TEST(MonitorLayoutRun, AStressRunShowsEveryTickedBoxWholeBesideThePanels) {
  const std::vector<int> orders[] = {
      {kBloodPressure, kVeloTest, kStElevation, kHeartRate},
      {kVeloTest, kStElevation, kHeartRate, kBloodPressure},
      {kSpO2Value, kHeartRate, kBreathFrequency, kBloodPressure, kStElevation, kVeloTest},
      {kStepTest, kStElevation, kBreathFrequency, kHeartRate, kSpO2Value, kBloodPressure},
  };
  for (QSize screen : kScreens) {
    for (const std::vector<int>& order : orders) {
      SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height() << ", first box " << order.front()
                                      << ", last box " << order.back());
      MonitorFixture x(everyValueRecorder());
      useScreen(x, screen);
      ASSERT_NO_FATAL_FAILURE(startStressRun(x, order));
      TProgressForm& w = *ProgressForm;
      std::vector<QWidget*> boxes;
      for (int n : {1, 2, 3, 4, 6}) {
        if (!w.ListBox(n)->isHidden()) boxes.push_back(w.ListBox(n));
      }
      ASSERT_TRUE(w.ListBox(3)->isVisible()) << "the pressure box";
      ASSERT_TRUE(w.ListBox(4)->isVisible()) << "the complex box";
      ASSERT_EQ(boxes.size(), order.size() - 1) << "one box for each ticked value but the stress test";
      for (QWidget* box : boxes) {
        const QRect place = box->geometry();
        EXPECT_TRUE(w.rect().contains(place)) << nameOf(box) << " inside the window";
        // The bands' last column lies under the complex box: the sweep wraps before it.
        EXPECT_FALSE(place.intersects(w.PaintBox1->geometry().adjusted(0, 0, -1, 0))) << nameOf(box) << " beside the bands";
        for (QFrame* panel : stressPanels()) EXPECT_FALSE(place.intersects(panel->geometry())) << nameOf(box) << " under " << nameOf(panel);
        for (QWidget* other : boxes) {
          if (other != box) {
            EXPECT_FALSE(place.intersects(other->geometry())) << nameOf(box) << " over " << nameOf(other);
          }
        }
        EXPECT_EQ(w.childAt(place.center()), box) << nameOf(box) << " on top";
      }
      x.form().CloseOnLine_SpeedBtn->click();
      x.window.dialogs.messages.clear();
    }
  }
}

// At 1x and at 1.5x the stress panels give their captions, lists and values the room their fonts
// need: "Test [min]" is read whole, and the step test's heart rate and VO2 (36 points) whole.
TEST(MonitorLayoutRun, TheStressPanelsHoldTheirControlsWhole) {
  for (QSize screen : kScreens) {
    for (int test : {kVeloTest, kStepTest}) {
      SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height() << (test == kVeloTest ? " velo" : " step"));
      MonitorFixture x;
      useScreen(x, screen);
      x.window.language.set(1);
      ASSERT_NO_FATAL_FAILURE(startStressRun(x, {test}));
      TProgressForm& w = *ProgressForm;
      const TStressPanels& s = *w.Stress;
      EXPECT_EQ(s.TestCaption->text(), "Test [min]");
      for (QFrame* panel : stressPanels()) {
        EXPECT_TRUE(w.rect().contains(panel->geometry())) << nameOf(panel);
        for (QWidget* control : panel->findChildren<QWidget*>()) {
          if (control->isHidden() || control->parentWidget() != panel) continue;
          EXPECT_GE(control->width(), control->minimumSizeHint().width()) << nameOf(panel) << " " << nameOf(control);
          EXPECT_GE(control->height(), control->minimumSizeHint().height()) << nameOf(panel) << " " << nameOf(control);
        }
      }
      // The heart rate the test shows: three digits in the label's font, whole.
      for (QLabel* value : {s.Label27, s.Label25}) {
        const QFontMetrics metrics(value->font());
        EXPECT_GE(value->width(), metrics.horizontalAdvance("888")) << nameOf(value);
        EXPECT_GE(value->height(), metrics.height()) << nameOf(value);
      }
      x.form().CloseOnLine_SpeedBtn->click();
      x.window.dialogs.messages.clear();
    }
  }
}

namespace {

// The complex box's picture and the yellow legend's extent in it.
QRect legendIn(const QImage& box) {
  QRect bounds;
  for (int y = 0; y < box.height(); ++y)
    for (int x = 0; x < box.width(); ++x)
      if (box.pixelColor(x, y) == QColor(Qt::yellow)) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

int changedInside(const QImage& before, const QImage& after, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += before.pixel(x, y) != after.pixel(x, y);
  return n;
}

}  // namespace

// A velo test with ECG1, ECG2, heart rate, VO2 and ST elevation, at 1x and at 1.5x, in both languages:
// the averaged complex drawn again after a chosen pressure, its trace and its letters P, Q, R, S and
// T, leaves the legend's values ("QRS" .. "SLP = 0.0mV/s") as the grid showed them.
TEST(MonitorLayoutRun, TheComplexAndItsLettersLeaveTheValuesClear) {
  for (QSize screen : kScreens) {
    for (int language : {0, 1}) {
      SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height() << " language " << language);
      auto config = zeph::test::ecgRecorder();
      config.framesPerSecond = 1280;  // the monitor counts its time in samples
      MonitorFixture x(config);
      useScreen(x, screen);
      x.window.language.set(language);
      ASSERT_NO_FATAL_FAILURE(startStressRun(x, {kEcg2, kHeartRate, kStElevation, kVeloTest}));
      TForm1& f = x.form();
      ASSERT_TRUE(x.pumpUntil([&] { return f.ComplexMeasured == 1 && f.ComplexDrawActive == 0; }));
      zeph::platform::PaintBox& box = *ProgressForm->ListBox(4);
      QComboBox& systolic = *ProgressForm->Stress->ComboBox4;
      // A pressure chosen clears the box to its grid and draws the complex again; a measurement
      // meanwhile would draw the grid anew, so the drawing is taken again.
      bool drawn = false;
      for (int attempt = 0; attempt < 5 && !drawn; ++attempt) {
        systolic.setFocus();
        QTest::keyClicks(&systolic, "140");
        QTest::keyClick(&systolic, Qt::Key_Return);
        ASSERT_EQ(f.ComplexDrawActive, 1);
        const QImage grid = box.Canvas.image().copy();
        const std::int64_t measured = f.LastComplexTick;
        ASSERT_TRUE(x.pumpUntil([&] { return f.ComplexDrawActive == 0; }));
        if (f.LastComplexTick != measured) continue;
        drawn = true;
        const QRect values = legendIn(grid);
        ASSERT_FALSE(values.isEmpty());
        EXPECT_EQ(changedInside(grid, box.Canvas.image(), values), 0) << "nothing drawn over the values";
        for (int i = 0; i < kComplexLetterCount; ++i) {
          const auto& letter = f.ComplexPlace.letters[static_cast<std::size_t>(i)];
          ASSERT_TRUE(letter) << kComplexLetters[i];
          EXPECT_FALSE(letter->intersects(values)) << kComplexLetters[i] << " over the values";
          EXPECT_TRUE(QRect(QPoint(0, 0), box.size()).contains(*letter)) << kComplexLetters[i] << " inside the box";
        }
      }
      EXPECT_TRUE(drawn);
      x.form().CloseOnLine_SpeedBtn->click();
      x.window.dialogs.messages.clear();
    }
  }
}
