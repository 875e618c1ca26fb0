#include "EcgImages.h"
#include "eventreview/core/EventCodes.h"
#include "eventreview/core/SimilarBeats.h"

#include <gtest/gtest.h>

#include <map>

using namespace zeph::eventreview;
using namespace zeph::eventreview::test;

namespace {

constexpr std::int64_t N = 30000;
// Copies of one beat shape; the first is the one clicked.
const std::int64_t kCopies[] = {2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000};
constexpr std::int64_t kOdd = 11000;  // a stretch of square wave, nothing like a beat

// A channel of beat copies with NN marks at their R peaks, as the R-peak pass leaves them, plus marks
// the scans must never reach (in the first 300 and the last 10000 samples).
struct Record {
  std::vector<std::uint8_t> image = FlatImage(N, 100);
  std::vector<std::uint8_t> marks = std::vector<std::uint8_t>(N);
  std::vector<std::uint8_t> levelDiff;
  Record(bool withOdd = false, bool withMarks = true) {
    for (std::int64_t R : kCopies) AddShapedBeat(image, R);
    AddShapedBeat(image, 150);
    AddShapedBeat(image, N - 9000);
    for (std::int64_t R : {std::int64_t(150), N - 9000}) marks[R] = kNn;
    if (withMarks)
      for (std::int64_t R : kCopies) marks[R] = kNn;
    if (withOdd) {
      for (std::int64_t i = kOdd - 20; i < kOdd + 20; ++i) image[i] = i % 2 ? 0 : 255;
      marks[kOdd] = kNn;
    }
    levelDiff = BuildLevelDiff(image, N);
  }
  SimilarityRun run(std::uint8_t band, std::uint8_t source, std::uint8_t factor = 95) {
    SimilarityRun r;
    r.marks = marks;
    r.limit = N;
    r.levelDiff = levelDiff;
    r.clickSample = kCopies[0];
    r.band = band;
    r.sourceClass = source;
    r.similarityFactor = factor;
    return r;
  }
  std::map<std::int64_t, int> marked() const {
    std::map<std::int64_t, int> m;
    for (std::int64_t i = 0; i < N; ++i)
      if (marks[i]) m[i] = marks[i];
    return m;
  }
};

}  // namespace

TEST(SimilarBeats, LevelDiffTruncatesTowardZero) {
  const std::vector<std::uint8_t> s = {10, 0, 0, 14, 0, 0, 255, 7, 9};
  // (10 - 14) / 3 = -1 (not -2), (0 - 7) / 3 = -2, (14 - 255) / 3 = -80; the last three entries are
  // not computed.
  EXPECT_EQ(BuildLevelDiff(s, 9), (std::vector<std::uint8_t>{127, 128, 128, 48, 126, 125, 128, 128, 128}));
  EXPECT_EQ(BuildLevelDiff(std::vector<std::uint8_t>{0, 0, 0, 255}, 4)[0], 43);
  EXPECT_EQ(BuildLevelDiff(s, 5).size(), 5u);      // GR1 shorter than the source
  EXPECT_EQ(BuildLevelDiff(s, 5000).size(), 9u);   // the source shorter than GR1
  EXPECT_TRUE(BuildLevelDiff({}, 5000).empty());   // no source loaded
}

TEST(SimilarBeats, ConvertsEveryCopyOfTheClickedBeatOnly) {
  Record r(true);
  EXPECT_EQ(ConvertSimilarBeats(r.run(2, kNn), kVes), 8);
  std::map<std::int64_t, int> expected = {{150, kNn}, {N - 9000, kNn}, {kOdd, kNn}};
  // The lower band centres on the steepest rise, 3 samples before the peak; the copy's window is cleared.
  for (std::int64_t R : kCopies) expected[R - 3] = kVes;
  EXPECT_EQ(r.marked(), expected);
}

TEST(SimilarBeats, FactorOfOneHundredConvertsNothing) {
  Record r(true);
  const auto before = r.marks;
  EXPECT_EQ(ConvertSimilarBeats(r.run(2, kNn, 100), kVes), 0);
  EXPECT_EQ(r.marks, before);
}

TEST(SimilarBeats, ArtefactTakesOnlyBeatsScoringBelowNinetyAndIsNotCounted) {
  for (std::uint8_t factor : {70, 100}) {
    Record r(true);
    EXPECT_EQ(ConvertSimilarBeats(r.run(2, kNn, factor), kArtefact), 0);
    const auto marked = r.marked();
    ASSERT_EQ(std::count_if(marked.begin(), marked.end(), [](auto m) { return m.second == kArtefact; }), 1);
    for (std::int64_t R : kCopies) EXPECT_EQ(r.marks[R], kNn) << R;
    // The odd stretch's candidate lies 15 samples before its mark: the cleared window [c - 15, c + 15)
    // ends just before the old mark.
    EXPECT_EQ(r.marks[kOdd - 15], kArtefact);
    EXPECT_EQ(r.marks[kOdd], kNn);
  }
}

TEST(SimilarBeats, WithoutASourceClassUnmarkedLookalikesGetNewBeats) {
  Record r(false, false);
  EXPECT_EQ(ConvertSimilarBeats(r.run(2, 0), kNn), 8);
  for (std::int64_t R : kCopies) EXPECT_EQ(r.marks[R - 3], kNn) << R;
  EXPECT_EQ(r.marked().size(), 10u);
}

TEST(SimilarBeats, EnvelopeTakesCopiesWithinTheTolerances) {
  // One copy's sample R + 15 is moved by 60 levels, which moves its difference at R + 12 (inside the
  // envelope) by 20 the other way.
  struct Case {
    int move, up, dn, converted;
  };
  const Case cases[] = {{60, 15, 15, 7}, {60, 30, 15, 7}, {60, 15, 30, 8}, {-60, 15, 30, 7}, {-60, 30, 15, 8}};
  for (const Case& c : cases) {
    Record r;
    r.image[kCopies[5] + 15] = std::uint8_t(100 + c.move);
    r.levelDiff = BuildLevelDiff(r.image, N);
    SimilarityRun run = r.run(1, kNn);
    run.upLimit = std::uint8_t(c.up);
    run.dnLimit = std::uint8_t(c.dn);
    EXPECT_EQ(DeleteSimilarBeats(run, 0), c.converted) << c.move << " " << c.up << " " << c.dn;
    for (std::int64_t R : kCopies) EXPECT_EQ(r.marks[R], R == kCopies[5] && c.converted == 7 ? kNn : 0) << R;
    EXPECT_EQ(r.marks[150], kNn);
    EXPECT_EQ(r.marks[N - 9000], kNn);
  }
}

TEST(SimilarBeats, EnvelopeConvertsOnThePeakNearerTheClick) {
  Record r;
  EXPECT_EQ(DeleteSimilarBeats(r.run(2, kNn), kPm), 8);
  for (std::int64_t R : kCopies) EXPECT_EQ(r.marks[R], kPm) << R;  // the largest difference lies on the peak
}

TEST(SimilarBeats, ClickTooNearAnEndConvertsNothing) {
  for (std::int64_t click : {std::int64_t(5), N - 5}) {
    Record r;
    SimilarityRun run = r.run(2, kNn);
    run.clickSample = click;
    EXPECT_EQ(ConvertSimilarBeats(run, kVes), 0);
    EXPECT_EQ(DeleteSimilarBeats(run, 0), 0);
  }
  Record r;
  SimilarityRun run = r.run(2, kNn);
  std::vector<std::uint8_t> shortDiff(r.levelDiff.begin(), r.levelDiff.begin() + 9000);
  run.levelDiff = shortDiff;  // a lower band shorter than GR1: nothing to scan beyond it
  EXPECT_EQ(ConvertSimilarBeats(run, kVes), 0);
}

TEST(SimilarBeats, TraceWindowSeesEveryComparison) {
  Record r;
  SimilarityRun run = r.run(2, kNn);
  std::vector<QString> texts;
  run.plot = [&](const SimilarityPlot& p) {
    texts.push_back(p.text);
    EXPECT_EQ(p.second[15], p.templ[15] - p.levels[15] + 50);
  };
  ConvertSimilarBeats(run, kVes);
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0], "100%  T95%     3");
}
