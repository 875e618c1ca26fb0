/*
 * Tests the apnoea listing and the apnoea view. Duration bands and clock texts come first.
 * ListApnoeaEvents turns per-class event tables into text lines, start offsets, a count table and
 * the event count and seconds of an ApnoeaSummaryRecord; CountApnoeaTotals then uses that table
 * and a record length to fill totals and per-hour indices, which the slice functions read.
 * JumpToEvent takes its lead-in from a variable the caller keeps between calls, and a printed jump
 * makes that lead-in longer for later jumps. The last tests check where DrawCountTable puts its
 * texts and how DrawApnoeaMarker hatches its boxes.
 */
#include "DiagramFixture.h"
#include "diagrams/core/ApnoeaClassifier.h"
#include "diagrams/core/ApnoeaSummary.h"
#include "diagrams/core/ApnoeaView.h"

#include <gtest/gtest.h>

using namespace zeph::diagrams;
using zeph::diagrams::test::Sheet;

TEST(ApnoeaListing, DurationBandsAndClockTimes) {
  struct Band {
    std::int32_t ms;
    int band;
  };
  // Each band covers 10 s from 10 000 ms on, so 19 999 ms is band 0 and 20 000 ms is band 1. 50
  // 000 to 60 000 ms inclusive is band 4, anything longer is band 5, and under 10 000 ms (0 too)
  // is -1.
  for (const Band& b : {Band{9999, -1}, Band{10000, 0}, Band{19999, 0}, Band{20000, 1}, Band{49999, 3},
                        Band{50000, 4}, Band{60000, 4}, Band{60001, 5}, Band{0, -1}})
    EXPECT_EQ(DurationBand(b.ms), b.band) << b.ms;

  struct Clock {
    std::int64_t offset;
    int hour, minute;
    const char* text;
  };
  // Offsets are in samples at 32 per second and only whole minutes count. 20 minutes after 23:50
  // wraps to 00:10, and 59 s after 07:05 stays at 07:05. 3 h 11 min 59 s after 00:30 gives 03:41,
  // and 25 h after 22:00 gives 23:00.
  const Clock clocks[] = {
      {20 * 60 * 32, 23, 50, "00::10"},
      {59 * 32, 7, 5, "07::05"},        // under a minute: the start time
      {(3 * 3600 + 11 * 60 + 59) * 32, 0, 30, "03::41"},
      {25 * 3600 * 32, 22, 0, "23::00"},
  };
  for (const Clock& c : clocks) EXPECT_EQ(FormatEventTime(c.offset, c.hour, c.minute, 32), c.text);
  // With a rate of 0 the offset is ignored and the start time is shown.
  EXPECT_EQ(FormatEventTime(12345, 9, 7, 0), "09::07");
}

TEST(ApnoeaListing, LinesCountsSecondsTotalsAndIndexPerHour) {
  ApnoeaEventTables tables;
  // Starts at 0:30 and runs (3 h 11 min) × 32 samples, so the line reads 03::41.
  tables.obstructive.add(20000, (3 * 3600 + 11 * 60) * 32);
  tables.obstructive.add(65000, 1000);
  tables.central.add(12500, 500);
  tables.mixed.add(30000, 700);
  tables.hypopnoea.add(9000, 900);  // in no band: not listed
  tables.hypopnoea.add(45000, 800);
  ApnoeaSummaryRecord summary;
  // Lines come out by class (central, obstructive, mixed, hypopnoea) and in added order within a
  // class. The other events start under a minute in, so they show 00::30.
  ApnoeaList list = ListApnoeaEvents(tables, 0, 30, 32, summary);
  ASSERT_EQ(list.lines.size(), 5u);
  EXPECT_EQ(list.lines[0], "00::30 Central Dur. 10-19 s");
  EXPECT_EQ(list.lines[1], "03::41 Obstructive Dur. 20-29 s");
  EXPECT_EQ(list.lines[2], "00::30 Obstructive Dur. 60+ s");
  EXPECT_EQ(list.lines[3], "00::30 Mixed Dur. 30-39 s");
  EXPECT_EQ(list.lines[4], "00::30 HypoApnea Dur. 40-49 s");
  // One start offset per listed line, in line order; these are the values JumpToEvent indexes.
  EXPECT_EQ(list.eventListStarts, (std::vector<std::int32_t>{500, (3 * 3600 + 11 * 60) * 32, 1000, 700, 800}));
  EXPECT_EQ(summary.EventCount, 5);
  // 20 000 + 65 000 ms gives 85 s; the central 12 500 ms gives 12.
  EXPECT_EQ(summary.ObstructiveSeconds, 85);
  EXPECT_EQ(summary.CentralSeconds, 12);  // whole seconds of each event

  // With a record of 2.0, the two obstructive events give an index of 1.0 per hour, and all five
  // give 2.5. Column 0 is obstructive and column 2 is central.
  CountApnoeaTotals(list.table, summary, 2.0);
  EXPECT_EQ(list.table[1][0], 1);   // 20-29 obstructive
  EXPECT_EQ(list.table[5][0], 1);   // 60+ obstructive
  EXPECT_EQ(list.table[0][2], 1);   // 10-19 central
  EXPECT_EQ(list.table[TotalsRow][0], 2);
  EXPECT_EQ(list.table[TotalsRow][TotalColumn], 5);
  EXPECT_EQ(list.table[1][TotalColumn], 1);
  EXPECT_FLOAT_EQ(summary.IndexPerHour[0], 1.0f);
  EXPECT_FLOAT_EQ(summary.IndexPerHour[TotalColumn], 2.5f);
  // The unlisted 9 000 ms hypopnoea is not in the sum: 12 + 85 + 30 + 45 = 172.
  EXPECT_FLOAT_EQ(summary.ApnoeaSeconds, 12 + 85 + 30 + 45);

  const auto time = TimeSpentSlices(summary, 2.0);
  ASSERT_EQ(time.size(), 2u);
  EXPECT_EQ(time[0].label, "Apnoea");
  EXPECT_DOUBLE_EQ(time[0].value + time[1].value, 1.0);
  EXPECT_EQ(EventAllocationSlices(summary).size(), 4u);

  // A record of 0 s: no index and no slices.
  ApnoeaSummaryRecord none;
  // A record length of 0 leaves the index at 0 rather than dividing by it.
  CountApnoeaTotals(list.table, none, 0);
  EXPECT_EQ(none.IndexPerHour[TotalColumn], 0.0f);
  EXPECT_TRUE(TimeSpentSlices(summary, 0).empty());
}

TEST(ApnoeaListing, AThousandEventsOfEachClassListFourThousandLines) {
  ApnoeaEventTables tables;
  // 1 200 events per class are added, but each table keeps 1 000 and counts the other 200 in
  // dropped, so four classes give 4 000 lines.
  for (ApnoeaClass c : ApnoeaClasses)
    for (int i = 0; i < 1200; ++i) tables.of(c).add(15000, i * 1000);
  ApnoeaSummaryRecord summary;
  const ApnoeaList list = ListApnoeaEvents(tables, 0, 0, 32, summary);
  EXPECT_EQ(list.lines.size(), 4000u);
  EXPECT_EQ(list.eventListStarts.size(), 4000u);
  EXPECT_EQ(tables.central.dropped, 200);
  std::int32_t leadIn = ScreenLeadIn;
  // Index 3 999 is the last valid one.
  EXPECT_TRUE(JumpToEvent(3999, list.eventListStarts, false, leadIn, 0, 0).has_value());
  EXPECT_FALSE(JumpToEvent(4000, list.eventListStarts, false, leadIn, 0, 0).has_value());
}

TEST(ApnoeaView, JumpsKeepTheLeadInAndPrintingMakesItLonger) {
  const std::vector<std::int32_t> starts = {100, 5000, 1300};
  std::int32_t leadIn = ScreenLeadIn;
  EXPECT_FALSE(JumpToEvent(-1, starts, false, leadIn, 32, 32));
  EXPECT_FALSE(JumpToEvent(3, starts, false, leadIn, 32, 32));
  // The screen lead-in here is 320 samples, so event 1 scrolls to 5000 − 320.
  EXPECT_EQ(JumpToEvent(1, starts, false, leadIn, 32, 32)->scrollPosition, 5000 - 320);
  // A start inside the lead-in is not pulled below it; the scroll goes to the start itself.
  EXPECT_EQ(JumpToEvent(0, starts, false, leadIn, 32, 32)->scrollPosition, 100);  // inside the lead-in: itself
  // A view rate of 128 against a list rate of 32 scales the position by 4; rates of 0 leave it
  // unscaled.
  EXPECT_EQ(JumpToEvent(1, starts, false, leadIn, 128, 32)->scrollPosition, (5000 - 320) * 4);
  EXPECT_EQ(JumpToEvent(1, starts, false, leadIn, 0, 0)->scrollPosition, 5000 - 320);  // rates unknown
  // A printed jump returns a print start, not a scroll position. It also sets the caller's leadIn
  // to PrintLeadIn, here 1 280 samples.
  const auto printed = JumpToEvent(2, starts, true, leadIn, 32, 32);
  EXPECT_EQ(printed->printStartSample, 1300 - 1280);
  EXPECT_EQ(leadIn, PrintLeadIn);
  EXPECT_EQ(JumpToEvent(0, starts, true, leadIn, 32, 32)->printStartSample, 100);
  // The longer lead-in stays in effect for later screen jumps.
  EXPECT_EQ(JumpToEvent(1, starts, false, leadIn, 32, 32)->scrollPosition, 5000 - 1280);  // stays 1280
}

// Column x positions are header character counts times a character width of 9, or 6 for the small
// font. Headers sit at y 15 and each row is TableRowHeight (20) lower. Language 1 has a Duration
// column, 0 uses Bulgarian texts, and 5 has no Duration column.
TEST(ApnoeaView, CountTableColumnsFollowTheHeaderLengths) {
  ApnoeaCountTable table{};
  table[0][0] = 12345;  // wider than its header: overlaps the next column
  table[TotalsRow][TotalColumn] = 7;
  ApnoeaSummaryRecord summary;
  summary.TableRowHeight = 20;
  summary.IndexPerHour = {0.24f, 4.2f, 9.5f, 12.3f, 0};
  for (bool small : {false, true}) {
    Sheet t(600, 300);
    DrawCountTable(t.surface, table, summary, 1, small);
    const int w = small ? 6 : 9;
    EXPECT_EQ(t.log.findText("Duration")->from, QPoint(5, 15));
    EXPECT_EQ(t.log.findText("Obstructive")->from, QPoint(13 * w, 15));
    EXPECT_EQ(t.log.findText("Mixed")->from, QPoint(24 * w, 15));
    EXPECT_EQ(t.log.findText("Central")->from, QPoint(30 * w, 15));
    EXPECT_EQ(t.log.findText("Hypopnea")->from, QPoint(37 * w, 15));
    EXPECT_EQ(t.log.findText("Total")->from, QPoint(48 * w, 15));
    // A wide value does not push later columns to the right.
    EXPECT_EQ(t.log.findText("12345")->from, QPoint(13 * w, 35));
    // The totals row is seven rows below the header: 15 + 7 × 20.
    EXPECT_EQ(t.log.findText("7")->from, QPoint(48 * w, 15 + 7 * 20));
    // Index values appear in short forms such as 0.2, 4 and 1E1.
    for (const char* index : {"0.2", "4", "1E1"}) EXPECT_NE(t.log.findText(index), nullptr) << index;
    // DrawCountTable writes the Total column's x back into the summary.
    EXPECT_EQ(summary.TableColumnX, 48 * w);
  }
  Sheet bulgarian(600, 300);
  DrawCountTable(bulgarian.surface, table, summary, 0, false);
  EXPECT_NE(bulgarian.log.findText(QString::fromUtf8("Индекс(час)")), nullptr);
  Sheet other(600, 300);
  DrawCountTable(other.surface, table, summary, 5, false);
  EXPECT_EQ(other.log.findText("Duration"), nullptr);
  EXPECT_EQ(other.log.findText("Obstructive")->from, QPoint(5, 15));  // the value columns start at 5
}

TEST(ApnoeaView, MarkerBoxesAreHatchedAFortiethOfTheirHeightApart) {
  struct Case {
    int height, step;
  };
  // The hatch step is a fortieth of the box height, at least 1: 39 gives 1, 80 gives 2 and 400
  // gives 10.
  for (const Case& c : {Case{39, 1}, Case{80, 2}, Case{400, 10}}) {
    zeph::platform::Canvas canvas(QSize(300, 500));
    const int x1 = 50, x2 = 250, y1 = 20, y2 = 20 + c.height;
    DrawApnoeaMarker(canvas, QRect(QPoint(x1, y1), QPoint(x2, y2)), 32, 8);
    // Near the bottom edge the 45-degree lines cross a row every `step` pixels.
    int black = 0;
    // Counts black pixels on a row 3 pixels above the bottom edge, 5 pixels in from each side.
    for (int x = x1 + 5; x <= x2 - 5; ++x) black += canvas.Pixel(x, y2 - 3) == QColor(Qt::black);
    // 190 pixels divided by the step, plus one, within 2.
    EXPECT_NEAR(black, (x2 - x1 - 10) / c.step + 1, 2) << c.height;
    for (int x = 0; x < 300; ++x) EXPECT_EQ(canvas.Pixel(x, y2 + 2), QColor(Qt::white));  // nothing below the box
  }
}
