#include "online/ShowProgress.h"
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

// The simulator logs each byte as its thread reads it: wait for the whole exchange.
::testing::AssertionResult receivedAll(ServiceFixture& x, const std::vector<std::uint8_t>& expected) {
  x.pumpUntil([&] { return x.sim.received().size() >= expected.size(); });
  const auto received = x.sim.received();
  if (received == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "received " << ::testing::PrintToString(received);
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
