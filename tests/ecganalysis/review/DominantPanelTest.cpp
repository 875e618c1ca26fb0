/*
 * Checks the dominant-beat panel. BuildDominantPanel fills the template arrays of the fixture's
 * state for one kind of template, and PaintDominantBox then draws one channel's box from that
 * state, so each test builds before it paints. The box draws a template value v on row 255 - v,
 * and the expected pixel rows below follow from that.
 */
#include "ReviewFixture.h"
#include "ecganalysis/review/DominantPanel.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;
using zeph::test::ReviewFixture;

namespace {

// Returns true at the first pixel of exactly this colour, scanning inclusively because QRect's
// right() and bottom() are its last pixels; an empty rectangle yields false.
bool Any(const zeph::platform::Canvas& canvas, QRect area, QColor colour) {
  for (int x = area.left(); x <= area.right(); ++x)
    for (int y = area.top(); y <= area.bottom(); ++y)
      if (canvas.Pixel(x, y) == colour) return true;
  return false;
}

}  // namespace

TEST(DominantPanel, ARecordWithoutVesGivesBlackBoxesAFlatCurveAndTheVesCaptions) {
  ReviewFixture f(5000);
  f.pattern("NNNNNNNNNN", 500, 300);
  BuildDominantPanel(f.engine, kTemplateKindVes);
  EXPECT_EQ(f.state.TemplateKind, kTemplateKindVes);
  EXPECT_EQ(f.state.VesTemplate2[80], 255) << "every level ties at 0: the highest is taken";
  EXPECT_FALSE(f.state.VesTemplateView);

  for (int channel : {1, 2}) {
    zeph::platform::Canvas canvas;
    PaintDominantBox(canvas, f.state, channel);
    EXPECT_EQ(canvas.width(), 320);
    // A template value of 255 lands on row 255 - 255 = 0, so the flat curve of the empty VES
    // template runs along the top edge.
    EXPECT_EQ(canvas.Pixel(100, 0), QColor(0, 255, 0)) << "the curve along the top edge";
    EXPECT_EQ(canvas.Pixel(100, 128), QColor(Qt::black));
    EXPECT_TRUE(Any(canvas, QRect(20, 234, 200, 20), QColor(0, 255, 255))) << "the caption";
  }
}

TEST(DominantPanel, ALevelSharedByAllBeatsIsWhiteAndCarriesTheCurve) {
  ReviewFixture f(5000);
  f.pattern("NNNNNN", 500, 400);
  for (std::int64_t r : f.beats) f.state.Channel1[r] = 200;  // every beat peaks at 200, flat around
  BuildDominantPanel(f.engine, kTemplateKindSinus);
  EXPECT_EQ(f.state.SinusTemplate1[80], 200);
  EXPECT_EQ(f.state.SinusTemplate1[40], zeph::test::kBaseline);

  zeph::platform::Canvas canvas;
  PaintDominantBox(canvas, f.state, 1);
  // Row 255 - 200 = 55 is where both the level shared by all beats and the template value 200
  // appear.
  EXPECT_EQ(canvas.Pixel(158, 255 - 200), QColor(255, 255, 255)) << "lag 80: all beats at 200";
  EXPECT_EQ(canvas.Pixel(160, 255 - 200), QColor(0, 255, 0)) << "the sinus curve passes through it";
  EXPECT_EQ(canvas.Pixel(120, 255 - zeph::test::kBaseline), QColor(0, 255, 0));

  BuildDominantPanel(f.engine, kTemplateKindVes);
  EXPECT_EQ(f.state.TemplateKind, kTemplateKindVes);
  EXPECT_EQ(f.state.VesTemplate1[80], 255) << "sinus beats are no VES";
}

// The left edge is a quarter of the spare width in and the top is half the spare height down:
// (1600 - 340) / 4 = 315 and (900 - 600) / 2 = 150.
TEST(DominantPanel, ThePanelOpensCentredAQuarterIn) {
  EXPECT_EQ(DominantPanelPosition(QSize(1600, 900), QSize(340, 600)), QPoint(315, 150));
}
