// The simulated recorder left running (SimConfig::streamsUnasked), as the Test menu's monitor meets it.
#include "LinkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using zeph::test::LinkFixture;
using zeph::test::simConfigWithRecords;

namespace {

// Waits until the recorder streams again and has sent `n` frames since its stream started.
bool streamsAgain(const LinkFixture& f, std::size_t n) {
  for (int i = 0; i < 6000; ++i) {
    if (f.sim.streaming() && f.sim.sentFrames().size() >= n) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace

// Its live frames flow before the program says a word; an exchange pauses them and is answered as
// always, and its closing 'q' lets them go on: whole frames, never asked for with 'e'.
TEST(UnaskedFrames, ARecorderLeftRunningPausesForAnExchangeAndGoesOnAfterQ) {
  auto config = simConfigWithRecords(0, 1);
  config.streamsUnasked = true;
  config.firstFrameDelayMs = 20;
  LinkFixture f(config);
  ASSERT_TRUE(f.sim.waitForFrames(10, 30000)) << "frames before any command";
  std::uint8_t linked = 0;
  f.command('0', &linked);
  EXPECT_EQ(linked, 1);
  EXPECT_FALSE(f.sim.streaming()) << "the exchange pauses the frames";
  std::array<std::uint8_t, 3> probe{};
  f.command('p', probe.data());
  EXPECT_EQ(probe, (std::array<std::uint8_t, 3>{'p', 'p', 'p'}));
  f.command('q', nullptr);
  ASSERT_TRUE(streamsAgain(f, 3)) << "the frames go on after 'q'";
  std::array<std::uint8_t, 3 * zeph::recorder::kOnLineFrameSize> bytes{};
  ASSERT_EQ(f.state.Port.read(bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
  const auto frames = f.sim.sentFrames();
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_TRUE(std::equal(frames[i].begin(), frames[i].end(), bytes.begin() + static_cast<long>(i * frames[i].size())))
        << "frame " << i;
  EXPECT_EQ(f.sim.commandCount('e'), 0);
}
