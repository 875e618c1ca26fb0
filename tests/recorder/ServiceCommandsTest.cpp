#include "online/OnLineControl.h"
#include "recorder/ConfigDev.h"
#include "recorder/RS232.h"
#include "recorder/TestForm.h"
#include "online/ShowProgress.h"
#include "viewer/gr1_pvn.h"

#include "ServiceFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/ioctl.h>
#include <termios.h>

using zeph::recorder::sim::SimConfig;
using zeph::test::ServiceFixture;

namespace {

// The line speed the kernel holds for the open port (the port sets any speed through termios2).
speed_t portSpeed(const TForm1& f) {
  struct {
    tcflag_t c_iflag, c_oflag, c_cflag, c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed, c_ospeed;
  } tio{};
  if (ioctl(f.Port.handle(), _IOR('T', 0x2A, decltype(tio)), &tio) != 0) return 0;
  return tio.c_ospeed;
}

SimConfig model(std::uint8_t code, std::array<std::uint8_t, 14> table = {'E', 1, 'C', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0}) {
  SimConfig config;
  config.model = code;
  config.number = 321;
  config.channelTable = table;
  return config;
}

}  // namespace

TEST(PortDialog, ApplyPortSettingsTakesOnlyMatchingTexts) {
  ServiceFixture x;
  TForm1& f = x.form();
  struct Case {
    const char* port;
    const char* speed;
    const char* name;
    const char* mode;
  };
  const Case cases[] = {{"COM2:", "57600", "COM2:", "57600,n,8,1"}, {"COM4:", "4800", "COM4:", "4800,n,8,1"},
                        {"COM3", "5760", "COM4:", "4800,n,8,1"}};
  for (const Case& c : cases) {
    RS232SET->ComboBox1->setCurrentText(c.port);
    RS232SET->ComboBox2->setCurrentText(c.speed);
    f.ApplyPortSettings();
    EXPECT_EQ(f.PortName, c.name);
    EXPECT_EQ(f.DcbText, c.mode);
  }
}

TEST(PortDialog, OkSavesTheSpeedAndTheNextOpenUsesIt) {
  ServiceFixture x;
  TForm1& f = x.form();
  f.SaveLoadConfig(0);
  f.ShowPortDialog = [] {
    RS232SET->FormPaint();
    RS232SET->ComboBox2Change(1);  // "57600"
    RS232SET->BitBtn1Click();
  };
  f.RS232Param1Click();
  EXPECT_TRUE(x.noticed("Find COM port. Please wait!", 0));
  EXPECT_EQ(f.ComSpeedSetting, "57600");
  QFile settings(QDir(f.BaseFolder).filePath("Config.TXT"));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_TRUE(settings.readAll().contains("ComSpeed:=57600"));
  EXPECT_EQ(portSpeed(f), 115200u);  // the recorder answered on the open port: not reopened
  f.Port.close();
  std::uint8_t linked = 0;
  f.RecorderCommand('0', &linked);
  EXPECT_EQ(linked, 1);
  EXPECT_EQ(portSpeed(f), 57600u);
}

TEST(TraceWindow, TestModeTracesCommandsAndClosingSwitchesItOff) {
  ServiceFixture x(model(5));
  TForm1& f = x.form();
  f.TestONOFF1Click();
  EXPECT_EQ(f.TestMode, 1);
  EXPECT_TRUE(Form7->isVisible());
  std::array<std::uint8_t, 15> table{};
  f.RecorderCommand('0', &f.OnLineFrame[0]);
  f.RecorderCommand('z', table.data());
  EXPECT_EQ(Form7->ListBox1->item(Form7->ListBox1->count() - 1)->text(), "Command ->'z'");
  EXPECT_EQ(Form7->ListBox2->item(Form7->ListBox2->count() - 14)->text(), zeph::recorder::traceByteLine(1, 'E'));
  Form7->close();
  EXPECT_EQ(f.TestMode, 0);
  EXPECT_EQ(f.TestWindowOn, 0);
  EXPECT_FALSE(Form7->isVisible());
}

// "Show TestFinder" over a main window as large as the screen's free area: the trace window opens at
// the right below the tool bar, whole on the screen, hiding neither the menus nor the tool bar. It is
// placed so again at its next showing, also when the user had moved it away.
// (Run on the test platform's screen, and on a 1920 x 1080 screen at 1x and at 1.5x: tests/recorder.)
TEST(TraceWindow, ShowTestFinderOpensBelowTheToolBarWholeOnTheScreen) {
  ServiceFixture x;
  TForm1& f = x.form();
  const QRect available = f.screen()->availableGeometry();
  f.setGeometry(available);
  f.layout()->activate();
  const QRect menus(f.menuBar()->mapToGlobal(QPoint(0, 0)), f.menuBar()->size());
  const QRect toolBar(f.Bevel1->mapToGlobal(QPoint(0, 0)), f.Bevel1->size());
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    f.MenuItem("ShowTestFinder1")->trigger();
    ASSERT_TRUE(Form7->isVisible());
    const QRect frame = Form7->frameGeometry();
    EXPECT_TRUE(available.contains(frame)) << "on " << available.width() << "x" << available.height();
    EXPECT_FALSE(frame.intersects(menus));
    EXPECT_FALSE(frame.intersects(toolBar));
    EXPECT_EQ(frame.right(), available.right());
    EXPECT_GE(Form7->width(), std::min(900, available.width() * 2 / 3)) << "the lists stay readable";
    Form7->move(available.topLeft());
    f.MenuItem("ShowTestFinder1")->trigger();
    ASSERT_FALSE(Form7->isVisible());
  }
}

namespace {

std::vector<std::uint8_t> speedBytes(std::uint32_t speed) {
  return {static_cast<std::uint8_t>(speed), static_cast<std::uint8_t>(speed >> 8), static_cast<std::uint8_t>(speed >> 16),
          static_cast<std::uint8_t>(speed >> 24)};
}

QStringList lastLines(const QListWidget& list, qsizetype n) {
  QStringList lines;
  for (int i = std::max(0, list.count() - static_cast<int>(n)); i < list.count(); ++i) lines << list.item(i)->text();
  return lines;
}

}  // namespace

// The trace window's speed buttons against the recorder, with the program's own read limits (the four
// bytes of the reply within 40 ms): "REQ to RS" reads the recorder's speed, "SET RS 57600" and
// "SET RS 115200" set it and are answered with it. Pressed first thing, a button opens the link.
TEST(TraceWindow, TheSpeedButtonsAreAnsweredByTheRecorder) {
  ServiceFixture x(model(0));
  TForm1& f = x.form();
  f.LinkTimeouts = {150, 10, 0};
  f.MenuItem("TestONOFF1")->trigger();
  ASSERT_TRUE(Form7->isVisible());
  const struct {
    QToolButton* TForm7::*button;
    bool setsSpeed;
    std::uint32_t speed;
  } presses[] = {{&TForm7::SpeedButton4, false, 115200},
                 {&TForm7::SpeedButton2, true, 57600},
                 {&TForm7::SpeedButton4, false, 57600},
                 {&TForm7::SpeedButton4, false, 57600},
                 {&TForm7::SpeedButton3, true, 115200},
                 {&TForm7::SpeedButton4, false, 115200}};
  for (const auto& press : presses) {
    SCOPED_TRACE((Form7->*press.button)->text().toStdString());
    (Form7->*press.button)->click();
    const auto sent = press.setsSpeed ? speedBytes(press.speed) : std::vector<std::uint8_t>{};
    const auto lines = zeph::recorder::traceExchangeLines({'s', sent, speedBytes(press.speed), true});
    EXPECT_EQ(lastLines(*Form7->ListBox2, lines.receive.size()), lines.receive);
    EXPECT_EQ(lastLines(*Form7->ListBox1, lines.send.size()), lines.send);
    EXPECT_EQ(f.RecorderRsSpeed, press.speed);
  }
  EXPECT_TRUE(Form7->ListBox2->findItems(zeph::recorder::kNotConnectedLine, Qt::MatchExactly).isEmpty());
}

// Live frames of the multi-channel recorder in test mode: the byte the up-down chooses of every frame
// goes to the channel list, with the hooks the program installs.
TEST(TraceWindow, TheChannelListTracesTheChosenByteOfEveryFrame) {
  SimConfig config = model(5);
  config.frameLimit = 30;
  ServiceFixture x(config);
  TForm1& f = x.form();
  f.MenuItem("TestONOFF1")->trigger();
  Form7->ChanUpDown->setValue(2);
  f.Control1Click();
  ASSERT_EQ(f.RecorderModelCode, 5);
  f.RecorderCommand('0', &f.OnLineFrame[0]);
  f.SendCommandRetry('e');
  ASSERT_TRUE(x.pumpUntil([] { return Form7->ListBox3->count() >= 30; }));
  const auto sent = x.sim.sentFrames();
  ASSERT_EQ(sent.size(), 30u);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(Form7->ListBox3->item(i)->text(), QString::number(sent[i][2])) << i;
  f.SendCommandRetry('k');
}

// "All Data": the next tick of the main timer traces every byte waiting at the port as received data
// and clears the port.
TEST(TraceWindow, AllDataTracesTheBytesWaitingAtThePortAtTheNextTick) {
  SimConfig config = model(5);
  config.frameLimit = 4;
  ServiceFixture x(config);
  TForm1& f = x.form();
  f.Timer1->stop();  // the test runs the tick
  f.MenuItem("TestONOFF1")->trigger();
  Form7->SpeedButton5->click();
  ASSERT_EQ(Form7->SpeedButton5->text(), "All Data");
  f.RecorderCommand('0', &f.OnLineFrame[0]);
  f.SendCommandRetry('e');
  f.SuspendOnLineThread();  // the frames stay at the port
  ASSERT_TRUE(x.pumpUntil([&] { return f.Port.inputCount() >= 4 * 13; }));
  const int before = Form7->ListBox2->count();
  f.Timer1Timer();
  const auto sent = x.sim.sentFrames();
  ASSERT_EQ(sent.size(), 4u);
  std::vector<std::uint8_t> bytes;
  for (const auto& frame : sent) bytes.insert(bytes.end(), frame.begin(), frame.end());
  const QStringList expected = zeph::recorder::TraceReply(0, int(bytes.size()), '2', bytes.data(), 1).receive;
  ASSERT_EQ(Form7->ListBox2->count() - before, expected.size());
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(Form7->ListBox2->item(before + i)->text(), expected[i]) << i;
  EXPECT_EQ(f.Port.inputCount(), 0);
  EXPECT_TRUE(Form7->isVisible());
}

TEST(ConfigDialog, SetUpPerModel) {
  struct Case {
    int model;  // -1: the recorder stays silent
    const char* caption;
    bool clockButton, formatButton;
    QRadioButton* TConfig::*selected;
  };
  const Case cases[] = {
      {0, "VK-17 Holter System    Ser.No. 5A17C0DE-321", true, true, &TConfig::RadioButton3},
      {7, "VK-17 Holter System    Ser.No. 5A17C0DE-321", true, true, &TConfig::RadioButton3},
      {1, "BP Holter System    DeviceNumber-321", true, false, &TConfig::RadioButton2},
      {5, "TR6 Holter System    DeviceNumber-321", false, false, &TConfig::RadioButton1},
      {-1, "Undefined Holter System    DeviceNumber-0", false, false, nullptr},
  };
  for (const Case& c : cases) {
    ServiceFixture x(model(static_cast<std::uint8_t>(c.model < 0 ? 0 : c.model)));
    if (c.model < 0) {
      zeph::recorder::sim::SimFaults faults;
      faults.letters['h'].silentTimes = -1;
      x.sim.setFaults(faults);
    }
    x.form().Config1Click();
    x.form().Config1Click();  // again while open: showing no longer brings the hidden buttons back
    TConfig& config = *Config;
    EXPECT_EQ(config.GroupBox1->title(), c.caption);
    EXPECT_EQ(config.BitBtn3->isVisible(), c.clockButton) << c.model;
    EXPECT_EQ(config.SpeedButton1->isVisible(), c.formatButton) << c.model;
    if (c.selected) {
      EXPECT_TRUE((config.*c.selected)->isChecked()) << c.model;
    }
    EXPECT_TRUE(config.BitBtn1->isEnabled());
    if (c.model < 0) {
      EXPECT_FALSE(config.RadioButton3->isEnabled());
      EXPECT_FALSE(config.SpeedButton2->isVisible());
      EXPECT_FALSE(config.SpeedButton2->isEnabled());
    }
    if (c.model == 0) {  // two ECG channels: ECG1 and ECG2 ticked, nothing to choose
      EXPECT_TRUE(config.CheckBox3->isChecked() && config.CheckBox4->isChecked());
      EXPECT_FALSE(config.CheckBox1->isEnabled());
    }
    config.close();
  }
}

TEST(ControlCommand, ChannelTableDecidesBoxesAndSamplePeriod) {
  using namespace zeph::recorder;
  struct Case {
    std::array<std::uint8_t, 14> table;
    float period;
    bool so2;
  };
  const Case cases[] = {
      {{'E', 1, 'C', 1, 'P', 1, 'W', 1, 'B', 1, 'A', 1, 0x11, 0}, 7.8125f, true},
      {{'E', 1, 'C', 1, 'W', 1, 'P', 1, 'B', 1, 'A', 1, 0x11, 0}, 7.8125f, false},
      {{'E', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0}, 15.625f, false},
  };
  for (const Case& c : cases) {
    ServiceFixture x(model(5, c.table));
    TForm1& f = x.form();
    f.Control1Click();
    EXPECT_EQ(f.OnLineSamplePeriod, c.period);
    EXPECT_EQ(ControlForm->CheckBox(kSo2GraphicBox)->isEnabled(), c.so2);
    EXPECT_EQ(ControlForm->CheckBox(kSo2DigitalBox)->isEnabled(), c.so2);
    EXPECT_EQ(f.OnLineWindowBuf.size(), 77u);
    EXPECT_EQ(f.EcgHistory1[0], c.period == 15.625f ? 128 : 0);
    EXPECT_EQ(f.DetectorSamplePeriod, c.period);
    EXPECT_TRUE(ControlForm->isVisible()) << "the channel selection opens";
    ControlForm->hide();
  }
}

// "&Control" leaves none of the study's views behind, and a monitor window left from a run goes away
// centred and halved in height.
TEST(ControlCommand, DetectionClearsTheViewsAndPutsAwayTheMonitor) {
  ServiceFixture x(model(5));
  TForm1& f = x.form();
  f.GrOpen[1] = 1;
  Form2->show();
  f.Image1->show();
  f.Label10->show();
  f.DiagramKind = 4;
  f.DiagramPaintEnabled = 1;
  f.OnLineIdle = 0;
  ProgressForm->PatDataPanel->hide();  // the monitor view of a run
  ProgressForm->resize(400, 300);
  ProgressForm->show();
  emit f.Menu("Control1")->aboutToShow();
  EXPECT_FALSE(Form2->isVisible());
  EXPECT_FALSE(f.Image1->isVisible());
  EXPECT_FALSE(f.Label10->isVisible());
  EXPECT_EQ(f.DiagramKind, 0);
  EXPECT_EQ(f.DiagramPaintEnabled, 0);
  EXPECT_FALSE(ProgressForm->isVisible());
  EXPECT_EQ(f.OnLineIdle, 1);
  EXPECT_EQ(ProgressForm->height(), 150);
  EXPECT_EQ(ProgressForm->x(), (f.Client->width() - 400) / 2);
  EXPECT_TRUE(ControlForm->isVisible());
}

TEST(ControlCommand, IncompleteTableGivesTheNoticeForTwoAndAHalfSeconds) {
  ServiceFixture x(model(0));
  zeph::recorder::sim::SimFaults faults;
  faults.letters['z'].cutTo = 9;
  x.sim.setFaults(faults);
  TForm1& f = x.form();
  f.Control1Click();
  EXPECT_TRUE(x.noticed("RS232 not respond! Please, check the RS cable connection!", 2500));
  EXPECT_EQ(f.MessageHideMs, 2500);
  EXPECT_FALSE(ControlForm->isVisible());
  EXPECT_EQ(f.RecorderKind, 2);  // the ECG recorder's clock was still set
  EXPECT_FALSE(ControlForm->CheckBox(zeph::recorder::kEcg1Box)->isEnabled());
}
