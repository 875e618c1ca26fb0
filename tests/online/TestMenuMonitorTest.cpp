// The Test menu's "Monitor": the service monitor of ECG1, ECG2 and both pulse waves that listens to a
// recorder left running, against the simulated recorder sending its frames unasked.
#include "MonitorFixture.h"

#include "online/monitor/OnlineLetters.h"
#include "platform/PaintBox.h"

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zeph::online;
using zeph::test::MonitorFixture;

namespace {

zeph::recorder::sim::SimConfig recorderLeftRunning() {
  auto config = zeph::test::ecgRecorder();
  config.streamsUnasked = true;
  return config;
}

QStringList listed(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
  return texts;
}

int pixelsOf(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
  return count;
}

}  // namespace

// On a fresh program (no "Control" yet): Test > "Monitor", ECG1 ticked, OK. The monitor asks for no
// frames, draws those the recorder sends, and its close ends the run while the recorder goes on.
TEST(TestMenuMonitor, ShowsTheLiveEcgOfARecorderLeftRunningAndItsCloseEndsIt) {
  MonitorFixture x(recorderLeftRunning());
  TForm1& f = x.form();
  x.window.language.set(1);
  f.MenuItem("Monitor1")->trigger();
  ASSERT_TRUE(ControlForm->isVisible());
  const QStringList bands{"ECG1", "ECG2", "Pulse Wave 1", "Pulse Wave 2"};
  EXPECT_EQ(listed(*ControlForm->ListBox1), bands);
  ASSERT_TRUE(ControlForm->CheckBox(kEcg1)->isEnabled()) << "offered before a recorder was asked for its channels";
  x.tick(kEcg1);
  EXPECT_EQ(listed(*ControlForm->ListBox1), bands) << "ECG1 is listed once";
  x.sim.clearReceived();
  x.ok();
  ASSERT_TRUE(x.pumpUntil([&] { return f.FrameCount > 300; })) << x.commands();
  EXPECT_EQ(x.commands(), "0pq") << "the monitor listens: it never asks for frames";
  EXPECT_EQ(f.OnLineIdle, 0);
  EXPECT_EQ(f.MonitorMode, 1);
  EXPECT_EQ(f.BandCount, 4);
  EXPECT_GT(pixelsOf(ProgressForm->PaintBox1->Canvas.image(), Aqua), 50) << "the ECG1 band drawn";
  EXPECT_TRUE(x.window.dialogs.messages.empty());

  x.sim.clearReceived();
  f.CloseOnLine_SpeedBtn->click();
  EXPECT_FALSE(ProgressForm->isVisible());
  EXPECT_EQ(f.OnLineIdle, 1);
  EXPECT_EQ(f.MonitorMode, 0);
  EXPECT_FALSE(f.OnLineTimer->isActive());
  EXPECT_TRUE(x.received("0q")) << x.commands();
  const std::int64_t drawn = f.FrameCount;
  ASSERT_TRUE(x.pumpUntil([&] { return x.sim.streaming() && x.sim.sentFrames().size() > 100; }))
      << "the recorder goes on sending";
  EXPECT_EQ(f.FrameCount, drawn) << "nothing reaches the closed monitor";
  EXPECT_TRUE(x.window.dialogs.messages.empty());
}

// Test > "Monitor" and Cancel: the recorder left running meets a "Control" run as any recorder does,
// asked for its frames.
TEST(TestMenuMonitor, CancelledItLeavesControlsRunAskingForFrames) {
  MonitorFixture x(recorderLeftRunning());
  TForm1& f = x.form();
  f.MenuItem("Monitor1")->trigger();
  ControlForm->BitBtn2->click();  // Cancel
  EXPECT_FALSE(ControlForm->isVisible());
  EXPECT_EQ(f.MonitorMode, 0);
  EXPECT_EQ(f.OnLineIdle, 1);
  ASSERT_TRUE(x.startRun()) << x.commands();
  EXPECT_NE(x.commands().find('e'), std::string::npos) << x.commands();
  EXPECT_EQ(f.BandCount, 1);
  f.CloseOnLine_SpeedBtn->click();
  EXPECT_EQ(f.OnLineIdle, 1);
}

// OK with an ECG recorder and neither ECG box ticked says what it needs instead of doing nothing; on a
// fresh program the monitor's boxes are offered, and ticked they start it.
TEST(TestMenuMonitor, OkWithoutAnEcgBoxSaysWhatItNeeds) {
  struct Case {
    const char* name;
    int language;
    bool control;  // opened by "Control" (else Test > "Monitor" on a fresh program)
    std::array<std::uint8_t, 14> table;
    const char* text;
  };
  const std::array<std::uint8_t, 14> ecg{'E', 1, 'C', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0};
  const std::array<std::uint8_t, 14> breath{'B', 1, 'A', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0};
  const Case cases[] = {
      {"monitor, Bulgarian", 0, false, ecg, "Изберете ЕКГ1 или ЕКГ2!"},
      {"monitor, English", 1, false, ecg, "Choose ECG1 or ECG2!"},
      {"Control with ECG1 and ECG2", 1, true, ecg, "Choose ECG1 or ECG2!"},
      {"Control with a recorder of no ECG", 0, true, breath, "Рекордерът не предава нито ЕКГ1, нито ЕКГ2!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = zeph::test::ecgRecorder();
    config.channelTable = c.table;
    MonitorFixture x(config);
    TForm1& f = x.form();
    x.window.language.set(c.language);
    if (c.control) {
      x.openControl();
      ASSERT_TRUE(x.received("q")) << "the detection's exchange has ended";
    } else {
      f.MenuItem("Monitor1")->trigger();
    }
    ASSERT_TRUE(ControlForm->isVisible());
    x.sim.clearReceived();
    x.ok();
    ASSERT_EQ(x.window.dialogs.messages.size(), 1u);
    EXPECT_EQ(x.window.dialogs.messages[0].text, QString::fromUtf8(c.text));
    EXPECT_TRUE(ControlForm->isVisible());
    EXPECT_EQ(f.OnLineIdle, 1);
    EXPECT_TRUE(x.sim.received().empty()) << "nothing asked of the recorder";
    if (c.table == breath) continue;
    x.window.dialogs.messages.clear();
    ASSERT_TRUE(ControlForm->CheckBox(kEcg1)->isEnabled());
    x.tick(kEcg1);
    x.ok();
    EXPECT_EQ(f.OnLineIdle, 0) << "the run started";
    EXPECT_TRUE(x.window.dialogs.messages.empty());
    f.CloseOnLine_SpeedBtn->click();
  }
}
