/*
 * Tests SearchSimilarBeats on ReviewFixture records: triangles drawn on a flat channel 1 with a
 * pattern cut around one of them. Search builds the pattern as a pick there would and runs the
 * search from its own position. FoundNear looks for a hit within 20 samples of a peak, because a
 * hit may sit on a beat rather than on the peak. The cases cover hits and their 0x80 windows, the
 * three modes' slope tolerances, a picked beat class, artefact zones, the record's end and
 * patterns too short to compare.
 */
#include "ReviewFixture.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/review/SimilarSearch.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;
using zeph::test::ReviewFixture;

namespace {

constexpr std::int64_t kPicked = 1000;
constexpr int kHalf = 10;
constexpr double kHeight = 60;

// A search for the stretch of 2W - 1 samples around `centre` on channel 1, as the pick there gives it.
struct Search {
  ReviewState r;
  SimilarSearch search;
  // Fills the pattern from centre - W + 1 to centre + W - 1 (2W - 1 samples), stopping one short
  // of kSearchPatternLength so a zero still ends it. Zero samples are stored as 1, as the pick
  // does. The scan starts at 2W.
  Search(ReviewFixture& f, std::int64_t centre, SearchMode mode, std::uint8_t pickedCode = 0) {
    search.Mode = mode;
    const int w = f.state.W();
    int k = 0;
    for (std::int64_t i = centre - w + 1; i < centre + w && k < kSearchPatternLength - 1; ++i)
      r.SearchPattern[k++] = std::max<std::uint8_t>(f.state.Channel1[i], 1);
    r.SelectedBeatCode = pickedCode;
    search.SearchPosition = 2 * w;
  }
  SearchOutcome run(ReviewFixture& f, int channel = 1) { return SearchSimilarBeats(f.state, r, search, channel); }
};

// The 20-sample reach covers a hit placed on a nearby beat, such as the beat at 2002 beside the
// peak at 2000.
bool FoundNear(const ReviewFixture& f, std::int64_t peak) {
  for (std::int64_t i = peak - 20; i <= peak + 20; ++i)
    if (f.marks[i] == kCodeFound) return true;
  return false;
}

}  // namespace

// The picked triangle is one of the four identical copies, so it counts as a hit too. Each hit's
// window of 0x80 runs from peak - w to peak + w - 1 around the found code.
TEST(SimilarSearch, FindsTheIdenticalBeatsAndMarksThemFound) {
  ReviewFixture f(8000);
  const std::int64_t same[] = {kPicked, 2000, 3000, 6000};
  for (auto peak : same) f.triangle(1, peak, kHalf, kHeight);
  f.triangle(1, 4000, kHalf, kHeight * 1.5).triangle(1, 5000, kHalf, kHeight * 1.5);

  Search s(f, kPicked, SearchMode::Normal);
  const SearchOutcome outcome = s.run(f);

  EXPECT_EQ(outcome.found, 4);
  for (auto peak : same) {
    EXPECT_EQ(f.marks[peak], kCodeFound) << peak << ": the hit is the triangle's peak";
    EXPECT_EQ(f.marks[peak - f.w], 0x80);
    EXPECT_EQ(f.marks[peak + f.w - 1], 0x80);
  }
  EXPECT_FALSE(FoundNear(f, 4000)) << "one and a half times higher is another beat";
  EXPECT_FALSE(FoundNear(f, 5000));
  EXPECT_EQ(f.state.EventRowCount[kRowFound], 4);
  EXPECT_EQ(f.state.EventRowName[kRowFound], "Founded");
  int columns = 0;
  for (auto cell : f.state.RowDensity[kRowFound]) columns += cell;
  EXPECT_EQ(columns, 4);
  EXPECT_EQ(s.r.SelectedBeatCode, 0) << "no beat was picked, none was hit";
  EXPECT_EQ(FoundStatusText(4), "Founded : 4");
}

TEST(SimilarSearch, ModesDifferOnlyInTheSlopeTolerance) {
  // The pattern rises and falls 6 units a sample. The near copy rises 7 (slopes one unit apart,
  // amplitude 117 %); the narrow copy reaches the same height over a narrower base (slopes up to 6
  // units apart); the tall copy has the pattern's slopes within 3 units but 150 % of its amplitude.
  // Each search starts where the copy lines up with the pattern.
  struct Copy {
    const char* name;
    int half;
    double height;
  };
  const Copy copies[] = {{"near", kHalf, 70}, {"narrow", 6, kHeight}, {"tall", kHalf, kHeight * 1.5}};
  struct Case {
    SearchMode mode;
    bool found[3];
  };
  // Precise rejects even the near copy, whose slopes are one unit off. Normal accepts that copy,
  // and Robust also accepts the narrow one. No mode accepts the tall copy.
  const Case cases[] = {{SearchMode::Precise, {false, false, false}},
                        {SearchMode::Normal, {true, false, false}},
                        {SearchMode::Robust, {true, true, false}}};
  for (const Case& c : cases) {
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(std::string(copies[k].name) + " copy, mode " + std::to_string(static_cast<int>(c.mode)));
      ReviewFixture f(6000);
      f.triangle(1, kPicked, kHalf, kHeight).triangle(1, 3000, copies[k].half, copies[k].height);
      Search s(f, kPicked, c.mode);
      // The pattern begins W - 1 samples before its centre, so this start lines the copy at 3000
      // up with it.
      s.search.SearchPosition = 3000 - f.w + 1;
      s.run(f);
      EXPECT_EQ(f.marks[3000] == kCodeFound, c.found[k]);
    }
  }
}

// The VES beat sits two samples off the matching peak at 2000, while the taller copy at 3000 holds
// an NN beat of the picked class.
TEST(SimilarSearch, WithAPickedBeatAHitTakesTheBeatAndItsWindow) {
  ReviewFixture f(6000);
  f.beat(2002, kCodeVes).beat(3000, kCodeNn);
  f.triangle(1, kPicked, kHalf, kHeight).triangle(1, 2000, kHalf, kHeight).triangle(1, 3000, kHalf, kHeight * 1.5);
  f.marks[kPicked] = kCodePicked;
  Search s(f, kPicked, SearchMode::Normal, kCodeNn);
  s.run(f);

  EXPECT_EQ(f.marks[2002], kCodeFound) << "the beat in the matching span is the hit, not the span's peak";
  EXPECT_EQ(f.marks[2000], 0x80);
  EXPECT_EQ(f.marks[kPicked], kCodeFound);
  EXPECT_EQ(f.marks[3000], kCodeNn) << "the copy one and a half times higher keeps its beat";
  EXPECT_EQ(s.r.SelectedBeatCode, kCodeSearched) << "the class-wide deletion must not take the VES class afterwards";
}

// One zone record is written with value 0 and another with value 1. The search must still reach
// the copy at 4000 and end within four samples of N.
TEST(SimilarSearch, AZoneOfNoSecondsIsPassedAndTheSearchGoesOn) {
  ReviewFixture f(6000);
  f.triangle(1, kPicked, kHalf, kHeight).triangle(1, 4000, kHalf, kHeight);
  WriteMarkRecord(f.span(), 2500, kArtefactZone, 0);
  WriteMarkRecord(f.span(), 3000, kArtefactZone, 1);
  Search s(f, kPicked, SearchMode::Normal);
  const SearchOutcome outcome = s.run(f);

  EXPECT_EQ(outcome.found, 2);
  EXPECT_TRUE(FoundNear(f, 4000));
  EXPECT_GE(s.search.SearchPosition, f.state.N - 4);
}

// The second triangle peaks at 2989 and ends on the record's last sample, 2999.
TEST(SimilarSearch, SpansAtTheRecordsEndAndShortPatternsFindNothingAndReadNothingOutside) {
  ReviewFixture f(3000);
  f.triangle(1, kPicked, kHalf, kHeight).triangle(1, 3000 - kHalf - 1, kHalf, kHeight);
  Search s(f, kPicked, SearchMode::Normal);
  EXPECT_EQ(s.run(f, 2).found, 0) << "channel 2 is flat";
  // After the channel 2 run, SlopeBufferChannel is cleared and the position is set back to 34 so
  // the channel 1 run starts from the beginning.
  s.search.SlopeBufferChannel = 0;
  s.search.SearchPosition = 34;
  EXPECT_EQ(s.run(f).found, 1) << "the triangle at the end lies past the hit limit";

  // This run picks up where the last one stopped, so it meets the end of the record with no new
  // hits.
  const SearchOutcome again = s.run(f);
  EXPECT_TRUE(again.endOfFile);
  EXPECT_EQ(again.found, 0);

  Search tiny(f, kPicked, SearchMode::Normal);
  // Clearing the pattern puts a zero right after the four samples written below.
  tiny.r.SearchPattern.fill(0);
  for (int k = 0; k < 4; ++k) tiny.r.SearchPattern[k] = f.state.Channel1[kPicked - 2 + k];
  EXPECT_EQ(tiny.run(f).found, 0) << "four samples leave no slope to compare";
}
