// The on-line run against the simulated recorder: "&Control", the channel dialog's OK and what it
// starts, the patient-data page inside a run, the end of the run.
#include "MonitorFixture.h"

#include "online/StressPanels.h"
#include "online/monitor/OnlineLetters.h"
#include "platform/PaintBox.h"
#include "platform/StatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zeph::online;
using zeph::test::MonitorFixture;

namespace {

void fillPatientPage() {
  ProgressForm->Edit1->setText("Ivan Petrov");
  ProgressForm->Edit2->setText("05/11/49");
  ProgressForm->Edit3->setText("82");
  ProgressForm->Edit4->setText("178");
}

}  // namespace

TEST(MonitorRun, OkProbesTheRecorderStartsTheStreamAndTheMonitorDrawsIt) {
  MonitorFixture x;
  TForm1& f = x.form();
  x.window.language.set(1);
  ASSERT_TRUE(x.startRun({kEcg2, kHeartRate}));
  EXPECT_EQ(x.commands().substr(0, 5), "0pq0e") << x.commands();
  // The recorder's reply to 'p' carries p: no patient page without a stress test.
  EXPECT_FALSE(ProgressForm->PatDataPanel->isVisible());
  EXPECT_TRUE(ProgressForm->isVisible());
  EXPECT_FALSE(ControlForm->isVisible());
  EXPECT_EQ(f.OnLineIdle, 0);
  EXPECT_EQ(f.ChannelListsValid, 1);
  EXPECT_TRUE(f.OnLineTimer->isActive());
  EXPECT_FALSE(f.CloseOnLine_SpeedBtn->isHidden());
  EXPECT_TRUE(f.SpeedButton9->isEnabled());
  EXPECT_EQ(f.StatusBar1->PanelText(6), "Sound OFF") << "muted at start-up";
  EXPECT_EQ(f.AlarmSoundsLeft, kMutedSoundsLeft);
  EXPECT_EQ(f.BandCount, 2);
  EXPECT_TRUE(ProgressForm->ListBox(2)->isVisible()) << "the heart-rate box";
  // Frames arrive through the receive thread and are drawn in the ECG1 band's colour.
  ASSERT_TRUE(x.pumpUntil([&] { return f.FrameCount > 200; }));
  EXPECT_EQ(f.OnLineThread->SuspendCount(), 0);
  const QImage& bands = ProgressForm->PaintBox1->Canvas.image();
  int aqua = 0;
  for (int y = 0; y < bands.height(); ++y)
    for (int x0 = 0; x0 < bands.width(); ++x0) aqua += bands.pixelColor(x0, y) == Aqua;
  EXPECT_GT(aqua, 50) << bands.width() << "x" << bands.height() << " band " << f.BandHeight << "x" << f.BandWidth << " lead " << int(f.LeadSweepChannel) << " sweep " << f.SweepX[0];
}

TEST(MonitorRun, PatientPageShownWhenTheRecorderAsksForItOrForAStressTest) {
  struct Case {
    std::array<std::uint8_t, 3> probe;
    bool stress;
    bool page;
  };
  const Case cases[] = {{{'p', 'p', 'p'}, false, false}, {{'x', 'x', 'p'}, false, false}, {{'x', 'x', 'x'}, false, true},
                        {{'p', 'p', 'p'}, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stress);
    auto config = zeph::test::ecgRecorder();
    config.probeReply = c.probe;
    MonitorFixture x(config);
    x.openControl();
    x.tick(kEcg1);
    if (c.stress) {
      ControlForm->SpeedButton1->click();  // "VO2"
      x.tick(kVeloTest);
    }
    x.ok();
    EXPECT_EQ(ProgressForm->PatDataPanel->isVisible(), c.page);
    if (c.page) {
      EXPECT_EQ(ProgressForm->Edit5->isEnabled(), c.stress) << "the identity number only for a stress test";
      EXPECT_TRUE(ProgressForm->Edit1->text().isEmpty());
    }
    EXPECT_EQ(x.form().SpeedButton16->isEnabled(), !c.stress) << "\"Run record\" waits for a stress test's patient";
  }
}

namespace {
// "&Control" with ECG1 and the bicycle test, OK: the stress run's patient page opens.
void OpenStressPatientPage(MonitorFixture& x) {
  x.openControl();
  ASSERT_TRUE(x.received("q"));
  x.tick(kEcg1);
  ControlForm->SpeedButton1->click();  // "VO2"
  x.tick(kVeloTest);
  x.ok();
  ASSERT_TRUE(ProgressForm->PatDataPanel->isVisible());
}
}  // namespace

// Test > "Monitor" and its Cancel leave no monitor mode behind: the next stress run asks the recorder
// for its frames and waits for "Start record", instead of finding the link silent and ending.
TEST(MonitorRun, AMonitorCancelledLeavesTheNextStressRunWaitingForStartRecord) {
  MonitorFixture x;
  TForm1& f = x.form();
  x.window.language.set(1);
  f.MenuItem("Monitor1")->trigger();
  ASSERT_TRUE(ControlForm->isVisible());
  ControlForm->BitBtn2->click();  // Cancel
  EXPECT_FALSE(ControlForm->isVisible());
  EXPECT_EQ(f.MonitorMode, 0);
  ASSERT_NO_FATAL_FAILURE(OpenStressPatientPage(x));
  ASSERT_TRUE(x.pumpUntil([&] { return f.FrameCount > 20; })) << x.commands();
  fillPatientPage();
  ProgressForm->Edit5->setText("7");
  ProgressForm->RadioButton1->click();
  ProgressForm->BitBtn1->click();
  ASSERT_FALSE(ProgressForm->PatDataPanel->isVisible());
  // The stream goes on after the patient block: the run waits for "Start record".
  const std::int64_t framesAfterPage = f.FrameCount;
  ASSERT_TRUE(x.pumpUntil([&] { return f.FrameCount > framesAfterPage + 20; }));
  EXPECT_EQ(f.OnLineIdle, 0);
  EXPECT_TRUE(f.SpeedButton16->isEnabled());
  EXPECT_TRUE(x.window.dialogs.messages.empty());
  f.CloseOnLine_SpeedBtn->click();
}

// A stress run's patient page comes whole and in front of the stress panels that the set-up lays out
// after it, with the keys in its first empty field: digits typed for the patient never reach the stage
// settings behind it. The second start, after a run that ended, is no different.
TEST(MonitorRun, AStressRunsPatientPageIsWholeInFrontAndTakesTheKeys) {
  MonitorFixture x;
  TForm1& f = x.form();
  TProgressForm& w = *ProgressForm;
  TStressPanels& stress = *w.Stress;
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    ASSERT_NO_FATAL_FAILURE(OpenStressPatientPage(x));
    ASSERT_FALSE(stress.ConfigPanel->isHidden());
    EXPECT_TRUE(w.rect().contains(w.PatDataPanel->geometry())) << "whole inside the window";
    for (QWidget* control : std::initializer_list<QWidget*>{w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.BitBtn1}) {
      EXPECT_EQ(w.childAt(control->mapTo(&w, control->rect().center())), control) << control->objectName().toStdString();
    }
    ASSERT_EQ(w.focusWidget(), w.Edit1);
    const QString stageMinutes = stress.ComboBox1->currentText();
    QTest::keyClicks(w.focusWidget(), "13");
    EXPECT_EQ(w.Edit1->text(), "13");
    EXPECT_FALSE(stress.ComboBox1->isEnabled()) << "the stage settings take no keys while the page is open";
    w.Edit1->setText("Ivan Petrov");
    w.Edit2->setText("05/11/49");
    w.Edit3->setText("82");
    w.Edit4->setText("178");
    w.Edit5->setText("3");
    w.RadioButton1->click();  // a stress run's page starts with no sex chosen
    w.BitBtn1->click();
    EXPECT_FALSE(w.PatDataPanel->isVisible());
    EXPECT_TRUE(stress.ComboBox1->isEnabled());
    EXPECT_EQ(stress.ComboBox1->currentText(), stageMinutes);
    f.CloseOnLine_SpeedBtn->click();
    ASSERT_EQ(f.OnLineIdle, 1);
  }
}

// The next stress run is another patient's: the page starts with every field empty and no sex chosen
// (the record is saved under its ID number, its VO2 read from the table of its sex), and OK asks for
// the ID number and the sex as it asks for the other required fields, naming each.
TEST(MonitorRun, ANewStressRunsPatientPageStartsEmptyAndAsksForTheSex) {
  MonitorFixture x;
  TForm1& f = x.form();
  TProgressForm& w = *ProgressForm;
  const auto fillTexts = [&](const QString& name, const QString& id) {
    w.Edit1->setText(name);
    w.Edit2->setText("05/11/49");
    w.Edit3->setText("82");
    w.Edit4->setText("178");
    w.Edit5->setText(id);
  };
  ASSERT_NO_FATAL_FAILURE(OpenStressPatientPage(x));
  fillTexts("Maria Petrova", "17");
  w.RadioButton2->click();  // Female
  w.CheckBox1->click();     // pacemaker
  w.BitBtn1->click();
  ASSERT_FALSE(w.PatDataPanel->isVisible());
  f.CloseOnLine_SpeedBtn->click();
  ASSERT_EQ(f.OnLineIdle, 1);
  x.window.dialogs.messages.clear();  // the end of a test without "Start record" says so

  ASSERT_NO_FATAL_FAILURE(OpenStressPatientPage(x));
  for (QLineEdit* field : {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5})
    EXPECT_TRUE(field->text().remove('/').trimmed().isEmpty()) << field->objectName().toStdString();
  EXPECT_FALSE(w.RadioButton1->isChecked());
  EXPECT_FALSE(w.RadioButton2->isChecked());
  EXPECT_FALSE(w.CheckBox1->isChecked());
  fillTexts("Ivan Ivanov", "");
  w.BitBtn1->click();
  EXPECT_TRUE(w.PatDataPanel->isVisible()) << "no ID number";
  EXPECT_EQ(w.focusWidget(), w.Edit5);
  w.Edit5->setText("18");
  w.BitBtn1->click();
  EXPECT_TRUE(w.PatDataPanel->isVisible()) << "no sex chosen";
  EXPECT_EQ(w.focusWidget(), w.RadioButton1);
  // Each refused OK says what it needs.
  ASSERT_EQ(x.window.dialogs.messages.size(), 2u);
  EXPECT_EQ(x.window.dialogs.messages[0].text, QString::fromUtf8("Моля, попълнете \"ИД номер\"."));
  EXPECT_EQ(x.window.dialogs.messages[1].text, QString::fromUtf8("Моля, изберете \"Пол\"."));
  w.RadioButton1->click();
  w.BitBtn1->click();
  EXPECT_FALSE(w.PatDataPanel->isVisible());
  EXPECT_EQ(w.MFEdit->text(), QString::fromUtf8("Мъж"));
  f.CloseOnLine_SpeedBtn->click();
}

TEST(MonitorRun, SoundStateFollowsTheSwitch) {
  MonitorFixture x;
  TForm1& f = x.form();
  f.SoundMuted = 0;
  ASSERT_TRUE(x.startRun());
  EXPECT_EQ(f.AlarmSoundsLeft, 0);
  EXPECT_EQ(f.StatusBar1->PanelText(6), QString::fromUtf8("Звук вкл."));
  f.SpeedButton9->click();
  EXPECT_EQ(f.SoundMuted, 1);
  EXPECT_EQ(f.StatusBar1->PanelText(6), QString::fromUtf8("Звук-изкл."));
  f.SpeedButton9->click();
  EXPECT_EQ(f.SoundMuted, 0);
  EXPECT_EQ(f.AlarmSoundsLeft, 0);
}

TEST(MonitorRun, OkWithoutABandStartsNothing) {
  // The multi-channel recorder needs no ECG box: a value box alone reaches the start of the run.
  auto config = zeph::test::ecgRecorder(5);
  config.channelTable = {'E', 1, 'C', 1, 'B', 1, 'A', 1, 0, 0, 0, 0, 0x11, 0};
  MonitorFixture x(config);
  TForm1& f = x.form();
  x.openControl();
  ASSERT_TRUE(x.received("q")) << "the detection's exchange has ended";
  x.tick(kHeartRate);
  ASSERT_EQ(f.GraphicChannelCount, 0);
  ASSERT_EQ(f.DigitalChannelCount, 1);
  x.sim.clearReceived();
  x.ok();
  EXPECT_FALSE(f.OnLineTimer->isActive()) << "no watchdog without a stream";
  EXPECT_EQ(f.OnLineIdle, 1);
  EXPECT_TRUE(ControlForm->isVisible());
  ASSERT_EQ(x.window.dialogs.messages.size(), 1u);
  EXPECT_EQ(x.window.dialogs.messages[0].text, QString::fromUtf8("Изберете поне един аналогов канал!"));
  EXPECT_TRUE(x.sim.received().empty());
}

TEST(MonitorRun, PageOkInARunSendsTheBlockAndResumesTheStream) {
  for (std::uint8_t model : {std::uint8_t{0}, std::uint8_t{7}}) {
    SCOPED_TRACE(int(model));
    auto config = zeph::test::ecgRecorder(model);
    config.probeReply = {'x', 'x', 'x'};
    MonitorFixture x(config);
    TForm1& f = x.form();
    ASSERT_TRUE(x.startRun());
    ASSERT_TRUE(ProgressForm->PatDataPanel->isVisible());
    fillPatientPage();
    x.sim.clearReceived();
    ProgressForm->BitBtn1->click();
    EXPECT_FALSE(ProgressForm->PatDataPanel->isVisible());
    const std::string expected = std::string("0") + (model == 0 ? "PB" : "RB") + "q0e";
    EXPECT_EQ(x.commands().substr(0, expected.size()), expected) << x.commands();
    EXPECT_EQ(x.sim.patientBlock().size(), 60u);
    EXPECT_TRUE(f.OnLineTimer->isActive());
    EXPECT_EQ(f.OnLineThread->SuspendCount(), 0);
    const auto frames = f.FrameCount;
    ASSERT_TRUE(x.pumpUntil([&] { return f.FrameCount > frames + 50; })) << "the stream resumed";
  }
}

TEST(MonitorRun, ThePopupOpensThePageAgainAndItsOkSendsTheBlockAgain) {
  MonitorFixture x;
  TForm1& f = x.form();
  ASSERT_TRUE(x.startRun());
  ProgressForm->PatientDataPanel1->trigger();
  ASSERT_TRUE(ProgressForm->PatDataPanel->isVisible());
  EXPECT_EQ(f.PatientPanelOnLine, 1);
  fillPatientPage();
  x.sim.clearReceived();
  ProgressForm->BitBtn1->click();
  EXPECT_EQ(x.commands().substr(0, 6), "0PBq0e") << x.commands();
}

TEST(MonitorRun, TheCloseButtonEndsTheRun) {
  MonitorFixture x;
  TForm1& f = x.form();
  ASSERT_TRUE(x.startRun());
  x.sim.clearReceived();
  f.CloseOnLine_SpeedBtn->click();
  EXPECT_FALSE(ProgressForm->isVisible());
  EXPECT_EQ(f.OnLineIdle, 1);
  EXPECT_EQ(f.OnLineDisplayActive, 0);
  EXPECT_FALSE(f.OnLineTimer->isActive());
  EXPECT_TRUE(f.CloseOnLine_SpeedBtn->isHidden());
  for (QToolButton* button : {f.SpeedButton9, f.SpeedButton10, f.SpeedButton16, f.SpeedButton8})
    EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
  EXPECT_TRUE(x.received("0q")) << x.commands();
  EXPECT_EQ(f.AlarmSoundsLeft, kMutedSoundsLeft);
  EXPECT_TRUE(f.Timer1->isActive()) << "the main timer runs again";
}
