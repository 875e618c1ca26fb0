// The receive thread and ReceiveByte end to end: live frames from the simulated recorder reach the
// frame display through the main thread, commands keep their replies, the card format runs.
#include "recorder/core/LinkFixture.h"
#include "recorder/core/SelfSuspensionStress.h"

#include "recorder/RS_ONLine.h"
#include "shell/PVNMain.h"
#include "support/ScriptedDialogs.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using zeph::test::simConfigWithRecords;

namespace {

using Bytes = std::vector<std::uint8_t>;

void spinUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

// The main form talking to a simulated recorder, with the frame display and the heart recorded.
struct FormOnSimulator {
  explicit FormOnSimulator(zeph::recorder::sim::SimConfig config) : sim(std::move(config)) {
    qputenv("ZEPH_COM1", sim.devicePath().toLocal8Bit());
    form.PortName = "COM1:";
    form.DcbText = "115200,n,8,1";
    form.LinkTimeouts = zeph::test::kTestTimeouts;
    form.RecorderModelCode = sim.config().model;
    form.OnLineDisplayHook = [this](int argument) {
      EXPECT_EQ(argument, 1);
      shown.push_back(form.OnLineFrame);
    };
    form.HeartImageHook = [this](bool visible) { heart.push_back(visible); };
    form.HeartBeepHook = [this] { ++beeps; };
  }
  bool connect() {
    std::uint8_t linked = 0;
    form.RecorderCommand('0', &linked);
    return linked == 1;
  }
  // Links up and starts the live frames the way the on-line start does.
  bool startFrames(const zeph::recorder::sim::SimFaults& faults = {}) {
    sim.setFaults(faults);
    if (!connect()) return false;
    form.FrameIndex = 0;
    form.SendCommandRetry('e');
    return form.OnLineFrame[0] == 'e';
  }

  zeph::test::ProgramFolder folder;
  zeph::test::ScriptedDialogs dialogs;
  zeph::recorder::sim::RecorderSimulator sim;
  TForm1 form;
  std::vector<zeph::recorder::OnLineFrameBytes> shown;
  std::vector<bool> heart;
  int beeps = 0;
};

}  // namespace

TEST(ReceiveThread, StartsSuspendedOnce) {
  FormOnSimulator f(simConfigWithRecords(0, 1));
  ASSERT_NE(f.form.OnLineThread, nullptr);
  EXPECT_TRUE(f.form.OnLineThread->Suspended());
  EXPECT_EQ(f.form.OnLineThread->SuspendCount(), 1);
}

TEST(ReceiveThread, TenSecondsOfFramesEachShownOnceAndACommandKeepsItsReply) {
  for (std::uint8_t model : {std::uint8_t{0}, std::uint8_t{5}}) {
    SCOPED_TRACE(int(model));
    auto config = simConfigWithRecords(model, 1);
    config.frameLimit = 1280;  // ten seconds
    FormOnSimulator f(config);
    int traced = 0;
    f.form.TestMode = 1;
    f.form.TestFrameHook = [&](const zeph::recorder::OnLineFrameBytes&) { ++traced; };
    ASSERT_TRUE(f.startFrames());
    EXPECT_EQ(f.form.OnLineThread->SuspendCount(), 0);
    EXPECT_FALSE(f.form.OnLineThread->Suspended());
    // The simulator notes a frame after writing it, so the display can be a frame ahead of that note.
    spinUntil([&] { return f.shown.size() >= 1280 && f.sim.sentFrames().size() >= 1280; }, 60000);
    const auto sent = f.sim.sentFrames();
    ASSERT_EQ(sent.size(), 1280u);
    ASSERT_EQ(f.shown.size(), sent.size());
    const int compared = model == 0 ? 13 : 11;  // the multi-channel trailer is cleared once shown
    for (std::size_t i = 0; i < sent.size(); ++i)
      ASSERT_TRUE(std::equal(f.shown[i].begin(), f.shown[i].begin() + compared, sent[i].begin())) << "frame " << i;
    EXPECT_EQ(traced, model == 5 ? 1280 : 0) << "test mode traces the multi-channel frames";

    // A command while the recorder streams gets its own reply, and the thread stays out of it.
    f.sim.configure(simConfigWithRecords(model, 1));
    f.form.SendCommandRetry('e');
    spinUntil([&] { return f.shown.size() >= 1300; }, 20000);
    f.form.SendCommandRetry('k');
    EXPECT_EQ(f.form.OnLineFrame[0], 'k');
    EXPECT_EQ(f.form.OnLineThread->SuspendCount(), 1);
    // A whole frame arrives and stays in the port: the suspended thread hands nothing over.
    const std::size_t shownAtCommand = f.shown.size();
    const auto frame = f.sim.sentFrames().front();
    f.sim.sendRaw({frame.begin(), frame.end()});
    spinUntil([&] { return f.form.Port.inputCount() >= 13; }, 30000);
    EXPECT_GE(f.form.Port.inputCount(), 13);
    EXPECT_EQ(f.shown.size(), shownAtCommand) << "nothing reaches the display while suspended";
  }
}

TEST(ReceiveThread, BrokenTrailerCostsTheFramesUntilTheNextTrailer) {
  FormOnSimulator f(simConfigWithRecords(0, 1));
  zeph::recorder::sim::SimFaults faults;
  faults.breakTrailerAtFrame = 20;
  ASSERT_TRUE(f.startFrames(faults));
  spinUntil([&] { return f.shown.size() >= 60; }, 20000);
  f.form.SendCommandRetry('k');
  ASSERT_GE(f.shown.size(), 60u);
  const auto sent = f.sim.sentFrames();
  // Frame 20 fails its check, the hunt ends on frame 21's trailer, frame 22 is the next shown.
  EXPECT_EQ(f.shown[19], sent[19]);
  EXPECT_EQ(f.shown[20], sent[22]);
  EXPECT_EQ(f.form.WaitForCommEvents, 1);
}

TEST(ReceiveThread, LinkSilenceWatchRunsWhileTheRecorderIsSilent) {
  FormOnSimulator f(simConfigWithRecords(0, 1));
  zeph::recorder::sim::SimFaults faults;
  faults.silenceAfterFrames = 10;
  faults.silenceMs = 4000;
  ASSERT_TRUE(f.startFrames(faults));
  spinUntil([&] { return f.shown.size() >= 11; }, 5000);
  std::int32_t silentMs = 0;
  spinUntil([&] {
    f.form.StopWatch(silentMs, 1, true);
    return silentMs >= 2000 || f.shown.size() > 11;
  }, 10000);
  EXPECT_GE(silentMs, 2000);
  EXPECT_EQ(f.shown.size(), 11u) << "nothing arrives while the recorder is silent";
  spinUntil([&] { return f.shown.size() >= 20; }, 10000);
  f.form.StopWatch(silentMs, 1, true);
  EXPECT_LT(silentMs, 2000) << "every frame byte restarts the watch";
  f.form.SendCommandRetry('k');
}

TEST(ReceiveThread, HeartBlinkBeepsOnceUnlessSoundIsOff) {
  for (std::uint8_t muted : {std::uint8_t{0}, std::uint8_t{1}}) {
    FormOnSimulator f(simConfigWithRecords(0, 1));
    f.form.SoundMuted = muted;
    ASSERT_TRUE(f.startFrames());
    f.form.HeartBlinkCount = 4;
    spinUntil([&] { return f.form.HeartBlinkCount == 0 && !f.heart.empty() && !f.heart.back(); }, 5000);
    f.form.SendCommandRetry('k');
    EXPECT_EQ(f.heart, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(f.beeps, muted == 0 ? 1 : 0);
  }
}

TEST(ReceiveThread, CardFormatExchange) {
  auto config = simConfigWithRecords(0, 1);
  config.formatBlocks = 3;
  FormOnSimulator f(config);
  QByteArray image(1200, 0);
  for (int i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 7);
  f.folder.write("format.smc", image);
  std::vector<QString> percents;
  int steps = 0;
  f.form.FormatHooks.showPercent = [&](const QString& text) { percents.push_back(text); };
  f.form.FormatHooks.step = [&] { ++steps; };
  ASSERT_TRUE(f.connect());

  // What the card format does before the recorder takes over.
  f.form.FormatFileStream = std::make_unique<QFile>(f.folder.file("format.smc"));
  ASSERT_TRUE(f.form.FormatFileStream->open(QIODevice::ReadOnly));
  f.form.FormatFileSize = static_cast<std::int32_t>(image.size());
  f.form.FormatFilePos = 0;
  f.form.FormatBlockCount = 0;
  f.form.CardFormatActive = 1;
  f.form.RecorderCommand('c', nullptr);
  f.form.ResumeOnLineThread();

  spinUntil([&] { return f.form.CardFormatActive == 0 && f.form.OnLineThread->SuspendCount() == 1; }, 15000);
  EXPECT_EQ(f.form.CardFormatActive, 0);
  EXPECT_EQ(f.form.OnLineThread->SuspendCount(), 1) << "the thread suspended itself after the end byte";
  const auto blocks = f.sim.formatBlocks();
  ASSERT_EQ(blocks.size(), 3u);
  Bytes received;
  for (const auto& block : blocks) received.insert(received.end(), block.begin(), block.end());
  Bytes expected(image.begin(), image.end());
  expected.resize(1590, 0xFF);
  EXPECT_EQ(received, expected);
  EXPECT_EQ(f.form.FormatBlockCount, 6);  // 'c', 'n', 'n', 'b', 'b', 'f'
  EXPECT_EQ(steps, 6);
  ASSERT_EQ(f.dialogs.messages.size(), 1u);
  EXPECT_EQ(f.dialogs.messages[0].text, "Картата е форматирана !");
  spinUntil([&] { return !f.sim.received().empty() && f.sim.received().back() == 'q'; }, 30000);
  EXPECT_EQ(f.sim.received().back(), 'q') << "the exchange ends with 'q'";
}

TEST(ReceiveThread, CardFormatPercentagesAndOtherBytes) {
  FormOnSimulator f(simConfigWithRecords(0, 1));
  ASSERT_TRUE(f.connect());
  std::vector<QString> percents;
  int infoSteps = 0;
  f.form.FormatHooks.showPercent = [&](const QString& text) { percents.push_back(text); };
  f.form.FormatHooks.writeSmcInfoStep = [&] { ++infoSteps; };
  f.form.CardFormatActive = 1;
  f.form.FrameIndex = 0;
  f.form.ResumeOnLineThread();

  struct Case {
    std::uint8_t byte;
    QString percent;
  };
  for (const Case& c : {Case{'c', "50%"}, Case{'b', "49%"}}) {
    f.form.FormatBlockCount = 880;
    percents.clear();
    f.sim.sendRaw({c.byte});
    spinUntil([&] { return !percents.empty(); }, 30000);
    EXPECT_EQ(percents, std::vector<QString>({c.percent})) << char(c.byte);
  }
  EXPECT_EQ(infoSteps, 1);
  f.form.FrameIndex = 0;  // a late reply of the link check may have been taken as a frame byte
  f.sim.sendRaw({0x42});
  spinUntil([&] { return f.form.FrameIndex == 1; }, 30000);
  EXPECT_EQ(f.form.OnLineFrame[0], 0x42) << "any other byte is a frame byte";
}

// The thread suspends itself on a stop request while the main thread resumes it: however the two
// meet, a resumption is never lost and the thread goes on handing bytes over.
TEST(ReceiveThread, AResumptionIsNeverLostToTheThreadsOwnSuspension) {
  FormOnSimulator f(simConfigWithRecords(0, 1));
  ASSERT_TRUE(f.connect());
  f.form.WaitForCommEvents = 0;  // the thread passes its stop check every millisecond
  f.form.ResumeOnLineThread();
  EXPECT_EQ(zeph::test::stuckSelfSuspensionRound(f.form.ThreadStopFlag, [&] { f.form.ResumeOnLineThread(); }), -1)
      << "the thread stayed suspended";
  // The last request's suspension may still be on its way: resumed after it, the thread runs on.
  f.form.FrameIndex = 0;
  f.sim.sendRaw({0x42});
  spinUntil([&] {
    f.form.ResumeOnLineThread();
    return f.form.FrameIndex == 1;
  }, 30000);
  EXPECT_EQ(f.form.OnLineFrame[0], 0x42) << "the thread still runs";
}

// The link check closes and reopens a port that does not answer while the running thread waits on
// it: the thread lets go of the old port first, so the reopening finds it free and the thread then
// waits on the new one.
TEST(ReceiveThread, ThePortReopensWhileTheThreadWaitsOnIt) {
  FormOnSimulator f(simConfigWithRecords(0, 1));
  f.form.LinkTimeouts = {150, 10, 0};
  ASSERT_TRUE(f.connect());
  const int firstPort = f.form.ComHandle;
  f.form.WaitForCommEvents = 1;
  f.form.ResumeOnLineThread();
  f.sim.setFaults([] {
    zeph::recorder::sim::SimFaults faults;
    faults.letters['?'].silentTimes = 200;  // the open port fails its 100 tries, the reopened one too
    return faults;
  }());
  EXPECT_FALSE(f.connect());
  EXPECT_TRUE(f.dialogs.messages.empty()) << f.dialogs.messages.front().text.toStdString();
  EXPECT_GE(f.form.ComHandle, 0) << "reopened (was " << firstPort << ")";
  f.form.FrameIndex = 0;
  f.sim.sendRaw({0x42});
  spinUntil([&] { return f.form.FrameIndex == 1; }, 30000);
  EXPECT_EQ(f.form.OnLineFrame[0], 0x42) << "the thread waits on the reopened port";
}
