// The simulated recorder's line: what the program reads late still arrives whole and in order.
#include "recorder/sim/RecorderSimulator.h"

#include "platform/core/SerialPort.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>
#include <vector>

// A program that stalls (a loaded machine) while the live stream fills the line loses no frame: the
// recorder's bytes wait for room. The stream is longer than the pseudo-terminal holds.
TEST(SimulatorLine, LiveFramesReadLateArriveWholeAndInOrder) {
  zeph::recorder::sim::SimConfig config;
  config.framesPerSecond = 1280;
  config.frameLimit = 3000;
  config.firstFrameDelayMs = 0;
  zeph::recorder::sim::RecorderSimulator sim(config);
  ASSERT_TRUE(sim.ok());
  zeph::platform::SerialPort port;
  ASSERT_TRUE(port.open(sim.devicePath()));
  ASSERT_TRUE(port.configure("115200,n,8,1"));
  port.setReadTimeouts({300, 1, 300});  // a read ends on a silence, or with a chunk's bytes
  ASSERT_TRUE(port.writeByte('e'));
  std::this_thread::sleep_for(std::chrono::seconds(3));  // the stall: nothing is read meanwhile

  // Read until the whole stream is in, or the recorder has ended it and nothing more comes.
  const std::size_t expected = 1 + 13 * static_cast<std::size_t>(config.frameLimit);
  std::vector<std::uint8_t> received;
  std::array<std::uint8_t, 4096> chunk{};
  for (;;) {
    const bool ended = !sim.streaming();
    const int got = port.read(chunk.data(), static_cast<int>(chunk.size()));
    if (got > 0) received.insert(received.end(), chunk.begin(), chunk.begin() + got);
    if (received.size() >= expected || (ended && got <= 0)) break;
  }
  std::vector<std::uint8_t> sent{'e'};
  for (const auto& frame : sim.sentFrames()) sent.insert(sent.end(), frame.begin(), frame.end());
  EXPECT_EQ(sent.size(), expected);
  EXPECT_EQ(received.size(), expected);
  EXPECT_TRUE(received == sent) << "the frames arrive as they were sent";
}
