// The receive thread against a simulated recorder, without any window: bytes handed over in order,
// suspensions counted once, the port reopened under a waiting thread, the heart blink counted down
// while the monitor sets it, and an end while a hand-over waits. Also built with ThreadSanitizer.
#include "recorder/core/LinkFixture.h"
#include "recorder/core/ReceiveThread.h"
#include "recorder/core/SelfSuspensionStress.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

using zeph::recorder::ReceiveThread;
using zeph::recorder::ReceiveThreadFlags;
using zeph::recorder::ReceiveThreadHooks;

namespace {

// Runs the event loop (where the hand-overs run) until the condition holds or the limit passed.
bool spinUntil(const std::function<bool()>& done, int limitMs = 30000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

struct ThreadOnSimulator : zeph::test::LinkFixture {
  ThreadOnSimulator() {
    hooks.suspendReceiveThread = [this] { thread->Suspend(); };
    hooks.resumeReceiveThread = [this] { thread->ResumeAll(); };
    ReceiveThreadHooks threadHooks;
    threadHooks.receiveByte = [this] {
      std::uint8_t byte = 0;
      if (state.Port.read(&byte, 1) == 1) received.push_back(byte);
    };
    threadHooks.showHeart = [this](bool visible) { heart.push_back(visible); };
    threadHooks.endHeartBlink = [this] { heart.push_back(false); };
    threadHooks.showBreakEvent = [](int) {};
    thread = std::make_unique<ReceiveThread>(state, flags, threadHooks, true);
  }
  ~ThreadOnSimulator() { thread.reset(); }

  ReceiveThreadFlags flags;
  std::unique_ptr<ReceiveThread> thread;
  std::vector<std::uint8_t> received;
  std::vector<bool> heart;
};

}  // namespace

TEST(ReceiveThreadCore, HandsBytesOverInOrderAndCountsEverySuspension) {
  ThreadOnSimulator f;
  ASSERT_TRUE(f.connect());
  EXPECT_EQ(f.thread->SuspendCount(), 1) << "created suspended";
  f.thread->Suspend();
  f.thread->Resume();
  EXPECT_TRUE(f.thread->Suspended()) << "two suspensions take two resumptions";
  f.thread->ResumeAll();
  EXPECT_EQ(f.thread->SuspendCount(), 0);

  const std::vector<std::uint8_t> bytes{1, 2, 3, 0xAA, 0x55, 0xFF, 7};
  f.sim.sendRaw(bytes);
  ASSERT_TRUE(spinUntil([&] { return f.received.size() >= bytes.size(); }));
  EXPECT_EQ(f.received, bytes);

  f.flags.ThreadStopFlag = 1;
  f.thread->Wake();
  ASSERT_TRUE(spinUntil([&] { return f.thread->SuspendCount() == 1; }));
  EXPECT_EQ(f.flags.ThreadStopFlag, 0) << "the request is taken with the suspension";
  f.sim.sendRaw({9});
  ASSERT_TRUE(spinUntil([&] { return f.state.Port.inputCount() == 1; }));
  EXPECT_EQ(f.received.size(), bytes.size()) << "a suspended thread hands nothing over";
  f.thread->ResumeAll();
  ASSERT_TRUE(spinUntil([&] { return f.received.size() == bytes.size() + 1; }));
}

TEST(ReceiveThreadCore, AResumptionIsNeverLostToTheThreadsOwnSuspension) {
  ThreadOnSimulator f;
  ASSERT_TRUE(f.connect());
  f.flags.WaitForCommEvents = 0;
  f.thread->ResumeAll();
  ASSERT_EQ(zeph::test::stuckSelfSuspensionRound(f.flags.ThreadStopFlag, [&] { f.thread->ResumeAll(); }), -1)
      << "the thread stayed suspended";
  // The last request's suspension may still be on its way: resumed after it, the thread runs on.
  f.sim.sendRaw({0x42});
  ASSERT_TRUE(spinUntil([&] {
    f.thread->ResumeAll();
    return !f.received.empty();
  }));
  EXPECT_EQ(f.received.back(), 0x42);
}

// The open port stops answering: the link check closes it under the waiting thread and opens it
// again. The thread lets go of the old descriptor first and waits on the new one by itself.
TEST(ReceiveThreadCore, ThePortReopensUnderTheWaitingThread) {
  ThreadOnSimulator f;
  f.state.LinkTimeouts = {150, 10, 0};
  ASSERT_TRUE(f.connect());
  f.thread->ResumeAll();
  f.fault([](auto& x) { x.letters['?'].silentTimes = 200; });
  std::uint8_t linked = 1;
  f.command('0', &linked);
  EXPECT_EQ(linked, 0);
  EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join('|').toStdString();
  ASSERT_GE(f.state.ComHandle, 0);
  f.sim.sendRaw({0x42});
  ASSERT_TRUE(spinUntil([&] { return !f.received.empty(); }));
  EXPECT_EQ(f.received.back(), 0x42);
}

// The monitor sets the count to 20 at every beat while the thread counts it down: each beat shows
// the heart, and the blink ends after the last beat (a slow beat may let an earlier blink end too).
TEST(ReceiveThreadCore, HeartBlinkCountsDownWhileBeatsSetIt) {
  ThreadOnSimulator f;
  ASSERT_TRUE(f.connect());
  f.flags.WaitForCommEvents = 0;
  f.thread->ResumeAll();
  for (int beat = 0; beat < 200; ++beat) {
    f.flags.HeartBlinkCount = 20;
    spinUntil([&] { return f.flags.HeartBlinkCount < 20; });
  }
  ASSERT_TRUE(spinUntil([&] { return f.flags.HeartBlinkCount == 0 && !f.heart.empty() && !f.heart.back(); }));
  const auto ends = std::count(f.heart.begin(), f.heart.end(), false);
  EXPECT_GE(ends, 1);
  EXPECT_LE(ends, 200) << "at most one end a beat";
  EXPECT_GE(std::count(f.heart.begin(), f.heart.end(), true), 199 + 19) << "every beat shows the heart";
}

TEST(ReceiveThreadCore, EndsWhileAHandOverWaitsForTheMainThread) {
  ThreadOnSimulator f;
  ASSERT_TRUE(f.connect());
  f.thread->ResumeAll();
  f.sim.sendRaw({1, 2, 3});
  QElapsedTimer waited;
  waited.start();
  while (f.state.Port.inputCount() < 3 && waited.elapsed() < 30000) {
  }
  ASSERT_EQ(f.state.Port.inputCount(), 3);
  f.thread.reset();  // the event loop never runs here: a hand-over asked for is never run
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.received.empty());
  EXPECT_EQ(f.state.Port.inputCount(), 3);
}
