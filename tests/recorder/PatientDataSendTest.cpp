#include "online/OnLineControl.h"
#include "online/ShowProgress.h"
#include "online/monitor/ChannelSelection.h"
#include "recorder/ConfigDev.h"

#include "ServiceFixture.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using zeph::recorder::sim::SimConfig;
using zeph::recorder::sim::SimFaults;
using zeph::test::ServiceFixture;

namespace {

// The block for "Иван Петров", no pacemaker, male, 82 kg, 178 cm, born 05/11/49.
std::vector<std::uint8_t> expectedBlock() {
  std::vector<std::uint8_t> block(60, 0);
  const std::vector<std::uint8_t> name{0xC8, 0xE2, 0xE0, 0xED, 0x20, 0xCF, 0xE5, 0xF2, 0xF0, 0xEE, 0xE2};
  std::copy(name.begin(), name.end(), block.begin());
  block[36] = 'N';
  block[37] = '1';
  const auto put = [&block](std::size_t at, const char* text) {
    for (; *text; ++text) block[at++] = static_cast<std::uint8_t>(*text);
  };
  put(43, "82");
  put(46, "178");
  put(49, "05/11/49");
  block[59] = 0xAA;
  return block;
}

// "Patient Data" of the configuration window, the page filled in and its OK pressed.
void sendPatientData(ServiceFixture& x) {
  x.form().Config1Click();
  // The detection's closing 'q' reaches the simulator's log before the log is cleared for the block.
  x.pumpUntil([&] {
    const auto received = x.sim.received();
    return !received.empty() && received.back() == 'q';
  });
  Config->SpeedButton2->click();
  TProgressForm& page = *ProgressForm;
  ASSERT_TRUE(page.PatDataPanel->isVisible());
  page.Edit1->setText(QString::fromUtf8("Иван Петров"));
  page.Edit2->setText("05/11/49");
  page.Edit3->setText("82");
  page.Edit4->setText("178");
  page.RadioButton1->setChecked(true);
  page.CheckBox1->setChecked(false);
  // The configuration window's own exchange ends with its 'q': only then is the log cleared for the
  // page's exchange (the simulator reads on its own thread and may not have logged it yet).
  ASSERT_TRUE(x.pumpUntil([&] { return x.sim.commandCount('q') == 1; }));
  x.sim.clearReceived();
  page.BitBtn1->click();
}

// What '0' sends: a hundred zero bytes and '?' wake the recorder.
std::vector<std::uint8_t> wakeUp() {
  std::vector<std::uint8_t> bytes(100, 0);
  bytes.push_back('?');
  return bytes;
}

// Bytes as text: a run of zero bytes as "<n zeros>", letters as they are, other bytes in hex.
std::string shown(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t end = i;
    while (end < bytes.size() && bytes[end] == 0) ++end;
    if (end > i) {
      text += "<" + std::to_string(end - i) + " zeros>";
      i = end;
      continue;
    }
    const std::uint8_t b = bytes[i++];
    if (std::isprint(b)) text += static_cast<char>(b);
    else text += "<" + std::to_string(b) + ">";
  }
  return text;
}

// The simulator logs each byte as its thread reads it: wait for the whole exchange.
::testing::AssertionResult receivedAll(ServiceFixture& x, const std::vector<std::uint8_t>& expected) {
  x.pumpUntil([&] { return x.sim.received().size() >= expected.size(); });
  const auto received = x.sim.received();
  if (received == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "received " << shown(received) << "\n expected " << shown(expected);
}

bool okSignShown() { return Config->Label6->isVisible() && Config->Shape1->isVisible(); }

}  // namespace

TEST(PatientData, PageOkSendsTheBlockByModel) {
  struct Case {
    std::uint8_t model;
    char letter;
  };
  for (const Case c : {Case{0, 'P'}, Case{7, 'R'}}) {
    SimConfig config;
    config.model = c.model;
    ServiceFixture x(config);
    sendPatientData(x);
    std::vector<std::uint8_t> expected = wakeUp();
    expected.push_back(static_cast<std::uint8_t>(c.letter));
    const auto block = expectedBlock();
    expected.insert(expected.end(), block.begin(), block.end());
    expected.push_back('q');
    EXPECT_TRUE(receivedAll(x, expected)) << c.model;
    EXPECT_EQ(x.sim.patientBlock(), block) << c.model;
    EXPECT_TRUE(okSignShown()) << c.model;
    EXPECT_FALSE(ProgressForm->PatDataPanel->isVisible()) << c.model;
    EXPECT_FALSE(ProgressForm->isVisible()) << "no empty window is left behind";
    EXPECT_EQ(x.form().SendPatientToRecorder, 0) << c.model;
    EXPECT_TRUE(x.window.messageTexts().isEmpty()) << c.model;
    Config->close();
  }
}

TEST(PatientData, RecorderThatDoesNotTakeTheBlockIsReported) {
  struct Case {
    std::uint8_t model;
    SimFaults faults;
  };
  SimFaults silentP;
  silentP.letters['P'].silentTimes = -1;
  SimFaults neverAcknowledged;
  neverAcknowledged.patientBlockNaks = -1;
  for (const Case& c : {Case{0, silentP}, Case{7, neverAcknowledged}}) {
    SimConfig config;
    config.model = c.model;
    ServiceFixture x(config);
    x.sim.setFaults(c.faults);
    sendPatientData(x);
    EXPECT_FALSE(okSignShown()) << c.model;
    EXPECT_TRUE(x.window.messageTexts().contains("Patient data is not sent !!!")) << c.model;
    if (c.model == 0) {
      std::vector<std::uint8_t> expected = wakeUp();
      expected.insert(expected.end(), {'P', 'q'});
      EXPECT_TRUE(receivedAll(x, expected));
    }
    Config->close();
  }
}

namespace {

// The simulator's log ends with the 'q' that closes an exchange.
bool endsWithQ(const ServiceFixture& x) {
  const auto received = x.sim.received();
  return !received.empty() && received.back() == 'q';
}

// Options > "Holter Configuration", then its "Patient Data"; the configuration's exchange is over
// (its closing 'q' logged) when the page opens, and the log starts afresh for the page's own. The
// exchange before it must have ended in the log: the log is cleared for the configuration's, whose
// only 'q' is its last byte (a count of 'q' taken meanwhile could miss one the simulator has logged but
// not yet counted).
void openConfigurationPage(ServiceFixture& x) {
  x.sim.clearReceived();
  x.form().MenuItem("Config1")->trigger();
  ASSERT_TRUE(x.pumpUntil([&] { return endsWithQ(x); }));
  x.sim.clearReceived();
  Config->SpeedButton2->click();
  ASSERT_TRUE(ProgressForm->PatDataPanel->isVisible());
}

// "&Control" with ECG1 and the bicycle test, OK, and the run ended by the monitor's close button: the
// bicycle test stays ticked in the channel selection.
void runAndEndAStressTest(ServiceFixture& x) {
  TForm1& f = x.form();
  emit f.Menu("Control1")->aboutToShow();
  ControlForm->CheckBox(zeph::online::kEcg1)->click();
  ControlForm->SpeedButton1->click();  // "VO2"
  ControlForm->CheckBox(zeph::online::kVeloTest)->click();
  ControlForm->BitBtn1->click();
  ASSERT_TRUE(ProgressForm->PatDataPanel->isVisible());
  ASSERT_TRUE(ProgressForm->Edit5->isEnabled());
  f.CloseOnLine_SpeedBtn->click();
  ASSERT_EQ(f.OnLineIdle, 1);
  // The run's closing 'q' reaches the simulator's log before the log is cleared for the next exchange.
  ASSERT_TRUE(x.pumpUntil([&] { return endsWithQ(x); }));
}

void fillConfigurationPage(bool chooseSex = true) {
  TProgressForm& page = *ProgressForm;
  page.Edit1->setText(QString::fromUtf8("Иван Петров"));
  page.Edit2->setText("05/11/49");
  page.Edit3->setText("82");
  page.Edit4->setText("178");
  if (chooseSex) page.RadioButton1->click();
}

}  // namespace

// A stress test chosen once stays ticked after its run, but the configuration's page only programs the
// recorder: its OK asks for no ID number (the field is closed to typing), sends the block and closes
// the page. The page opens as it did before any run, at its own size and with what was typed.
TEST(PatientData, AfterAStressRunThePageOpensAlikeAndItsOkSendsTheBlock) {
  ServiceFixture x;
  TForm1& f = x.form();
  ASSERT_NO_FATAL_FAILURE(openConfigurationPage(x));
  const QSize designed = ProgressForm->size();
  ProgressForm->BitBtn2->click();
  ASSERT_FALSE(ProgressForm->isVisible());
  Config->close();
  ASSERT_NO_FATAL_FAILURE(runAndEndAStressTest(x));
  const qsizetype messages = x.window.messageTexts().size();  // the test not saved was told
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    ASSERT_NO_FATAL_FAILURE(openConfigurationPage(x));
    TProgressForm& page = *ProgressForm;
    EXPECT_EQ(page.size(), designed);
    EXPECT_EQ(page.PatDataPanel->geometry(), page.rect()) << "the page fills its window";
    EXPECT_FALSE(page.Edit5->isEnabled());
    if (opening == 1) fillConfigurationPage();
    EXPECT_EQ(page.Edit1->text(), QString::fromUtf8("Иван Петров"));
    EXPECT_EQ(page.Edit4->text(), "178");
    page.BitBtn1->click();
    EXPECT_FALSE(page.isVisible());
    std::vector<std::uint8_t> expected = wakeUp();
    expected.push_back('P');
    const auto block = expectedBlock();
    expected.insert(expected.end(), block.begin(), block.end());
    expected.push_back('q');
    EXPECT_TRUE(receivedAll(x, expected));
    EXPECT_EQ(x.window.messageTexts().size(), messages);
    EXPECT_FALSE(f.SpeedButton16->isEnabled()) << "no stress test waits for this patient";
    Config->close();
  }
}

// A refused OK names the field it needs, in the interface's language, and puts the focus there.
TEST(PatientData, ARefusedOkNamesTheFieldItNeeds) {
  struct Case {
    const char* language;  // the menu item that switches to it
    QLineEdit* TProgressForm::*empty;  // left empty (none: no sex chosen)
    const char* text;
  };
  const Case cases[] = {
      {"EnglishLg", &TProgressForm::Edit1, "Please fill in \"Patient Name\"."},
      {"EnglishLg", &TProgressForm::Edit3, "Please fill in \"Weight\"."},
      {"BulgarianLg", &TProgressForm::Edit4, "Моля, попълнете \"Ръст [см]\"."},
      {"EnglishLg", nullptr, "Please choose \"Sex\"."},
      {"BulgarianLg", nullptr, "Моля, изберете \"Пол\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ServiceFixture x;
    x.form().MenuItem(c.language)->trigger();
    ASSERT_NO_FATAL_FAILURE(openConfigurationPage(x));
    TProgressForm& page = *ProgressForm;
    page.ClearPatientFields();  // no sex chosen
    fillConfigurationPage(c.empty != nullptr);
    if (c.empty) (page.*c.empty)->clear();
    const qsizetype before = x.window.messageTexts().size();
    page.BitBtn1->click();
    EXPECT_TRUE(page.PatDataPanel->isVisible());
    ASSERT_EQ(x.window.messageTexts().size(), before + 1);
    EXPECT_EQ(x.window.messageTexts().back(), QString::fromUtf8(c.text));
    EXPECT_EQ(page.focusWidget(), c.empty ? static_cast<QWidget*>(page.*c.empty) : page.RadioButton1);
    Config->close();
  }
}

// The configuration's page opens at its own size each time, whatever language it last opened in:
// after a switch and back it is as large as at a fresh open (the configuration window as wide), and
// neither is smaller than its layout asks.
TEST(PatientData, ThePageOpensAtItsOwnSizeAfterALanguageSwitch) {
  ServiceFixture x;
  const auto openPage = [&](const char* language) {
    x.form().MenuItem(language)->trigger();
    openConfigurationPage(x);
    const std::pair<int, QSize> sizes{Config->width(), ProgressForm->size()};
    for (const QWidget* window : {static_cast<QWidget*>(Config), static_cast<QWidget*>(ProgressForm)}) {
      EXPECT_GE(window->width(), window->sizeHint().width()) << language << window->objectName().toStdString();
      EXPECT_GE(window->height(), window->sizeHint().height()) << language << window->objectName().toStdString();
    }
    ProgressForm->BitBtn2->click();
    Config->close();
    return sizes;
  };
  const auto english = openPage("EnglishLg");
  const auto bulgarian = openPage("BulgarianLg");
  EXPECT_EQ(openPage("EnglishLg"), english);
  EXPECT_EQ(openPage("BulgarianLg"), bulgarian);
}
