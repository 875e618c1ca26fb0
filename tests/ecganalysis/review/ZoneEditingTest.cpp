/*
 * Checks editing the mark stream by zones. It covers reclassifying the beats of a span, marking
 * and counting artefact zones, deleting every beat of a class, deleting QRS too small against
 * recent normal beats, and emptying all events. CountOf counts a code over the whole stream.
 * WindowIs requires an exact beat window. WindowHolds also lets through the markers and records
 * that the rhythm passes put back after an edit.
 */
#include "ReviewFixture.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/PrintMarks.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "ecganalysis/review/ZoneEditing.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;
using zeph::test::ReviewFixture;

namespace {

int CountOf(const ReviewFixture& f, std::uint8_t code) {
  return static_cast<int>(std::count(f.marks.begin(), f.marks.end(), code));
}

bool WindowIs(const ReviewFixture& f, std::int64_t r, std::uint8_t fill, std::uint8_t code) {
  // The window runs from r - W to r + W - 1; with fill and code both 0 it checks that the window
  // was emptied.
  for (std::int64_t i = r - f.w; i < r + f.w; ++i)
    if (f.marks[i] != (i == r ? code : fill)) return false;
  return true;
}

// The beat's window holds its fill but where the passes placed their markers and records.
bool WindowHolds(const ReviewFixture& f, std::int64_t r, std::uint8_t fill, std::uint8_t code) {
  for (std::int64_t i = r - f.w; i < r + f.w; ++i) {
    const std::uint8_t b = f.marks[i];
    // Pass markers, such as the rebuilt kVTriplet at 1201, lie inside a beat's window, so they are
    // accepted where the fill would otherwise be required.
    const bool passMark = b < 0x20 || b >= 0xC0 || IsVesSeriesCode(b) || IsSvesSeriesCode(b);
    if (i == r ? b != code : (b != fill && !passMark)) return false;
  }
  return true;
}

}  // namespace

TEST(ZoneEditing, AZoneOfThreeBeatsBecomesVesAndTheSeriesIsRebuilt) {
  ReviewFixture f(20000);
  // Sixteen NN beats from 1000 to 2500, 100 apart; the zone 1180..1450 holds the ones at 1200,
  // 1300 and 1400.
  f.pattern("NNNNNNNNNNNNNNNN", 1000, 100);
  TogglePrintReason(f.state, 1300, kReasonBeat, 0, 0);
  f.marks[1291] = kChosenStrip;
  WriteMarkRecord(f.span(), 1305, kPause, 3);  // a stale rhythm record: rebuilt, not kept

  ASSERT_TRUE(ReclassifyZone(f.engine, 1180, 1450, kCodeVes));

  for (std::int64_t r : {1200, 1400}) EXPECT_TRUE(WindowHolds(f, r, kFillVes, kCodeVes)) << r;
  EXPECT_EQ(f.marks[1300], kCodeVes);
  EXPECT_EQ(PrintReasons(f.span(), 1300), kReasonBeat) << "the print mark stays with the beat";
  EXPECT_EQ(f.marks[1291], kChosenStrip) << "so does the chosen strip";
  // The stale pause record at 1305 is gone after the rebuild.
  EXPECT_NE(f.marks[1305], kPause);
  EXPECT_EQ(f.marks[1201], kVTriplet) << "the V series is rebuilt";
  // The zone's three VES give three counts in the VES row.
  EXPECT_EQ(f.state.EventRowCount[kRowVes], 3);
  EXPECT_EQ(f.marks[1100], kCodeNn) << "no beat before the zone's start is taken";
}

TEST(ZoneEditing, ZoneClassesWriteTheirFillWhateverWasThere) {
  struct Case {
    std::uint8_t from, to, fill;
  };
  const Case cases[] = {{kCodePm, kCodeSves, kFillSves}, {kCodeVes, kCodeNn, kFillNn}, {kCodeNn, kCodePm, kFillPm}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.to));
    ReviewFixture f(10000);
    f.beat(3000, c.from);
    // This pause record lies inside the window, and the new fill must overwrite it, since WindowIs
    // allows only fill and code.
    WriteMarkRecord(f.span(), 3005, kPause, 3);
    // A zone of one beat: too short for the SVES split, which leaves W samples at each end.
    ASSERT_TRUE(ReclassifyZone(f.engine, 2990, 3010, c.to));
    EXPECT_TRUE(WindowIs(f, 3000, c.fill, c.to));
  }
}

TEST(ZoneEditing, DeletingAZoneKeepsTheBeatThatOpensAnArtefactZone) {
  ReviewFixture f(20000);
  f.pattern("NNNNNNNNNN", 1000, 100);
  // A record nine samples after the beat at 1200 marks that beat as opening an artefact zone, so
  // deleting the zone leaves the beat and its record in place.
  WriteMarkRecord(f.span(), 1209, kArtefactZone, 0);
  f.marks[1291] = kChosenStrip;
  std::vector<std::int32_t> dropped;

  ASSERT_TRUE(ReclassifyZone(f.engine, 1180, 1450, 0, [&](std::int32_t start) { dropped.push_back(start); }));

  EXPECT_EQ(f.marks[1200], kCodeNn);
  EXPECT_EQ(ReadMarkRecord(f.span(), 1209).code, kArtefactZone);
  EXPECT_TRUE(WindowIs(f, 1300, 0, 0));
  EXPECT_TRUE(WindowIs(f, 1400, 0, 0));
  EXPECT_EQ(f.marks[1500], kCodeNn);
  // The marker lies at 1291, but the start reported is 1300, the deleted beat's sample.
  EXPECT_EQ(dropped, std::vector<std::int32_t>{1300}) << "a deleted beat's chosen strip leaves the table";
}

TEST(ZoneEditing, NoZoneReportsFalseAndChangesNothing) {
  ReviewFixture f(10000);
  f.pattern("NNNN", 1000, 100);
  const auto before = f.marks;
  // An empty span from 0 to 0 is refused before any mark is touched.
  EXPECT_FALSE(ReclassifyZone(f.engine, 0, 0, kCodeVes));
  EXPECT_EQ(f.marks, before);
}

TEST(ZoneEditing, ASpanOfTwelvePointNineSecondsBecomesAnArtefactZoneOfTwelve) {
  ReviewFixture f(20000);
  f.pattern("NNNNNNNNNNNNNNNNNNNNNNNNNNNNNN", 1000, 100);
  // The drawn span begins after the beat at 1000, which becomes the anchor. The zone's length in
  // whole seconds drops the fraction, so the test's 12.9 s becomes 12.
  const ArtefactZoneMark zone = MarkArtefactZone(f.state, 1010, 2654);

  EXPECT_EQ(zone.anchor, 1000);
  EXPECT_EQ(zone.seconds, 12);
  // The zone record sits at anchor + 9 and holds the seconds as its value.
  EXPECT_EQ(ReadMarkRecord(f.span(), 1009).code, kArtefactZone);
  EXPECT_EQ(ReadMarkRecord(f.span(), 1009).value, 12);
  // Every byte from 1017 up to the drawn end is cleared, beats and fills alike; the beat at 2700
  // lies beyond it and stays.
  EXPECT_TRUE(std::all_of(f.marks.begin() + 1017, f.marks.begin() + 2654, [](auto b) { return b == 0; }));
  EXPECT_EQ(f.marks[2700], kCodeNn);
  EXPECT_EQ(f.state.EventRowCount[kRowArtefact], 1);
  EXPECT_EQ(f.state.RowDensity[kRowArtefact][f.state.ColumnOf(zone.anchor)], 1) << "the zone's beat's column";

  const ArtefactZoneMark early = MarkArtefactZone(f.state, 8, 300);
  EXPECT_EQ(early.anchor, 8) << "with no beat before it the zone starts where it was drawn";

  const auto before = f.marks;
  EXPECT_FALSE(MarkArtefactZone(f.state, 0, 0).marked) << "no span, no zone";
  EXPECT_EQ(f.marks, before);
  // The refused call adds nothing: the two zones marked before are still counted.
  EXPECT_EQ(f.state.EventRowCount[kRowArtefact], 2);
}

// The "Artefact" row counts the zones the marks hold: a zone marked across an earlier one, or again
// at the same beat, takes its place; marks put back from an earlier copy, and the recount, count again.
TEST(ZoneEditing, TheArtefactRowCountsTheZonesTheMarksHold) {
  ReviewFixture f(20000);
  f.pattern("NNNNNNNNNNNNNNNNNNNNNNNNNNNNNN", 1000, 100);
  const std::vector<std::uint8_t> copy = f.marks;
  const auto counted = [&] { return f.state.EventRowCount[kRowArtefact]; };

  EXPECT_EQ(MarkArtefactZone(f.state, 1510, 1800).anchor, 1500);
  EXPECT_EQ(counted(), 1);
  // The wider zone from 1300 covers the first zone's anchor 1500, so the first record is cleared
  // and the count stays at one.
  EXPECT_EQ(MarkArtefactZone(f.state, 1310, 2100).anchor, 1300);
  EXPECT_NE(f.marks[1509], kArtefactZone) << "the wider zone cleared the first one";
  EXPECT_EQ(counted(), 1);
  MarkArtefactZone(f.state, 1310, 1400);
  EXPECT_EQ(counted(), 1) << "the same beat opens one zone";
  MarkArtefactZone(f.state, 8, 300);
  EXPECT_EQ(counted(), 2) << "a zone before the first beat";
  // Only the low 15 bits of the density cell are compared with the count.
  EXPECT_EQ(f.state.RowDensity[kRowArtefact][f.state.ColumnOf(8)] & 0x7FFF, 1);

  f.marks = copy;
  // The marks are put back from the copy, which holds no zone, and counting anew finds none.
  CountArtefactZones(f.state);
  EXPECT_EQ(counted(), 0);
  MarkArtefactZone(f.state, 1510, 1800);
  f.marks = copy;
  // The recount over the whole record rebuilds the artefact row too, both its count and its
  // density.
  RecountEvents(f.engine, 0, f.state.N, 0);
  EXPECT_EQ(counted(), 0) << "the recount";
  EXPECT_TRUE(std::all_of(f.state.RowDensity[kRowArtefact].begin(), f.state.RowDensity[kRowArtefact].end(),
                          [](std::uint16_t cell) { return cell == 0; }));
}

TEST(ZoneEditing, DeleteAllOfAClassNeedsAPickedBeatOrSample) {
  ReviewFixture f(10000);
  // NN at 1000, 1100, 1300, 1400, 1600 and 1700, VES at 1200 and 1500; the picked sample at 1550
  // lies between a VES and an NN.
  f.pattern("NNVNNVNN", 1000, 100);
  f.marks[1550] = kCodePicked;  // a free sample picked between two beats

  // Class 0 removes only the picked free sample, hence the count of 1.
  EXPECT_EQ(DeleteBeatsOfClass(f.engine, 0), 1);
  EXPECT_EQ(f.marks[1550], 0);
  EXPECT_EQ(CountOf(f, kCodeNn), 6) << "the unmarked samples do not stand for a class";
  EXPECT_EQ(CountOf(f, kCodeVes), 2);

  EXPECT_EQ(DeleteBeatsOfClass(f.engine, kCodeVes), 2);
  EXPECT_EQ(CountOf(f, kCodeVes), 0);
  EXPECT_TRUE(WindowIs(f, 1200, 0, 0));
  // Once the VES are gone, the recount may turn some NN into SVES, so only the sum of the two is
  // fixed.
  EXPECT_EQ(CountOf(f, kCodeNn) + CountOf(f, kCodeSves), 6) << "the recount splits the rest anew";

  EXPECT_EQ(*DeleteAllCaption(kCodeVes), "Изтриване на всички VES");
  // Only a class that has a caption offers "delete all"; class 0 gets none.
  EXPECT_FALSE(DeleteAllCaption(0).has_value());
}

TEST(ZoneEditing, WrongQrsGoWhenSmallerThanTwoThirdsOfTheLastTwentyNormalBeats) {
  ReviewFixture f(10000);
  for (int k = 0; k < 40; ++k) {
    f.beat(1000 + 100 * k, kCodeNn);
    // Every normal QRS has the same height of 60, so the small extras of height 20 fall below two
    // thirds of it and the tall ones of 60 don't.
    f.triangle(2, 1000 + 100 * k, 10, 60);
  }
  const std::pair<std::int64_t, std::uint8_t> extra[] = {
      {1550, kCodeSves}, {3550, kCodeSves}, {3650, kCodeSves}, {3750, kCodeVes}, {3850, kCodeVes}};
  const double heights[] = {20, 20, 60, 20, 60};
  for (int k = 0; k < 5; ++k) {
    f.beat(extra[k].first, extra[k].second);
    f.triangle(2, extra[k].first, 10, heights[k]);
  }
  std::uint8_t picked = kCodeVes;
  // The two deleted are 3550 and 3750, the small beats after the twentieth NN at 2900; the tall
  // ones at 3650 and 3850 stay.
  EXPECT_EQ(DeleteWrongQrs(f.engine, 2, picked), 2);

  EXPECT_EQ(f.marks[1550], kCodeSves) << "before twenty normal beats nothing is compared";
  EXPECT_TRUE(WindowIs(f, 3550, 0, 0));
  EXPECT_EQ(f.marks[3650], kCodeSves);
  EXPECT_TRUE(WindowIs(f, 3750, 0, 0)) << "a small beat of the picked class";
  EXPECT_EQ(f.marks[3850], kCodeVes);

  std::uint8_t none = 0;
  EXPECT_EQ(DeleteWrongQrs(f.engine, 1, none), 0) << "channel 1 is flat: no reference, and free samples are no beats";
  // All forty NN survive the call on the flat channel.
  EXPECT_EQ(CountOf(f, kCodeNn), 40);
}

TEST(ZoneEditing, DeleteAllEventsEmptiesMarksBackupAndRows) {
  ReviewFixture f(5000);
  f.pattern("NVN", 1000, 100);
  // The backup, a VES row count with its density and the candidate count are all set, so each can
  // be seen to be cleared.
  f.state.BackupMarkStream = f.marks;
  f.state.CountInRow(kRowVes, 1100);
  f.state.Channel1CandidateCount = 9;
  DeleteAllEvents(f.state);
  // All 5000 bytes are zero afterwards.
  EXPECT_EQ(CountOf(f, 0), 5000);
  EXPECT_TRUE(std::all_of(f.state.BackupMarkStream.begin(), f.state.BackupMarkStream.end(), [](auto b) { return b == 0; }));
  EXPECT_EQ(f.state.EventRowCount[kRowVes], 0);
  EXPECT_EQ(f.state.RowDensity[kRowVes][f.state.ColumnOf(1100)], 0);
  EXPECT_EQ(f.state.Channel1CandidateCount, 0);
}
