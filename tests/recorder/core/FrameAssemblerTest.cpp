// The live-frame assembler on byte vectors.
#include "recorder/core/FrameAssembler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zeph::recorder;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Feed drives the assembler the way a caller does: one frame buffer and one index live across
// every call. It copies each finished frame, counts hunt endings and asserts after every byte that
// the index stays within 0..13, so a write past the 13-byte frame fails at the byte that caused
// it.
struct Feed {
  FrameAssembler assembler;
  OnLineFrameBytes frame{};
  std::int32_t index = 0;
  std::vector<OnLineFrameBytes> shown;
  int huntsEnded = 0;

  // The model byte picks the frame format. These tests pass 0 and 7 with ECG frames, 5 with
  // multi-channel frames, and 1 for a model without live frames.
  void push(const Bytes& bytes, std::uint8_t model) {
    for (std::uint8_t byte : bytes) {
      const auto result = assembler.AssembleFrameByte(byte, model, frame, index);
      // The frame is copied because the same buffer goes on filling with the next frame's bytes.
      if (result == AssemblyResult::FrameComplete) shown.push_back(frame);
      if (result == AssemblyResult::HuntEnded) ++huntsEnded;
      ASSERT_GE(index, 0);
      ASSERT_LE(index, 13);
    }
  }
};

// The seed becomes byte 0 of the frame, so a test can tell which frame was shown by reading
// shown[i][0].
Bytes ecgFrame(std::uint8_t seed) {
  const auto f = encodeOnLineFrame({seed, 2, 3, 4, 5, 6, 7, 8, 9, 10}, FrameFormat::Ecg);
  return {f.begin(), f.end()};
}

// Multi-channel frames carry eleven payload bytes, where ECG frames carry ten.
Bytes multiFrame(std::uint8_t seed) {
  const auto f = encodeOnLineFrame({seed, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, FrameFormat::MultiChannel);
  return {f.begin(), f.end()};
}

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace

TEST(FrameAssembler, EcgFramesInStepAndFromMidFrame) {
  Feed aligned;
  // Three whole frames fed back to back, starting at a frame boundary: every frame is shown.
  aligned.push(join({ecgFrame(1), ecgFrame(2), ecgFrame(3)}), 0);
  ASSERT_EQ(aligned.shown.size(), 3u);
  EXPECT_EQ(aligned.shown[2][0], 3);

  // Starting five bytes into a frame: the check at index 12 fails, the hunt finds the next trailer
  // and the frame after it is the first one shown.
  Feed late;
  const Bytes first = ecgFrame(1);
  late.push(join({Bytes(first.begin() + 5, first.end()), ecgFrame(2), ecgFrame(3), ecgFrame(4)}), 7);
  EXPECT_EQ(late.huntsEnded, 1);
  ASSERT_EQ(late.shown.size(), 2u);
  // Frame 2 is never shown: its bytes go into the misaligned frame and into the hunt that follows.
  EXPECT_EQ(late.shown[0][0], 3);
  EXPECT_EQ(late.shown[1][0], 4);
}

// A hunt ends only on the run AA 55 FF. An extra AA before it still counts, but a second 55 breaks
// the run.
TEST(FrameAssembler, TrailerHunts) {
  struct Case {
    const char* name;
    Bytes bytes;
    int huntsEnded;
  };
  const Case cases[] = {
      {"AA AA 55 FF ends a hunt", {0xAA, 0xAA, 0x55, 0xFF}, 1},
      {"AA 55 55 FF does not", {0xAA, 0x55, 0x55, 0xFF}, 0},
      {"55 FF alone does not", {0x55, 0xFF}, 0},
      {"AA 55 FF", {0x01, 0xAA, 0x55, 0xFF}, 1},
  };
  for (const Case& c : cases) {
    Feed feed;
    // Setting the flag directly starts each case already hunting, so no misaligned frame is needed
    // to get there.
    feed.assembler.FrameHunting = 1;
    feed.push(c.bytes, 0);
    EXPECT_EQ(feed.huntsEnded, c.huntsEnded) << c.name;
    EXPECT_EQ(feed.index, 0) << c.name << ": while hunting every byte lands in byte 0";
    EXPECT_EQ(feed.assembler.FrameHunting, c.huntsEnded ? 0 : 1) << c.name;
  }
}

TEST(FrameAssembler, EcgIndexOutsideTheFrameStartsAHuntInsteadOfWritingPastIt) {
  Feed feed;
  feed.index = 13;
  // Index 13 is one past the frame. The first byte starts a hunt, AA 55 FF ends it, and the ECG
  // frame after it assembles normally.
  feed.push(join({Bytes{0x33, 0xAA, 0x55, 0xFF}, ecgFrame(9)}), 0);
  ASSERT_EQ(feed.shown.size(), 1u);
  EXPECT_EQ(feed.shown[0][0], 9);
  Feed other;  // models without live frames store in place and never past the frame
  other.index = 13;
  // Model 1 leaves the frame all zero even with the index already at 13.
  other.push({1, 2, 3}, 1);
  EXPECT_EQ(other.frame, OnLineFrameBytes{});
}

TEST(FrameAssembler, MultiChannelFramesAndResync) {
  Feed feed;
  // Model 5 assembles multi-channel frames.
  feed.push(join({multiFrame(1), multiFrame(2)}), 5);
  ASSERT_EQ(feed.shown.size(), 2u);
  EXPECT_EQ(feed.shown[1][0], 2);
  // Byte 10 holds the eleventh payload byte, which ECG frames do not have.
  EXPECT_EQ(feed.shown[1][10], 11);
  EXPECT_EQ(feed.frame[11], 0);  // the trailer is cleared once shown
  EXPECT_EQ(feed.index, 0);

  struct Case {
    const char* name;
    Bytes bytes;
    std::int32_t index;
    std::uint8_t byte0, byte1;
  };
  // Two FF bytes restart the frame: the next two bytes land in bytes 0 and 1 and the index becomes
  // 2. A third FF, or an FF right after the first new byte, cancels the restart, leaving index 0
  // and the earlier bytes in place.
  const Case cases[] = {
      {"FF FF x y starts a frame with x y", {0x10, 0xFF, 0xFF, 0x21, 0x22}, 2, 0x21, 0x22},
      {"FF FF FF", {0x10, 0xFF, 0xFF, 0xFF}, 0, 0x10, 0xFF},
      {"FF FF x FF", {0x10, 0xFF, 0xFF, 0x21, 0xFF}, 0, 0x10, 0xFF},
  };
  for (const Case& c : cases) {
    Feed resync;
    resync.push(c.bytes, 5);
    EXPECT_EQ(resync.index, c.index) << c.name;
    EXPECT_EQ(resync.frame[0], c.byte0) << c.name;
    EXPECT_EQ(resync.frame[1], c.byte1) << c.name;
    EXPECT_TRUE(resync.shown.empty()) << c.name;
  }
}

TEST(FrameAssembler, MultiChannelTwentyBytesWithoutTrailer) {
  Feed feed;
  Bytes bytes(20);
  for (int i = 0; i < 20; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
  // Twenty bytes with no trailer: the index stops at 13, bytes 1..13 stay in the frame, and bytes
  // 14..20 are dropped.
  feed.push(bytes, 5);
  EXPECT_TRUE(feed.shown.empty());
  EXPECT_EQ(feed.index, 13);
  EXPECT_EQ(feed.frame, (OnLineFrameBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  feed.push(join({Bytes{0xFF, 0xFF}, multiFrame(4)}), 5);  // the next pair restarts it
  EXPECT_FALSE(feed.shown.empty());
}
