/*
 * Checks the beat-editing helpers on plain byte maps: reclassifying the beat near a clicked
 * sample, marking a range as artefact, converting a class within a range, turning pixels into
 * samples, and copying the map over GR1's length. Each table case starts from a fresh Map and
 * compares every non-zero byte afterwards, with the case named in the failure message.
 */
#include "eventreview/core/BeatEditing.h"
#include "eventreview/core/EventCodes.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace zeph::eventreview;

namespace {

using Marks = std::map<std::int64_t, std::uint8_t>;

// A map of `size` bytes holding `marks`; the result lists every non-zero byte after the edit.
struct Map {
  std::vector<std::uint8_t> bytes;
  Map(std::size_t size, const Marks& marks) : bytes(size) {
    for (auto [p, b] : marks) bytes[p] = b;
  }
  // Zero bytes are skipped, so a cleared byte simply drops out of the result.
  Marks marks() const {
    Marks m;
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i]) m[std::int64_t(i)] = bytes[i];
    return m;
  }
};

}  // namespace

TEST(BeatEditing, ReclassifyBeat) {
  struct Case {
    const char* name;
    Marks before;
    std::int64_t C;
    std::uint8_t m, c;
    Marks after;
    std::int32_t counted;
  };
  // By these cases, a beat is near the click when it lies under 10 samples before it or at most 10
  // after it. With no beat near, a new beat is placed at the click, and a delete places nothing.
  // Pauses are cleared over [C - 500, C + 500), a span that begins at the beat near the start of
  // the map.
  const Case cases[] = {
      {"the right-hand of two beats within 10 samples takes the class", {{995, kNn}, {1005, kNn}}, 1000, 0, kVes,
       {{995, kNn}, {1005, kVes}}, 0},
      {"a beat 11 samples right or 10 left lies outside", {{990, kNn}, {1011, kNn}}, 1000, 0, kVes,
       {{990, kNn}, {1000, kVes}, {1011, kNn}}, 0},
      {"episode, extreme and print-marked bytes are cleared", {{998, 12}, {1003, kNn | kPrintMark}, {1001, kSves}, {1009, 30}},
       1000, 0, kPm, {{1001, kPm}}, 0},
      {"pauses in [C - 500, C + 500) are cleared", {{499, kPause}, {500, kPause}, {1499, kPause}, {1500, kPause}, {1200, kPause | kPrintMark}},
       1000, 0, kNn, {{499, kPause}, {1000, kNn}, {1500, kPause}, {1200, kPause | kPrintMark}}, 0},
      {"near the start the pause span begins at the beat", {{50, kPause}, {150, kPause}, {599, kPause}}, 100, 0, kNn,
       {{50, kPause}, {100, kNn}}, 0},
      {"deleting where there is no beat places nothing", {}, 1000, 0, 0, {}, 0},
      {"deleting a beat", {{1002, kSves}}, 1000, 0, 0, {}, 0},
      {"print toggle marks the beats of class m", {{1002, kNn}, {1006, kNn}, {995, kVes}}, 1000, kNn, kPrintToggle,
       {{1002, kNn | kPrintMark}, {1006, kNn | kPrintMark}, {995, kVes}}, 2},
      {"print toggle clears marks", {{1002, kNn | kPrintMark}}, 1000, kNn, kPrintToggle, {{1002, kNn}}, -1},
      {"print toggle with no beat of class m marks the others uncounted", {{1002, kVes}, {998, kSves | kPrintMark}}, 1000,
       kNn, kPrintToggle, {{1002, kVes}, {998, kSves}}, -1},
      {"uncounted toggle when nothing matches at all", {{1002, kVes}}, 1000, kNn, kPrintToggle, {{1002, kVes | kPrintMark}}, 0},
  };
  // Each case gets a zero count, so `counted` shows only that case's change: +2 when two beats are
  // print-marked, -1 when a mark is cleared.
  for (const Case& c : cases) {
    Map map(3000, c.before);
    std::int32_t counted = 0;
    ReclassifyBeat(map.bytes, 3000, c.C, c.m, c.c, counted);
    EXPECT_EQ(map.marks(), c.after) << c.name;
    EXPECT_EQ(counted, c.counted) << c.name;
  }
}

TEST(BeatEditing, ReclassifyStaysInsideTheMapAndGr1) {
  // These clicks lie before the map, on its last bytes and past its end, with GR1 either shorter
  // or much longer than the map. Only staying in bounds is exercised here.
  for (std::int64_t C : {-30, 0, 2990, 2999, 3005, 5000}) {
    Map map(3000, {{2995, kNn}, {3, kNn}});
    std::int32_t counted = 0;
    ReclassifyBeat(map.bytes, 2998, C, 0, kVes, counted);  // GR1 two bytes shorter than the map
    ReclassifyBeat(map.bytes, 99999, C, kVes, kPrintToggle, counted);
  }
  Map map(3000, {});
  std::int32_t counted = 0;
  // A click past GR1's 2000 samples but inside the 3000-byte map must place nothing.
  ReclassifyBeat(map.bytes, 2000, 2500, 0, kVes, counted);  // beyond GR1: no new beat
  EXPECT_TRUE(map.marks().empty());
  std::vector<std::uint8_t> none;
  ReclassifyBeat(none, 5000, 100, 0, kVes, counted);
}

TEST(BeatEditing, RangeToArtefactAndClassConversion) {
  const Marks before = {{99, kNn}, {100, kNn}, {150, kSves | kPrintMark}, {160, 10}, {170, 11}, {180, kVes}, {200, kNn}};
  Map artefact(300, before);
  // The range is half-open, so 99 and 200 keep their beats. Inside it, the print-marked SVES at
  // 150 and the 11 at 170 are cleared.
  MarkRangeArtefact(artefact.bytes, 300, 100, 200);
  EXPECT_EQ(artefact.marks(), (Marks{{99, kNn}, {100, kArtefact}, {160, kArtefact}, {180, kArtefact}, {200, kNn}}));

  struct Case {
    std::uint8_t a, b;
    Marks after;
  };
  // The limits are passed end first (200, then 100) and still cover [100, 200). With both classes
  // zero the whole range is cleared, and a converted SVES loses its print mark.
  const Case cases[] = {
      {kNn, kVes, {{99, kNn}, {100, kVes}, {150, kSves | kPrintMark}, {160, 10}, {170, 11}, {180, kVes}, {200, kNn}}},
      {kSves, kNn, {{99, kNn}, {100, kNn}, {150, kNn}, {160, 10}, {170, 11}, {180, kVes}, {200, kNn}}},
      {0, 0, {{99, kNn}, {200, kNn}}},
      {0, kArtefact, {{99, kNn}, {100, 5}, {150, 5}, {160, 5}, {170, 5}, {180, 5}, {200, kNn}}},
      {0, kVes, before},
  };
  for (const Case& c : cases) {
    Map map(300, before);
    ConvertClassInRange(map.bytes, 300, c.a, c.b, 200, 100);
    EXPECT_EQ(map.marks(), c.after) << int(c.a) << "->" << int(c.b);
  }
  Map clipped(300, before);
  // The limits -50 and 100000 are clipped to GR1's 170 samples. Bytes before 170 are cleared and
  // those from 170 on stay.
  ConvertClassInRange(clipped.bytes, 170, 0, 0, 100000, -50);  // stops at GR1's end
  EXPECT_EQ(clipped.marks(), (Marks{{170, 11}, {180, kVes}, {200, kNn}}));
}

TEST(BeatEditing, PixelsBecomeSamplesAtThePaperSpeed) {
  struct Case {
    int x, speed;
    double pixelsPerSample, offset;
    std::int64_t sample;
  };
  // With 2 pixels per sample, 100 pixels are 50 samples. This is multiplied by the speed factor
  // and the offset is added: 50 + 6 gives 56 and 250 + 8 gives 258. At x = 3, 1.5 + 6 truncates to
  // 7.
  const Case cases[] = {
      {100, -2, 2.0, kBeatOffset, 56},     // 50 mm/s
      {100, 1, 2.0, kBeatOffset, 106},     // 25 mm/s: factor 2
      {100, 2, 2.0, kSimilarOffset, 258},  // 10 mm/s: factor 5
      {100, 3, 2.0, kBeatOffset, 56},      // other speeds: factor 1
      {3, -2, 2.0, kBeatOffset, 7},        // 7.5 truncated
      {100, -2, 0.0, kBeatOffset, 106},    // no scale yet: one pixel per sample
  };
  for (const Case& c : cases) EXPECT_EQ(PixelToSample(c.x, c.speed, c.pixelsPerSample, c.offset), c.sample) << c.x << " " << c.speed;
}

TEST(BeatEditing, KeepAndRestoreCopyOverGr1sLength) {
  std::vector<std::uint8_t> map = {1, 2, 3, 4, 5}, kept = {0, 0, 0, 0, 0};
  // Only the first three bytes are copied. A shorter destination takes only as many bytes as it
  // holds, and an empty source leaves the destination unchanged.
  CopyEventMarks(map, kept, 3);
  EXPECT_EQ(kept, (std::vector<std::uint8_t>{1, 2, 3, 0, 0}));
  std::vector<std::uint8_t> shorter = {9, 9};
  CopyEventMarks(map, shorter, 100);
  EXPECT_EQ(shorter, (std::vector<std::uint8_t>{1, 2}));
  std::vector<std::uint8_t> empty;
  CopyEventMarks(empty, kept, 100);
  EXPECT_EQ(kept, (std::vector<std::uint8_t>{1, 2, 3, 0, 0}));
}
