/*
 * Checks the frame values DiagramLayout writes for each shape and target: screen frames per shape
 * and trend kind, the 800-pixel special case for blood pressure, printed frames that scale with
 * the page resolution and stack below the diagram laid out before them, the clamp of a zero
 * printed unit, and blood-pressure pages that restart below the header. Each screen case builds a
 * fresh Sheet, whose surface paints into its canvas and records into its log, then lays out into
 * its frame and compares fields. The printed cases reuse one page, so each layout reads the
 * DiagramTop, DiagramHeight and inset fields left by the previous one.
 */
#include "DiagramFixture.h"
#include "diagrams/core/DiagramLayout.h"

#include <gtest/gtest.h>

using namespace zeph::diagrams;
using zeph::diagrams::test::Sheet;

namespace {

// Expected values for the seven frame fields the screen cases compare; the order matches the brace
// lists in the case table.
struct Expect {
  int top, left, xStep, yScale, yAxisStep, end, textX;
};

// Each field is compared separately, so one failing case reports every mismatching field, tagged
// with what.
void expectFrame(const DiagramFrame& f, const Expect& e, const char* what) {
  EXPECT_EQ(f.DiagramTop, e.top) << what;
  EXPECT_EQ(f.DiagramLeft, e.left) << what;
  EXPECT_EQ(f.DiagramXStep, e.xStep) << what;
  EXPECT_EQ(f.DiagramYScale, e.yScale) << what;
  EXPECT_EQ(f.YAxisStep, e.yAxisStep) << what;
  EXPECT_EQ(f.TrendEndValue, e.end) << what;
  EXPECT_EQ(f.DiagramTextX, e.textX) << what;
}

}  // namespace

TEST(DiagramLayout, ScreenFramesByShapeAndTrendKind) {
  struct Case {
    Shape shape;
    TrendKind kind;
    Expect e;
  };
  // The trend kinds differ only in y scale, axis step and end value; top, left, x step and text
  // column stay the same for every case here.
  const Case cases[] = {
      {Shape::Trend, TrendKind::Pulse, {100, 50, 10, 5, 5, 0, 580}},
      {Shape::Trend, TrendKind::BreathRate, {100, 50, 10, 20, 2, -1, 580}},
      {Shape::Trend, TrendKind::HrDeviation, {100, 50, 10, 5, 5, 0, 580}},
      {Shape::Trend, TrendKind::So2, {100, 50, 10, 5, 10, 255, 580}},
      {Shape::Trend, TrendKind::ApnoeaEvents, {100, 50, 10, 5, 5, 244, 580}},
      {Shape::BloodPressure, TrendKind::Pulse, {100, 50, 10, 5, 5, 33, 580}},
  };
  for (const Case& c : cases) {
    // A fresh sheet per case, so no frame value from an earlier case can carry over.
    Sheet t(1600, 900);
    DiagramLayout(t.frame, t.surface, zeph::diagrams::Target::Screen, c.shape, {c.kind, false, false, 1600});
    expectFrame(t.frame, c.e, "screen");
  }

  for (bool so2 : {false, true}) {
    Sheet t(1600, 900);
    // The three counters are set to 9 first, so the zero sum below proves the histogram layout
    // resets all of them.
    t.frame.GridCounter = t.frame.BarCounter = t.frame.HistLabelIndex = 9;
    DiagramLayout(t.frame, t.surface, zeph::diagrams::Target::Screen, Shape::Histogram, {TrendKind::Pulse, so2, false, 1600});
    // The SO2 histogram gets ten rows and a first axis label of 60; the other gets seven rows
    // starting at 0.
    EXPECT_EQ(t.frame.HistogramRows, so2 ? 10 : 7);
    EXPECT_EQ(t.frame.AxisLabelValue, so2 ? 60 : 0);
    EXPECT_EQ(t.frame.DiagramCell, 25);
    EXPECT_EQ(t.frame.DiagramTextX, 610);
    EXPECT_EQ(t.frame.GridCounter + t.frame.BarCounter + t.frame.HistLabelIndex, 0);
    // A black corner with white at (5,5) shows the screen layout paints a border and clears the
    // area inside it.
    EXPECT_EQ(t.canvas.Pixel(0, 0), QColor(Qt::black));  // the paint box is cleared inside a border
    EXPECT_EQ(t.canvas.Pixel(5, 5), QColor(Qt::white));
  }

  Sheet scatter(1600, 900);
  // Empty options: the scatter shape is laid out without a trend kind.
  DiagramLayout(scatter.frame, scatter.surface, zeph::diagrams::Target::Screen, Shape::Scatter, {});
  EXPECT_EQ(scatter.frame.ScatterWidth, 200);
  EXPECT_EQ(scatter.frame.DiagramLeft, 100);
  EXPECT_EQ(scatter.frame.ScatterScale, 1.5f);
}

TEST(DiagramLayout, OnlyAnEightHundredPixelScreenGetsTheSmallBloodPressureLayout) {
  // Only the screen width in the options changes while the sheet stays 800 wide, so the smaller
  // step and scale follow a width of exactly 800, not 801.
  for (int width : {800, 801}) {
    Sheet t(800, 600);
    DiagramLayout(t.frame, t.surface, zeph::diagrams::Target::Screen, Shape::BloodPressure, {TrendKind::Pulse, false, false, width});
    EXPECT_EQ(t.frame.DiagramXStep, width == 800 ? 7 : 10);
    EXPECT_EQ(t.frame.DiagramYScale, width == 800 ? 4 : 5);
  }
}

TEST(DiagramLayout, PrintedPagesScaleWithThePageAndFollowTheDiagramPrintedBefore) {
  Sheet page = Sheet::page(300);  // 2480 dots wide
  // The negated font height; the expected tops below add multiples of it.
  const int line = -page.surface.fontHeight();
  page.frame.PrintScale = 1;
  DiagramLayout(page.frame, page.surface, zeph::diagrams::Target::Printer, Shape::Histogram, {});
  // With PrintScale 1 the unit is the page width / 150: 2480 / 150 = 16, a cell is 80, and the
  // next diagram's y lies seven cells below the top of 300.
  EXPECT_EQ(page.frame.DiagramUnit, 2480 / 150);
  EXPECT_EQ(page.frame.DiagramCell, 5 * (2480 / 150));
  EXPECT_EQ(page.frame.DiagramTop, 300);
  EXPECT_EQ(page.frame.PrintDiagramY, 300 + 7 * page.frame.DiagramCell);
  ASSERT_NE(page.log.items.size(), 0u);
  // The first logged item is a rectangle: the printer layout draws the frame outline straight
  // away.
  EXPECT_EQ(page.log.items.front().kind, DrawnItem::Kind::Rectangle);  // the frame is drawn at once

  DiagramLayout(page.frame, page.surface, zeph::diagrams::Target::Printer, Shape::Trend, {TrendKind::Pulse, false, false, 1600});
  // The trend starts three lines below the histogram's PrintDiagramY; its x step is two units (32)
  // and its y scale one unit (16).
  EXPECT_EQ(page.frame.DiagramTop, 300 + 7 * page.frame.DiagramCell + 3 * line);
  EXPECT_EQ(page.frame.DiagramXStep, 2 * 16);
  EXPECT_EQ(page.frame.DiagramYScale, 16);
  EXPECT_EQ(page.frame.YAxisStep, 10);

  page.frame.DiagramHeight = 500;
  const int trendTop = page.frame.DiagramTop;
  DiagramLayout(page.frame, page.surface, zeph::diagrams::Target::Printer, Shape::Scatter, {});
  // The scatter is placed below the trend using its DiagramHeight: trendTop + 500 + 3 * line.
  EXPECT_EQ(page.frame.DiagramTop, trendTop + 500 + 3 * line);
  EXPECT_EQ(page.frame.PrintDiagramY, page.frame.DiagramTop);
  // Ten units of page width / 35: 2480 / 35 = 70, so 700.
  EXPECT_EQ(page.frame.ScatterWidth, 10 * (2480 / 35));

  // The events and breath-rate trends beside the apnoea table take the room right of it.
  page.frame.PrintInsetLeft = 880;
  page.frame.PrintInsetTop = 600;
  DiagramLayout(page.frame, page.surface, zeph::diagrams::Target::Printer, Shape::Trend, {TrendKind::ApnoeaEvents, false, false, 1600});
  // With an inset the unit comes from the width right of it: (2480 - 880) / 200 = 8, the x step is
  // 3 units = 24, and left and top take the inset values.
  EXPECT_EQ(page.frame.DiagramUnit, (2480 - 880) / 200);
  EXPECT_EQ(page.frame.DiagramXStep, 3 * 8);
  EXPECT_EQ(page.frame.DiagramLeft, 880);
  EXPECT_EQ(page.frame.DiagramTop, 600);
  page.frame.DiagramHeight = 400;
  DiagramLayout(page.frame, page.surface, zeph::diagrams::Target::Printer, Shape::Trend, {TrendKind::BreathRate, false, false, 1600});
  // The breath-rate trend stacks below the events trend: its top 600, plus its height 400, plus
  // 200.
  EXPECT_EQ(page.frame.DiagramTop, 600 + 400 + 200);
  EXPECT_EQ(page.frame.TrendEndValue, -1);
}

TEST(DiagramLayout, APrintedUnitOfZeroBecomesOne) {
  Sheet page = Sheet::page(150);
  // Exactly 150 dots are left right of the inset, so (width - inset) / 200 is 0 and both inset
  // kinds must clamp the unit to 1 and the x step to 3.
  page.frame.PrintInsetLeft = page.surface.width() - 150;  // (width - inset) / 200 = 0
  for (TrendKind kind : {TrendKind::BreathRate, TrendKind::ApnoeaEvents}) {
    DiagramLayout(page.frame, page.surface, zeph::diagrams::Target::Printer, Shape::Trend, {kind, false, false, 1600});
    EXPECT_EQ(page.frame.DiagramUnit, 1);
    EXPECT_EQ(page.frame.DiagramXStep, 3);
  }
}

TEST(DiagramLayout, PrintedBloodPressurePagesStartBelowTheHeader) {
  for (bool bpPages : {false, true}) {
    // A 600-dpi page at PrintScale 2 with a diagram already placed at top 1000 and height 800.
    Sheet page(2000, 2800, 600);
    page.frame.PrintScale = 2;
    page.frame.DiagramTop = 1000;
    page.frame.DiagramHeight = 800;
    DiagramLayout(page.frame, page.surface, zeph::diagrams::Target::Printer, Shape::BloodPressure, {TrendKind::Pulse, false, bpPages, 1600});
    // PrintDiagramY lands seven negated font heights below that diagram's bottom in both branches;
    // only with bpPages does the top move up to 600.
    const int below = 1000 + 800 + 7 * -page.surface.fontHeight();
    EXPECT_EQ(page.frame.PrintDiagramY, below);
    EXPECT_EQ(page.frame.DiagramTop, bpPages ? 600 : below);
    EXPECT_EQ(page.frame.YAxisStep, 12);
  }
}
