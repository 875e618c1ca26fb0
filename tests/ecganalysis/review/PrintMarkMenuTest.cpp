/*
 * Checks the print-mark workflow on a record of evenly spaced NN beats. A pick replaces the beat's
 * byte with kCodePicked and saves the old code. BuildPrintMarkMenu then either toggles the beat's
 * own reason at once or fills a menu with captions for markers around the beat, and
 * PrintMarkUnMark applies the chosen item, counted from 1. Reasons are read back with PrintReasons
 * and as label text, and stored strips live in a PrintSelectionTable that the menu, the labels and
 * deletion reach through PrintStripsOf.
 */
#include "ReviewFixture.h"
#include "ecganalysis/engine/EpisodeAfterZone.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/review/PrintMarkMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QPainter>

using namespace zeph::ecganalysis;
using zeph::test::ReviewFixture;
using zeph::viewer::PrintSelection;
using zeph::viewer::PrintSelectionTable;

namespace {

constexpr int kSelectedRow = 2;

struct PrintFixture : ReviewFixture {
  PrintFixture() : ReviewFixture(20000) {
    pattern("NNNNNNNNNNNNNNNNNNNN", 900, 100);  // beats 900, 1000, ... 2800
    // A copy of the stream with the beats laid and no marks.
    state.BackupMarkStream = marks;
  }
  PrintMarkContext context() {
    // The menu works on this row and on the column of sample 1000, which is where printFlag reads.
    review.SelectedRow = kSelectedRow;
    review.SelectedBeatColumn = static_cast<std::uint16_t>(state.ColumnOf(1000));
    review.Strip.Width = 800;
    return {state, review, PrintStripsOf(strips)};
  }
  // A click on a beat: the byte becomes 101 and remembers the code.
  void pick(std::int64_t r) {
    review.SelectedBeatCode = marks[r];
    marks[r] = kCodePicked;
    // Each pick also adds a selection span around the beat and raises SelectionCount, and
    // ChooseStrip uses both up.
    review.SelectionSpans[review.SelectionCount++] = {static_cast<std::int32_t>(r - w), static_cast<std::int32_t>(r + w), 1};
  }
  // Only the flag bit is returned, so a count in the same column does not change the result.
  std::uint16_t printFlag(int row) const { return state.RowDensity[row][state.ColumnOf(1000)] & kDensityPrintFlag; }

  PrintSelectionTable strips{};
  ReviewState review;
  PrintMarkMenu menu;
};

std::vector<std::string> Captions(const PrintMarkMenu& menu) {
  std::vector<std::string> out;
  for (const QString& c : menu.Captions) out.push_back(c.toStdString());
  return out;
}

}  // namespace

TEST(PrintMarks, ABeatWithoutMarkersTogglesItsOwnReasonAndBack) {
  PrintFixture f;
  f.pick(1000);
  auto c = f.context();
  // With no marker near the beat, only its own reason is left, and it is toggled without a menu.
  EXPECT_EQ(BuildPrintMarkMenu(c, f.menu), PrintMenuResult::ToggledBeat);
  EXPECT_EQ(PrintReasons(f.span(), 1000), kReasonBeat);
  EXPECT_EQ(f.marks[1000], kCodeNn) << "the beat is no longer picked";
  EXPECT_TRUE(f.printFlag(kSelectedRow));

  // The first toggle released the pick, so nothing is left to act on.
  EXPECT_EQ(BuildPrintMarkMenu(c, f.menu), PrintMenuResult::NothingPicked) << "a second F5 does nothing";

  f.pick(1000);
  EXPECT_EQ(BuildPrintMarkMenu(c, f.menu), PrintMenuResult::ToggledBeat);
  // A second toggle on the same beat clears the reason and the print flag it set.
  EXPECT_EQ(PrintReasons(f.span(), 1000), 0);
  for (int i = 1013; i <= 1016; ++i) EXPECT_EQ(f.marks[i], kFillNn) << "the record gives way to the class fill";
  EXPECT_FALSE(f.printFlag(kSelectedRow));
}

TEST(PrintMarks, TheMenuOffersTheMarkersAroundTheBeatAndTogglesTheClickedReason) {
  PrintFixture f;
  f.marks[999] = kMinRr;
  f.pick(1000);
  auto c = f.context();
  // The MinRR marker one sample before the beat adds an item ahead of the beat's own.
  ASSERT_EQ(BuildPrintMarkMenu(c, f.menu), PrintMenuResult::ShowMenu);
  EXPECT_EQ(Captions(f.menu), (std::vector<std::string>{"Min R-R", "Основно събитие"}));

  // Item 1 is the first caption, so the MinRR reason is set instead of the beat's.
  PrintMarkUnMark(c, f.menu, 1);
  EXPECT_EQ(PrintReasons(f.span(), 1000), kReasonMinRr);
  EXPECT_EQ(f.marks[1000], kCodeNn);
  EXPECT_EQ(PrintMarkLabelText(f.span(), 1000, c.strips), " MinRR: ");
  EXPECT_EQ(f.review.SelectionCount, 0);
  EXPECT_TRUE(f.review.PrintMarkMode) << "the last row shows the print marks again";

  RebuildPrintRow(f.state);
  // Rebuilding the last row counts the marked beat once, in the column of sample 1000.
  EXPECT_EQ(f.state.EventRowName[kRowFound], "Sel. for Print");
  EXPECT_EQ(f.state.EventRowCount[kRowFound], 1);
  EXPECT_EQ(f.state.RowDensity[kRowFound][f.state.ColumnOf(1000)], 1);
}

TEST(PrintMarks, MenuItemsFollowTheCandidateSlots) {
  PrintFixture f;
  f.marks[996] = kMaxSinusRr;  // R-4
  f.marks[994] = kMaxHr;       // R-6
  WriteMarkRecord(f.span(), 1009, kBradycardia, 300);  // slot 5 and slot 6: two rhythm items
  f.marks[1001] = kVCouplet;  // behind the bradycardia in slot 5's priority
  f.pick(1000);
  auto c = f.context();
  ASSERT_EQ(BuildPrintMarkMenu(c, f.menu), PrintMenuResult::ShowMenu);
  // The expected order puts the R-4 marker first and the R-6 marker last, with the beat's own item
  // and the two rhythm items between them; the couplet gets no item.
  EXPECT_EQ(Captions(f.menu), (std::vector<std::string>{"Max sinR-R", "Основно събитие", "Pathology rithm",
                                                         "Pathology rithm", "Max HR"}));
}

// An episode that began at the end of an artefact zone is offered, and marked, at the first beat after
// the zone, where the report looks for its mark; the beat after that offers only itself.
TEST(PrintMarks, AnEpisodeAfterAnArtefactZoneIsOfferedAtTheFirstBeatAfterIt) {
  for (const bool tachycardia : {true, false}) {
    SCOPED_TRACE(tachycardia ? "tachycardia" : "bradycardia");
    ReviewFixture f(6000);
    zeph::test::LayEpisodeAfterZone(f, tachycardia);
    // The first beat after the zone's end, one episode interval later.
    const std::int64_t first = zeph::test::kEpisodeZoneEnd + zeph::test::EpisodeInterval(tachycardia);
    PrintSelectionTable strips{};
    ReviewState review;
    PrintMarkMenu menu;
    PrintMarkContext c{f.state, review, PrintStripsOf(strips)};
    const auto pick = [&](std::int64_t r) {
      review.SelectedBeatCode = f.marks[r];
      f.marks[r] = kCodePicked;
    };

    // Gives the 1-based position of the first rhythm caption, or one past the last caption when
    // there is none.
    const auto rhythmItem = [&] {
      const std::vector<std::string> captions = Captions(menu);
      return std::find(captions.begin(), captions.end(), "Pathology rithm") - captions.begin() + 1;
    };

    pick(first);
    ASSERT_EQ(BuildPrintMarkMenu(c, menu), PrintMenuResult::ShowMenu);
    ASSERT_LT(rhythmItem(), menu.PrintMenuCount);
    PrintMarkUnMark(c, menu, static_cast<int>(rhythmItem()));
    EXPECT_EQ(PrintReasons(f.span(), first), kReasonRhythm);

    pick(first + zeph::test::EpisodeInterval(tachycardia));
    BuildPrintMarkMenu(c, menu);
    EXPECT_EQ(rhythmItem(), menu.PrintMenuCount) << "the episode is not this beat's";
  }
}

TEST(PrintMarks, AStripOfFiveSecondsIsStoredLabelledAndRemoved) {
  PrintFixture f;
  f.pick(1000);
  f.pick(1600);  // the second pick: 1000 keeps 101, the code is the later beat's
  auto c = f.context();
  f.review.ArtefactSpanStart = 983;
  f.review.ArtefactSpanEnd = 1654;
  // Two picks and an artefact span make ChooseStrip store a strip instead of serving a single
  // beat; here it returns 600.
  const std::int32_t position = ChooseStrip(c, f.menu);

  EXPECT_EQ(f.menu.PrintStripStart, 1000) << "the strip starts at the first picked beat";
  EXPECT_EQ(f.menu.PrintStripSeconds, 5);
  EXPECT_EQ(position, 600);
  EXPECT_EQ(f.marks[1600], kCodeNn) << "the other pick loses its highlight";
  EXPECT_EQ(f.marks[1000], kCodePicked);
  // The strip marker sits 9 samples before the first pick, at 991.
  EXPECT_EQ(f.marks[991], kChosenStrip);
  EXPECT_EQ(f.review.SelectionCount, 0) << "the two picks are spent";

  ASSERT_EQ(BuildPrintMarkMenu(c, f.menu), PrintMenuResult::ShowMenu);
  EXPECT_EQ(Captions(f.menu), (std::vector<std::string>{"Основно събитие", "Епоха 5 [s]"}));
  PrintMarkUnMark(c, f.menu, 2);
  // Item 2 stores the strip, starting at 1000 and 5 seconds long, in slot 50 of the table.
  EXPECT_EQ(f.strips[50], (PrintSelection{1000, 5}));
  EXPECT_EQ(PrintMarkLabelText(f.span(), 1000, c.strips), " PRINT AREA: 5 [s]");

  f.pick(1000);
  f.review.ArtefactSpanStart = f.review.ArtefactSpanEnd = 0;
  EXPECT_EQ(ChooseStrip(c, f.menu), -1) << "no span: the menu serves the picked beat";
  ASSERT_EQ(BuildPrintMarkMenu(c, f.menu), PrintMenuResult::ShowMenu);
  EXPECT_EQ(Captions(f.menu)[1], "Епоха 5 [s]") << "the stored length";
  PrintMarkUnMark(c, f.menu, 2);
  // Item 2 on a stored strip removes it, returns its marker at 991 to the class fill and clears
  // the beat's reasons.
  EXPECT_EQ(f.strips[50], PrintSelection{});
  EXPECT_EQ(f.marks[991], kFillNn);
  EXPECT_EQ(PrintReasons(f.span(), 1000), 0);
}

TEST(PrintMarks, LabelsFollowTheReasonBits) {
  PrintFixture f;
  // Setting three reasons directly gives one label word per bit, in the order NORM, MinRR, PRINT
  // AREA, the last followed by the stored strip length.
  for (auto reason : {kReasonBeat, kReasonMinRr, kReasonChosenStrip}) TogglePrintReason(f.state, 1000, reason, 0, 0);
  f.strips[50] = {1000, 5};
  const PrintStrips strips = PrintStripsOf(f.strips);
  EXPECT_EQ(PrintMarkLabelText(f.span(), 1000, strips), " NORM: MinRR: PRINT AREA: 5 [s]");

  QImage image(400, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  DrawPrintMarkLabels(painter, 50, 10, f.span(), 1000, strips);
  painter.end();
  // The label starts with a small dark-red box at (55, 34), and its text follows further right.
  EXPECT_EQ(image.pixelColor(62 - 7, 10 + 24), QColor(128, 0, 0)) << "the glyph's box";
  bool text = false;
  for (int x = 69; x < 300 && !text; ++x)
    for (int y = 33; y < 50 && !text; ++y) text = image.pixelColor(x, y) == QColor(128, 0, 0);
  EXPECT_TRUE(text);
}

TEST(PrintMarks, DeletingAllMarksTakesTheirStripsAndFlagsAndNothingElse) {
  PrintFixture f;
  // A strip at 1000, and a plain mark at 1200 whose R - 9 is the last byte of an artefact zone record.
  f.marks[991] = kChosenStrip;
  TogglePrintReason(f.state, 1000, kReasonChosenStrip, 0, 0);
  f.strips[50] = {1000, 5};
  WriteMarkRecord(f.span(), 1188, kArtefactZone, 7);
  TogglePrintReason(f.state, 1200, kReasonBeat, 0, 0);
  TogglePrintReason(f.state, 5, kReasonBeat, 0, 0);  // a mark too close to the start for a strip marker
  f.state.RowDensity[kRowFound][3] = kDensityPrintFlag | 2;
  f.state.RowDensity[kRowSves][4] = kDensityPrintFlag | 1;
  f.state.EventRowCount[kRowFound] = 3;

  // The marks at 1000, 1200 and 5 are counted, three in all.
  EXPECT_EQ(DeleteAllPrintMarks(f.state, PrintStripsOf(f.strips)), 3);

  for (std::size_t i = 0; i < f.marks.size(); ++i) ASSERT_NE(f.marks[i], kPrintMark) << i;
  EXPECT_EQ(f.marks[991], kFillNn);
  EXPECT_EQ(f.strips[50], PrintSelection{}) << "the report prints no strip of a deleted mark";
  // The byte at 1191, R - 9 of the mark at 1200, belongs to the artefact record and is not taken
  // for a strip marker.
  EXPECT_EQ(ReadMarkRecord(f.span(), 1188).value, 7) << "the artefact zone before the second mark keeps its length";
  EXPECT_EQ(f.state.RowDensity[kRowSves][4], 1) << "print flags go, counts stay";
  // The last row's column loses both its flag and its count, and the row's event count drops to 0.
  EXPECT_EQ(f.state.RowDensity[kRowFound][3], 0);
  EXPECT_EQ(f.state.EventRowCount[kRowFound], 0);
}
