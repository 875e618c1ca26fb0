/*
 * Drives the configuration dialog's card format against a simulated recorder. A model 0 recorder
 * is sent format.smc in blocks, with the dialog's buttons locked until the format ends, succeeds,
 * fails or times out. A model 7 recorder needs no file and reports the format complete at once.
 * The fixture opens the dialog first; each test then clicks SpeedButton1 and pumps events until
 * CardFormatActive returns to 0.
 */
#include "recorder/ConfigDev.h"

#include "ServiceFixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using zeph::recorder::sim::SimConfig;
using zeph::test::ServiceFixture;

namespace {

// The default reply 'v' answers the card check; passing 'x' makes the check fail, as if no card
// were inserted.
SimConfig ecgRecorder(std::uint8_t model, std::uint8_t cardCheckReply = 'v') {
  SimConfig config;
  config.model = model;
  config.formatBlocks = 3;
  config.cardCheckReply = cardCheckReply;
  return config;
}

QByteArray formatImage() {
  QByteArray bytes;
  // 3 * 530 - 100 = 1490 bytes, so the last of the three blocks is 100 bytes short of full.
  for (int i = 0; i < 3 * 530 - 100; ++i) bytes.append(static_cast<char>(i * 13 + 1));
  return bytes;
}

struct CardFormatFixture : ServiceFixture {
  explicit CardFormatFixture(SimConfig config) : ServiceFixture(std::move(config)) {
    form().Config1Click();
  }
  // All five buttons must be enabled at once, so a single button left locked makes this false.
  bool buttonsEnabled() const {
    return Config->SpeedButton1->isEnabled() && Config->SpeedButton2->isEnabled() && Config->BitBtn1->isEnabled() &&
           Config->BitBtn2->isEnabled() && Config->BitBtn3->isEnabled();
  }
};

}  // namespace

TEST(CardFormat, StreamedFormatSendsTheFileInBlocksAndEnds) {
  CardFormatFixture x(ecgRecorder(0));
  x.window.folder.write("format.smc", formatImage());
  TForm1& f = x.form();
  Config->SpeedButton1Click();
  // The question before the card is wiped defaults to Cancel: Enter alone formats nothing.
  ASSERT_FALSE(x.window.dialogs.messages.empty());
  EXPECT_EQ(x.window.dialogs.messages[0].flags & 0xFu, zeph::platform::MB_OKCANCEL);
  EXPECT_TRUE(x.window.dialogs.messages[0].flags & zeph::platform::MB_DEFBUTTON2);
  EXPECT_FALSE(x.buttonsEnabled());
  EXPECT_EQ(Config->ProgressBar1->maximum(), 1762);
  ASSERT_TRUE(x.pumpUntil([&] { return f.CardFormatActive == 0; }));

  QByteArray sent;
  for (const auto& block : x.sim.formatBlocks()) sent.append(reinterpret_cast<const char*>(block.data()), block.size());
  // The blocks joined together are the image followed by 100 bytes of 0xFF, which fill out the
  // short final block.
  EXPECT_EQ(sent, formatImage() + QByteArray(100, '\xFF'));
  EXPECT_TRUE(x.window.messageTexts().contains("SMC format is done !")) << x.window.messageTexts().join("|").toStdString();
  EXPECT_TRUE(x.buttonsEnabled());
  EXPECT_FALSE(Config->ProgressBar1->isVisible());
  EXPECT_GT(f.FormatBlockCount, 3);
  EXPECT_FALSE(f.FormatFileStream);

  // A second format starts again at 0 % and at the first block.
  x.sim.clearReceived();
  Config->SpeedButton1Click();
  EXPECT_EQ(f.FormatFilePos, 0);
  EXPECT_EQ(Config->PanelPersent->text(), "0%");
  ASSERT_TRUE(x.pumpUntil([&] { return f.CardFormatActive == 0; }));
  EXPECT_EQ(x.sim.formatBlocks().size(), 3u);
}

TEST(CardFormat, RefusedStarts) {
  {
    CardFormatFixture x(ecgRecorder(0));
    Config->SpeedButton1Click();
    EXPECT_TRUE(x.window.messageTexts().contains("Missing format file! Can not format SMC "));
    EXPECT_EQ(x.form().CardFormatActive, 0);
    EXPECT_TRUE(x.buttonsEnabled());
  }
  {
    CardFormatFixture x(ecgRecorder(0, 'x'));
    x.window.folder.write("format.smc", formatImage());
    Config->SpeedButton1Click();
    EXPECT_TRUE(x.window.messageTexts().contains("Missing SMC! Please, insert card in the Holter "));
    // The card check is sent 20 times before the start is refused.
    EXPECT_EQ(x.sim.commandCount('v'), 20);
    EXPECT_EQ(x.form().CardFormatActive, 0);
  }
}

TEST(CardFormat, SilentRecorderEndsTheFormat) {
  CardFormatFixture x(ecgRecorder(0));
  x.window.folder.write("format.smc", formatImage());
  zeph::recorder::sim::SimFaults faults;
  // silentTimes of -1 keeps the recorder silent to 'c' on every request. With only 100 ms of
  // silence allowed, the format gives up quickly and releases its file stream.
  faults.letters['c'].silentTimes = -1;
  x.sim.setFaults(faults);
  x.form().CardFormatSilenceMs = 100;
  Config->SpeedButton1Click();
  ASSERT_TRUE(x.pumpUntil([&] { return x.form().CardFormatActive == 0; }));
  EXPECT_EQ(Config->Panel1->text(), "Card is not formated!");
  EXPECT_TRUE(x.buttonsEnabled());
  EXPECT_FALSE(x.form().FormatFileStream);
}

TEST(CardFormat, RecorderFormatsItsOwnCard) {
  CardFormatFixture x(ecgRecorder(7));
  Config->SpeedButton1Click();
  // No format.smc was written for this recorder, yet the bar stands at 180 and 100% straight after
  // the click, with no events pumped.
  EXPECT_EQ(Config->ProgressBar1->value(), 180);
  EXPECT_EQ(Config->PanelPersent->text(), "100%");
  EXPECT_EQ(Config->Panel1->text(), "Format complete!");
}
