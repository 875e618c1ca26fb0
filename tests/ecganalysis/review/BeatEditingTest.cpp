// The class commands: what they write around picked and found beats, what they keep, and the
// automatic save and recount they count towards.
#include "ecganalysis/review/BeatEditing.h"
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "ecganalysis/engine/MarkStreamBuilder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zeph::ecganalysis;

namespace {

// Each test edits the mark stream of a 20000-sample builder; the hooks count saves and recounts
// and note the start of each strip that is dropped, and Count tallies the samples in [from, to)
// that hold a given byte.
struct Editing : ::testing::Test {
  zeph::test::MarkStreamBuilder b{20000};
  ReviewState r;
  int saves = 0, recounts = 0;
  std::vector<std::int32_t> droppedStrips;
  BeatEditHooks hooks{[this] { ++saves; }, [this] { ++recounts; }, nullptr,
                      [this](std::int32_t start) { droppedStrips.push_back(start); }};
  void SetUp() override { r.Strip = {10, 600, 1}; }
  BeatEditResult Apply(std::uint8_t code) { return ApplyBeatClass(b.state, r, code, hooks); }
  int Count(std::int64_t from, std::int64_t to, std::uint8_t byte) const {
    int n = 0;
    for (std::int64_t s = from; s < to; ++s) n += b.marks[s] == byte;
    return n;
  }
};

}  // namespace

// The window runs from 3000 − 17 to 3000 + 16, which is 34 samples; all of them are filled with
// kFillNn except the beat itself, hence 33, while 2982 and 3017 stay 0.
TEST_F(Editing, APickedFreeSampleBecomesABeatWithItsClassWindow) {
  b.marks[3000] = kCodePicked;
  EXPECT_EQ(Apply(kCodeNn).changedBeats, 1);
  EXPECT_EQ(b.marks[3000], kCodeNn);
  EXPECT_EQ(Count(3000 - 17, 3000 + 17, kFillNn), 33);
  EXPECT_EQ(b.marks[3000 - 18], 0);
  EXPECT_EQ(b.marks[3000 + 17], 0);
}

// A sample picked W before a beat of another class becomes a beat beside it: the two stand in memory
// with the earlier one's code under the later one's window, and the analysis file holds both, so that
// they load back as they were and save again as the same file, in either mode.
TEST(EditingBesideABeat, ABeatPlacedWBeforeOneOfAnotherClassSavesAndLoadsWithIt) {
  // A lookup that finds no strip seconds for any start, so the file holds the marks alone.
  const StripSecondsLookup noStrips = [](std::int32_t) { return std::optional<std::int32_t>(); };
  for (const int w : {17, 25}) {
    SCOPED_TRACE(w);
    zeph::test::MarkStreamBuilder edited(20000, w);
    ReviewState r;
    r.Strip = {10, 600, 1};
    edited.beat(2000, kCodeNn).beat(3000 + w, kCodeVes).beat(4000, kCodeNn);
    edited.marks[3000] = kCodePicked;
    ApplyBeatClass(edited.state, r, kCodeSves, {});
    ASSERT_EQ(edited.marks[3000], kCodeSves);
    ASSERT_EQ(edited.marks[3000 + w], kCodeVes);

    // Save, load into a fresh builder with the same w, and save again: no record may be skipped,
    // and the two encodings must match byte for byte.
    const QByteArray saved = EncodeAnalysisFile(edited.span(), {}, noStrips);
    zeph::test::MarkStreamBuilder loaded(20000, w);
    EXPECT_EQ(DecodeAnalysisFile(saved, loaded.state).skippedRecords, 0);
    EXPECT_EQ(loaded.marks[3000], kCodeSves);
    EXPECT_EQ(loaded.marks[3000 + w], kCodeVes);
    EXPECT_EQ(EncodeAnalysisFile(loaded.span(), {}, noStrips), saved);
  }
}

// Code 0 deletes: all 34 samples from 2983 to 3016 become 0, including the beat, the min-RR marker
// at 2999 and the couplet and pause records at 3001 and 3005.
TEST_F(Editing, DeletingClearsTheWholeWindowWithItsMarkersAndRecords) {
  b.beat(3000, kCodeVes);
  WriteMarkRecord(b.marks, 3001, kVCouplet, 1);
  WriteMarkRecord(b.marks, 3005, kPause, 2);
  b.marks[2999] = kMinRr;
  b.marks[3000] = kCodePicked;
  Apply(0);
  EXPECT_EQ(Count(3000 - 17, 3000 + 17, 0), 34);
}

// The VES at 3000 carries an artefact zone record at 3009 with value 4, a print mark at 3013 and a
// chosen-strip byte at 2991; reclassifying a found beat drops the zone, and deleting drops all
// three and reports one dropped strip.
TEST_F(Editing, RecordsKeptThroughAReclassification) {
  struct Case {
    const char* what;
    std::uint8_t mark;      // 101 picked or 134 found
    std::uint8_t code;
    bool zoneKept, printKept, stripKept;
  };
  const Case cases[] = {
      {"picked to NN", kCodePicked, kCodeNn, true, true, true},
      {"found to VES", kCodeFound, kCodeVes, false, true, true},
      {"picked to PM", kCodePicked, kCodePm, true, true, true},
      {"picked deleted", kCodePicked, 0, false, false, false},
  };
  for (const Case& c : cases) {
    zeph::test::MarkStreamBuilder fresh(20000);
    // A fresh state for each case, so that no case sees the edits of the one before.
    b.state = fresh.state;
    droppedStrips.clear();
    b.beat(3000, kCodeVes);
    WriteMarkRecord(b.marks, 3009, kArtefactZone, 4);
    WriteMarkRecord(b.marks, 3013, kPrintMark, 1);
    b.marks[3000 - 9] = kChosenStrip;
    b.state.EventRowCount[kRowArtefact] = 1;
    b.marks[3000] = c.mark;
    Apply(c.code);
    EXPECT_EQ(b.marks[3000], c.code) << c.what;
    EXPECT_EQ(ReadMarkRecord(b.marks, 3009).code == kArtefactZone, c.zoneKept) << c.what;
    EXPECT_EQ(ReadMarkRecord(b.marks, 3013).code == kPrintMark, c.printKept) << c.what;
    EXPECT_EQ(b.marks[3000 - 9] == kChosenStrip, c.stripKept) << c.what;
    EXPECT_EQ(droppedStrips.size(), c.code == 0 ? 1u : 0u) << c.what << ": a deleted beat's strip leaves the table";
    EXPECT_EQ(b.state.EventRowCount[kRowArtefact], c.zoneKept ? 1 : 0) << c.what << ": a zone that goes is uncounted";
    if (c.zoneKept) {
      EXPECT_EQ(ReadMarkRecord(b.marks, 3009).value, 4) << c.what;
    }
  }
}

// Forty edits with nothing picked still count: saves come at 10, 20, 30 and 40, recounts at 20 and
// 40, and the counter is back at 0 after the fortieth.
TEST_F(Editing, EveryTenthEditSavesAndEveryTwentiethRecounts) {
  for (int edit = 1; edit <= 40; ++edit) {
    const BeatEditResult result = Apply(kCodeNn);
    EXPECT_EQ(result.saved, edit % 10 == 0) << edit;
    EXPECT_EQ(result.recounted, edit % 20 == 0) << edit;
  }
  EXPECT_EQ(saves, 4);
  EXPECT_EQ(recounts, 2);
  EXPECT_EQ(r.EditsSinceSave, 0);
}

// The found beat at 3000 is counted in the found row and lies in the one selected span; the edit
// must empty both, copy the stream into the backup and change the selected row's key from 134 to
// the new code.
TEST_F(Editing, AnEditEndsTheSelectionClearsTheFoundBeatsAndRefreshesTheBackup) {
  b.beat(3000, kCodeNn).beat(4000, kCodeNn);
  b.marks[3000] = kCodeFound;
  b.state.CountInRow(kRowFound, 3000);
  r.SelectionSpans[0] = {2983, 3017, 1};
  r.SelectionCount = 1;
  r.SelectedRow = 12;
  r.SelectedRowKey = 134;
  Apply(kCodeVes);
  EXPECT_EQ(b.state.EventRowCount[kRowFound], 0);
  EXPECT_EQ(RowMaximum(b.state.RowDensity[kRowFound], 100), 0u);
  EXPECT_EQ(r.SelectionCount, 0);
  EXPECT_EQ(r.SelectionSpans[0].Start, 0);
  EXPECT_EQ(b.state.BackupMarkStream, b.state.MarkStream);
  EXPECT_TRUE(r.BackupCurrent);
  EXPECT_EQ(r.SelectedRowKey, kCodeVes) << "the selected row's key is set again";
}

// Slow beats come every 160 samples and fast ones every 60; with the RR row selected and max HR as
// the last extreme shown, an edit far away must still leave a max HR marker and scroll the strip
// to 300 samples before it, but no lower than kStripScrollMin.
TEST_F(Editing, WithTheRrRowSelectedTheLastHeartRateExtremeIsRecomputedAndShown) {
  // Ten slow beats, then ten fast ones: the highest heart rate lies in the fast run.
  b.pattern("NNNNNNNNNNNN", 500, 160).pattern("NNNNNNNNNNNN", 2500, 60);
  AnalyseHeartRate(b.state);
  r.SelectedRow = kRowRr;
  r.LastExtremeCode = kMaxHr;
  r.ScrollMax = 20000 - 600;
  b.marks[8000] = kCodePicked;  // an inserted NN far from both runs
  Apply(kCodeNn);
  std::int64_t marker = -1;
  for (std::int64_t s = 0; s < 20000 && marker < 0; ++s)
    if (b.marks[s] == kMaxHr) marker = s;
  ASSERT_GE(marker, 0);
  EXPECT_EQ(r.EventOffset, 300);
  EXPECT_EQ(r.Strip.Position, std::max<std::int64_t>(marker - 300, kStripScrollMin));
  EXPECT_EQ(r.SelectedRowKey, kKeyExtremes);
}
