// The start of the similarity search: the pattern taken from the first pick and the backup copy.
#include "ecganalysis/review/SearchPattern.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/engine/MarkStreamBuilder.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;

// The pick spans 1983 to 2017, and the pattern holds the 33 samples strictly inside it, 1984 to
// 2016. Channel 2 repeats i % 7, so every seventh sample is zero and shows the zero-to-one rule.
TEST(SearchPattern, ThePatternHoldsTheSamplesInsideTheFirstPickWithZeroStoredAsOne) {
  zeph::test::MarkStreamBuilder b(5000);
  auto& s = b.state;
  s.Channel1.assign(5000, 0);
  s.Channel2.assign(5000, 0);
  for (int i = 0; i < 5000; ++i) s.Channel2[i] = static_cast<std::uint8_t>(i % 7);
  b.beat(2000, kCodeVes);
  b.marks[2000] = kCodePicked;
  // The found row is given a count of 10 first, so the check below shows that preparation resets
  // it to zero.
  s.CountInRow(kRowFound, 10);
  ReviewState r;
  r.Strip = {1500, 600, 1};
  r.SelectionSpans[0] = {1983, 2017, 2};
  r.SelectionCount = 1;
  r.SelectedChannel = 2;
  r.SelectedBeatCode = kCodeVes;
  r.SearchEnabled = true;

  EXPECT_EQ(PrepareSimilaritySearch(s, r), 33);
  for (int k = 0; k < 33; ++k) EXPECT_EQ(r.SearchPattern[k], std::max(1, (1984 + k) % 7)) << k;
  EXPECT_EQ(r.SearchPattern[33], 0) << "the pattern is ended by a zero";
  EXPECT_EQ(s.BackupMarkStream[2000], kCodeVes) << "the backup holds the beat, not the pick";
  EXPECT_EQ(s.MarkStream[2000], kCodePicked);
  EXPECT_EQ(s.EventRowCount[kRowFound], 0);
  EXPECT_FALSE(r.SearchEnabled);
  EXPECT_FALSE(r.BackupCurrent);
}

// A mark byte with no selection (SelectionCount stays 0) must not be copied into the backup
// stream.
TEST(SearchPattern, WithoutAPickNothingChanges) {
  zeph::test::MarkStreamBuilder b(5000);
  b.marks[100] = 33;
  ReviewState r;
  EXPECT_EQ(PrepareSimilaritySearch(b.state, r), 0);
  EXPECT_EQ(b.state.BackupMarkStream[100], 0);
}
