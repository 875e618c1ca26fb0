/*
 * Checks how VES beats are sorted into groups. GroupFixture places VES beats, with or without a
 * QRS on channel 2, and GroupVes fills a VesGroups table whose numbers are read back per beat
 * through VesGroupOf. GroupByScan is a sample-by-sample reference that the indexed grouping must
 * reproduce on a random record. The remaining tests step through a group's members, reclassify a
 * group from one member on, and check the group view's grid, click picking and drawing, all after
 * GroupVes has run.
 */
#include "ReviewFixture.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/review/VesGroupView.h"
#include "ecganalysis/review/VesGroups.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace zeph::ecganalysis;
using zeph::test::ReviewFixture;

namespace {

// VES with a QRS on channel 2 (flat ones have no slope profile).
struct GroupFixture : ReviewFixture {
  explicit GroupFixture(std::int64_t n = 10000) : ReviewFixture(n) {}
  // Returns the fixture so beats can be chained; a flat VES adds nothing on channel 2.
  GroupFixture& ves(std::int64_t r, bool flat = false) {
    beat(r, kCodeVes);
    if (!flat) triangle(2, r, 10, 50);
    return *this;
  }
  std::map<std::int64_t, int> numbers() const {
    std::map<std::int64_t, int> out;
    for (std::int64_t r = 0; r < state.N; ++r)
      if (marks[r] == kCodeVes) out[r] = VesGroupOf(state, r).value_or(0);
    return out;
  }
  VesGroups groups;
};

// The grouping as a scan over every sample, the way it reads: seeds one at a time from sample 161,
// each pass comparing the VES from the seed on and skipping 160 samples after each examined one. At
// the tolerance of 100 % a candidate joins exactly when its slope profile is not flat.
std::map<std::int64_t, int> GroupByScan(const AnalysisEngineState& s) {
  // The reference models joining only at a tolerance of 100 %, so a change of the constant stops
  // the build rather than comparing against a wrong model.
  static_assert(kSeedTolerancePercent == 100);
  std::vector<std::uint8_t> marks = s.MarkStream;
  const std::int64_t n = s.N, w = s.W();
  std::map<std::int64_t, int> number;
  // A candidate joins when it has 80 samples on both sides and, somewhere in r - 80 .. r + 75,
  // channel 2 differs from its value four samples later; a flat stretch never joins.
  auto joinable = [&](std::int64_t r) {
    if (r < 80 || r + 80 > n) return false;
    for (std::int64_t k = r - 80; k < r + 76; ++k)
      if (s.Channel2[k] != s.Channel2[k + 4]) return true;
    return false;
  };
  int slot = 0, ungrouped = 0;
  // This is pre-incremented below, so the first sample looked at is 161, and seeding stops once
  // scan + 160 reaches n - 160.
  std::int64_t scan = 160;
  for (;;) {
    do {
      ++scan;
    } while (scan + 160 < n - 160 && !(marks[scan] == kCodeVes && !number.count(scan)));
    if (scan + 160 >= n - 160) break;
    // The seed counts as a member without the joinable test, which is why a flat VES still opens a
    // pass of its own.
    std::vector<std::int64_t> members{scan};
    number[scan] = slot + 1;
    for (std::int64_t q = scan; q < n - w;) {
      if (marks[q] == kCodeVes && !number.count(q) && joinable(q)) {
        number[q] = slot + 1;
        members.push_back(q);
        // The jump past each joined member hides any VES close behind it from this pass. VES that
        // don't join stay unnumbered and may seed a later pass.
        q += kCandidateSkip;
      } else {
        ++q;
      }
    }
    // A pass of fewer than three goes to the rest group. Its members are marked -1 so no later
    // pass takes them, and no slot is used.
    if (members.size() < 3) {
      for (auto m : members) number[m] = -1;
      ungrouped += static_cast<int>(members.size());
    } else {
      ++slot;
    }
  }
  std::map<std::int64_t, int> out;
  for (std::int64_t r = 0; r < n; ++r) {
    if (marks[r] != kCodeVes) continue;
    const auto it = number.find(r);
    // Rest members take the number after the last real group. For VES at 1000, 1500, 1600, 2000
    // and 2100, seed 1000 joins 1500 and 2000 while the jumps pass over 1600 and 2100. Seed 1600
    // then gathers only 2100, a pair, which becomes number 2.
    out[r] = it == number.end() ? 0 : it->second == -1 ? slot + 1 : it->second;
  }
  return out;
}

}  // namespace

TEST(VesGroups, AGroupOfThreeStaysAndAPairGoesToTheRestGroup) {
  GroupFixture f;
  // 1600 and 2100 lie within 160 samples after examined members, so they meet only in a later pass.
  for (std::int64_t r : {1000, 1500, 1600, 2000, 2100}) f.ves(r);
  GroupVes(f.state, f.groups);

  EXPECT_EQ(f.numbers(), (std::map<std::int64_t, int>{{1000, 1}, {1500, 1}, {1600, 2}, {2000, 1}, {2100, 2}}));
  const VesPattern& group = f.groups.VesPatterns[0];
  EXPECT_EQ(group.MemberCount, 3);
  EXPECT_EQ(group.FirstMember, 1000);
  // The template starts W samples before the first member, so index W holds its R sample.
  EXPECT_EQ(group.Channel2Template[f.w], f.state.Channel2[1000]) << "the picture is the first member";
  EXPECT_EQ(group.Channel2Template[0], f.state.Channel2[1000 - f.w]);
  EXPECT_EQ(group.Channel2Template[2 * f.w], 0);
  const VesPattern& rest = f.groups.VesPatterns[1];
  EXPECT_EQ(rest.MemberCount, 2);
  EXPECT_EQ(rest.FirstMember, 1600);
  EXPECT_EQ(rest.Channel1Template[0], 128) << "the rest group shows a wave";
  // These are the two members of the rest pair.
  EXPECT_EQ(f.groups.UngroupedVesCount, 2);
  EXPECT_EQ(f.groups.GroupCount(), 2);

  GroupVes(f.state, f.groups);
  EXPECT_EQ(f.numbers()[2100], 2) << "a second grouping gives the same groups";
}

TEST(VesGroups, FlatVesBecomeSeedsOfTheirOwnAndTheTableNeverOverflows) {
  GroupFixture f(30000);
  // 400 flat VES from 500 to 24440, 60 apart. Each seeds a pass of one and goes to the rest group,
  // so no slot is taken however many passes run.
  for (int k = 0; k < 400; ++k) f.ves(500 + 60 * k, /*flat=*/true);
  int steps = 0;
  std::string notice;
  // The second callback counts steps and the fourth receives a notice text.
  GroupVes(f.state, f.groups, {nullptr, [&] { ++steps; }, nullptr, [&](const std::string& t) { notice = t; }});

  EXPECT_EQ(f.groups.GroupCount(), 1) << "every seed stood alone: all went to the rest group";
  EXPECT_EQ(f.groups.VesPatterns[0].MemberCount, 400);
  EXPECT_EQ(f.groups.VesPatterns[0].FirstMember, 500);
  EXPECT_FALSE(f.groups.TooMany);
  EXPECT_TRUE(notice.empty());
  EXPECT_EQ(steps, 0) << "seeds are no members";
}

TEST(VesGroups, TheIndexedGroupingEqualsTheSampleScan) {
  // The fixed seed keeps the random record the same on every run.
  std::mt19937 random(7);
  GroupFixture f(60000);
  std::int64_t r = 100;
  for (int k = 0; k < 600 && r < 59000; ++k) {
    f.marks[r] = kCodeVes;  // no fills: neighbours may lie closer than a beat window
    // Roughly one VES in four stays flat; the others get a triangle of random height.
    if (random() % 4 != 0) f.triangle(2, r, 5, 20 + random() % 60);
    r += 9 + random() % 300;
  }
  const auto expected = GroupByScan(f.state);
  GroupVes(f.state, f.groups);
  EXPECT_EQ(f.numbers(), expected);
  EXPECT_GE(f.groups.GroupCount(), 3) << "the record gives several passes";
}

TEST(VesGroups, MembersAreSteppedThroughBothWays) {
  GroupFixture f;
  for (std::int64_t r : {1000, 1500, 1600, 2000, 2100}) f.ves(r);
  GroupVes(f.state, f.groups);
  // Group 1 is the first pattern and group 2 the rest group. Going forward from 2001, no member of
  // group 1 is left, since 2100 belongs to group 2.
  EXPECT_EQ(StepVesGroup(f.state, 0, 1, true), 1000);
  EXPECT_EQ(StepVesGroup(f.state, 1001, 1, true), 1500);
  EXPECT_EQ(StepVesGroup(f.state, 2001, 1, true), std::nullopt);
  EXPECT_EQ(StepVesGroup(f.state, 2100, 1, false), 2000);
  EXPECT_EQ(StepVesGroup(f.state, 1999, 2, false), 1600);
  EXPECT_EQ(StepVesGroup(f.state, 999, 1, false), std::nullopt);
}

TEST(VesGroups, AGroupChangesFromTheMemberShownOn) {
  for (bool toNn : {true, false}) {
    SCOPED_TRACE(toNn ? "VES->NN" : "VES->Delete");
    GroupFixture f;
    for (std::int64_t r : {1000, 1500, 2000, 2500}) f.ves(r);
    GroupVes(f.state, f.groups);
    // Only the shown member 2000 and the later 2500 change, hence the count 2.
    EXPECT_EQ(ReclassifyVesGroup(f.state, 2000, 1, toNn), 2);
    EXPECT_EQ(f.marks[1000], kCodeVes);
    EXPECT_EQ(f.marks[1500], kCodeVes);
    EXPECT_EQ(f.marks[2000], toNn ? kCodeNn : 0);
    // A beat turned NN gets the NN fill over its window, while a deleted one leaves zeros.
    EXPECT_EQ(f.marks[2500 - f.w], toNn ? kFillNn : 0);
    EXPECT_EQ(ReclassifyVesGroup(f.state, f.w, 1, toNn), 0) << "nothing before W";
  }
}

TEST(VesGroupView, GridSizeFollowsTheGroupCount) {
  // The grid side grows in bands: 2 up to 4 groups, 3 up to 9, 5 up to 25, 7 up to 49, 10 up to
  // 100 and 15 beyond.
  const std::pair<int, int> table[] = {{0, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 5}, {25, 5}, {26, 7},
                                       {49, 7}, {50, 10}, {100, 10}, {101, 15}, {160, 15}};
  for (auto [groups, size] : table) EXPECT_EQ(GroupGridSize(groups), size) << groups;
}

TEST(VesGroupView, AClickPicksTheGroupOfItsCellAndEmptyCellsAreIgnored) {
  GroupFixture f;
  for (std::int64_t r : {1000, 1500, 1600, 2000, 2100}) f.ves(r);
  GroupVes(f.state, f.groups);  // two groups: a 2 x 2 grid
  VesGroupView view;
  const QRect plot(40, 20, 600, 400);
  LayoutVesGroups(view, f.groups, plot, f.w);
  EXPECT_EQ(view.GroupCellGap, (600 - 2 * 34) / 2);
  const int period = view.CellPeriod(f.w), row = view.RowPixels();

  // (50, 30) lies in the first cell, whose pick frame starts at the plot's top-left corner.
  EXPECT_EQ(PickVesGroup(view, f.groups, QPoint(50, 30), f.w), 0);
  ASSERT_TRUE(view.PickFrame.has_value());
  EXPECT_EQ(view.PickFrame->topLeft(), QPoint(40, 20));
  // One cell period to the right lands in slot 1, which holds the rest group.
  EXPECT_EQ(PickVesGroup(view, f.groups, QPoint(40 + period + 5, 30), f.w), 1);
  EXPECT_EQ(PickVesGroup(view, f.groups, QPoint(50, 20 + row + 5), f.w), std::nullopt) << "slot 2 holds no group";
  EXPECT_EQ(PickVesGroup(view, f.groups, QPoint(50, 20 + 2 * row + 5), f.w), std::nullopt) << "below the grid";
  EXPECT_EQ(PickVesGroup(view, f.groups, QPoint(10, 30), f.w), std::nullopt) << "beside the plot";
  EXPECT_EQ(GroupMemberText(3, 17), "3-17");

  zeph::platform::Canvas canvas(QSize(700, 450), Qt::white);
  DrawVesGroups(canvas, view, f.groups, f.w, 96);
  auto colourIn = [&](QRect area, QColor colour) {
    for (int x = area.left(); x <= area.right(); ++x)
      for (int y = area.top(); y <= area.bottom(); ++y)
        if (canvas.Pixel(x, y) == colour) return true;
    return false;
  };
  const QRect firstCell(40, 20, 2 * f.w, row);
  EXPECT_TRUE(colourIn(firstCell, Qt::red)) << "channel 1 of the first group";
  EXPECT_TRUE(colourIn(firstCell, Qt::blue));
  // The member count is drawn just to the right of the 2W-wide picture.
  EXPECT_TRUE(colourIn(QRect(40 + 2 * f.w, 20, 30, 20), QColor(128, 0, 0))) << "its member count";
  EXPECT_FALSE(colourIn(QRect(40, 20 + row, 2 * f.w, row), Qt::red)) << "no picture in an empty cell";
}
