/*
 * Tests the event strip, which draws a byte map of event marks (one byte per sample) onto a 750 by
 * 23 canvas and returns a StripResult of count, colours, class and optional scroll position. Each
 * test fills a fresh Strip, sets marks at chosen samples, then reads canvas pixels or the result.
 * The last two tests cover the cursor triangle and RepaintStrip, which draws the selection frame
 * and the night band.
 */
#include "eventreview/core/EventStrip.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zeph::eventreview;
using zeph::platform::Canvas;

namespace {

// Sample p lands at pixel p / 100, so 40000 is pixel 400 and N - 10001 = 64999 is pixel 649.
constexpr std::int64_t N = 75000;  // 100 samples per pixel on a strip 750 wide
const QColor kRed(0xFF, 0, 0), kFuchsia(0xFF, 0, 0xFF), kBlack(0, 0, 0), kBlue(0, 0, 0xFF), kWhite(Qt::white);

// Each test gets a blank map and canvas; view() sets gr1Size to the map's length, so map and GR1
// reach the same last sample.
struct Strip {
  std::vector<std::uint8_t> marks = std::vector<std::uint8_t>(N);
  Canvas canvas{QSize(750, 23)};
  StripView view() const {
    StripView v;
    v.marks = marks;
    v.gr1Size = N;
    return v;
  }
};

}  // namespace

// Of the six marks, 299 lies before the first 300 samples and N - 10000 and N - 1 lie in the last
// 10000, so only 300, 40000 and N - 10001 are counted and drawn.
TEST(EventStrip, CountsAndDrawsOnlyBetweenTheFirst300AndTheLast10000Samples) {
  Strip s;
  for (std::int64_t p : {std::int64_t(299), std::int64_t(300), std::int64_t(40000), N - 10001, N - 10000, N - 1}) s.marks[p] = kSves;
  const StripResult r = DrawEventStrip(s.canvas, s.view(), "SVES", 1, kBlack);
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.countColor, kFuchsia);
  EXPECT_EQ(r.penColor, kFuchsia);
  EXPECT_EQ(s.canvas.Pixel(3, 10), kFuchsia);    // 300
  EXPECT_EQ(s.canvas.Pixel(400, 10), kFuchsia);  // 40000
  EXPECT_EQ(s.canvas.Pixel(649, 10), kFuchsia);  // N - 10001
  EXPECT_EQ(s.canvas.Pixel(650, 10), kWhite);    // N - 10000 is not drawn
  EXPECT_EQ(s.canvas.Pixel(400, 5), kWhite);     // ticks run from y = 6 to the height - 2
  EXPECT_EQ(s.canvas.Pixel(400, 21), kWhite);
}

// A VES tick covers rows 8 to 19, two rows shorter at the top than the SVES tick, which starts at
// row 6.
TEST(EventStrip, VesTicksAreShorter) {
  Strip s;
  s.marks[40000] = kVes;
  DrawEventStrip(s.canvas, s.view(), "VES", 1, kBlack);
  EXPECT_EQ(s.canvas.Pixel(400, 7), kWhite);
  EXPECT_EQ(s.canvas.Pixel(400, 8), kRed);
  EXPECT_EQ(s.canvas.Pixel(400, 19), kRed);
  EXPECT_EQ(s.canvas.Pixel(400, 20), kWhite);
}

// The byte kVes | kPrintMark counts once both for "VES" (its class bits) and for "Print" (its
// print bit); the checked pixel 150 lies between selStart 100 and selEnd 300, and only the Print
// pass leaves it unframed.
TEST(EventStrip, RangeIsFramedForEveryClassButPrint) {
  for (const char* text : {"VES", "Print"}) {
    Strip s;
    s.marks[20000] = kVes | kPrintMark;
    StripView v = s.view();
    v.selStart = 100;
    v.selEnd = 300;
    const StripResult r = DrawEventStrip(s.canvas, v, text, 1, kBlack);
    EXPECT_EQ(r.count, 1) << text;
    const bool print = QString(text) == "Print";
    EXPECT_EQ(s.canvas.Pixel(150, 7), print ? kWhite : kBlue) << text;
    EXPECT_EQ(s.canvas.Pixel(200, 12), print ? kBlack : kRed) << text;  // ticks keep the class colour inside
    EXPECT_EQ(r.penColor, print ? QColor(0, 0x80, 0) : kRed) << text;
  }
}

// Night samples 30000 to 50000 cover pixels 300 to 500, so pixel 350 is tinted and 250 is not,
// even though the unknown class text counts nothing.
TEST(EventStrip, NightBandIsTintedForAnyItem) {
  Strip s;
  StripView v = s.view();
  v.nightStart = 30000;
  v.nightEnd = 50000;
  const StripResult r = DrawEventStrip(s.canvas, v, "no such class", 1, kBlack);
  EXPECT_FALSE(r.eventClass);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(s.canvas.Pixel(350, 12), kNightBandColor);
  EXPECT_EQ(s.canvas.Pixel(250, 12), kWhite);
}

// An extreme scrolls to its first print-marked byte minus 300 (2000 - 300 = 1700) and draws no
// ticks; a text with no matching print-marked byte gives no scroll.
TEST(EventStrip, ExtremeScrollsToItsFirstByteWithoutDrawing) {
  Strip s;
  s.marks[1000] = kMaxHr;              // without the print mark: not the extreme's byte
  s.marks[2000] = kMaxHr | kPrintMark;  // 144
  s.marks[3000] = kMaxHr | kPrintMark;
  const StripResult found = DrawEventStrip(s.canvas, s.view(), "Max HR", 1, kRed);
  EXPECT_EQ(found.extremeScroll, 1700);
  EXPECT_EQ(found.count, 0);
  EXPECT_EQ(found.penColor, kRed);
  EXPECT_EQ(s.canvas.Pixel(20, 12), kWhite);
  EXPECT_FALSE(DrawEventStrip(s.canvas, s.view(), "Мин. СЧ", 0, kRed).extremeScroll);
}

// The count reaches only as far as both the map and GR1 do; with gr1Size 400 the 300-sample head
// and 10000-sample tail margins leave no counted range.
TEST(EventStrip, MapShorterThanGr1AndRecordShorterThanTheStrip) {
  std::vector<std::uint8_t> marks(20000);
  marks[15000] = kPm;
  Canvas canvas(QSize(750, 23));
  StripView v;
  v.marks = marks;
  v.gr1Size = 80000;  // GR1 holds more than the map covers
  EXPECT_EQ(DrawEventStrip(canvas, v, "PM", 1, kBlack).count, 1);
  v.gr1Size = 400;    // shorter than the strip is wide, and than its margins
  EXPECT_EQ(DrawEventStrip(canvas, v, "PM", 1, kBlack).count, 0);
}

// The cursor is a red triangle, tip at row 5 and top row from x - 3 to x + 3; each call first
// blanks the rows down to 5 across the whole width, which erases the previous cursor, and true
// draws it in blue.
TEST(EventStrip, CursorIsATriangleWithItsTipAtRowFive) {
  Canvas canvas(QSize(750, 23));
  canvas.Clear(Qt::yellow);
  DrawStripCursor(canvas, 100, false);
  EXPECT_EQ(canvas.Pixel(100, 5), kRed);
  EXPECT_EQ(canvas.Pixel(97, 1), kRed);
  EXPECT_EQ(canvas.Pixel(103, 1), kRed);
  EXPECT_EQ(canvas.Pixel(100, 1), kRed);
  EXPECT_EQ(canvas.Pixel(300, 2), kWhite);       // the top band is blanked over the whole width
  EXPECT_EQ(canvas.Pixel(300, 6), QColor(Qt::yellow));
  DrawStripCursor(canvas, 200, true);
  EXPECT_EQ(canvas.Pixel(100, 5), kWhite);
  EXPECT_EQ(canvas.Pixel(200, 5), kBlue);
}

// A third argument of 0 leaves the night band white while the selection frame is still drawn; with
// 100, which is N / 750 samples per pixel, the band turns silver.
TEST(EventStrip, RepaintShowsTheRangeAndTheSilverNightOnlyOnceTheScaleIsKnown) {
  Canvas canvas(QSize(750, 23));
  StripView v;
  v.gr1Size = N;
  v.nightStart = 30000;
  v.nightEnd = 50000;
  v.selStart = 100;
  v.selEnd = 200;
  RepaintStrip(canvas, v, 0, kRed);
  EXPECT_EQ(canvas.Pixel(350, 12), kWhite);
  EXPECT_EQ(canvas.Pixel(150, 7), kBlue);
  EXPECT_EQ(canvas.pen.color, kRed);
  RepaintStrip(canvas, v, 100, kRed);
  EXPECT_EQ(canvas.Pixel(350, 12), QColor(0xC0, 0xC0, 0xC0));
}
