// The report's page geometry, clock texts, font styles and the page header and footer.
#include "ReportFixtures.h"

#include "ecganalysis/report/ReportFrame.h"
#include "platform/core/RecordingPageCanvas.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;
using zeph::platform::RecordingPageCanvas;
using zeph::test::A4At;
using zeph::test::ContextAt;

// At 300 dpi a millimetre is 300 / 25.4 = 11.81 dots. In portrait the margins are therefore 25 mm
// (295), 30 mm (354), 5 mm (59) and 10 mm (118), and 40 mm is 472 dots. Landscape keeps a 25 mm
// left margin but has a 25 mm top (295), a 145 mm right (1712) and a 15 mm bottom (177). When one
// resolution is 0, the other takes its place.
TEST(ReportGeometry, MarginsInDotsAtEachResolutionAndOrientation) {
  struct Case {
    const char* name;
    zeph::platform::PageMetrics page;
    int left, top, right, bottom, dots40;
  };
  const Case cases[] = {
      {"300 dpi portrait", A4At(300), 295, 354, 59, 118, 472},
      {"600 dpi portrait", A4At(600), 590, 708, 118, 236, 944},
      {"300 dpi landscape: a 145 mm right margin", A4At(300, true), 295, 295, 1712, 177, 472},
      {"vertical resolution 0 takes the horizontal one", A4At(300, false, 0), 295, 354, 59, 118, 472},
      {"600 x 300 dpi: left from the horizontal, the rest from the vertical", A4At(600, false, 300), 590, 354, 59,
       118, 472},
      {"no horizontal resolution takes the vertical one", A4At(0, false, 300), 295, 354, 59, 118, 472},
  };
  for (const Case& c : cases) {
    const ReportGeometry g = SetupPrinterMetrics(c.page);
    EXPECT_EQ(g.ReportLeftMargin, c.left) << c.name;
    EXPECT_EQ(g.ReportTopMargin, c.top) << c.name;
    EXPECT_EQ(g.ReportRightMargin, c.right) << c.name;
    EXPECT_EQ(g.ReportBottomMargin, c.bottom) << c.name;
    EXPECT_EQ(g.Dots40MmY, c.dots40) << c.name;
    // PrintPageWidth is the full page width in dots, margins included.
    EXPECT_EQ(g.PrintPageWidth, c.page.width) << c.name;
  }
  // A landscape page leaves a width of the order of a portrait one between its margins.
  const ReportGeometry landscape = SetupPrinterMetrics(A4At(300, true));
  const ReportGeometry portrait = SetupPrinterMetrics(A4At(300));
  // The landscape page's printable width must lie between half of the portrait page's and the
  // whole of it.
  EXPECT_GT(landscape.PrintableWidth(), portrait.PrintableWidth() / 2);
  EXPECT_LT(landscape.PrintableWidth(), portrait.PrintableWidth());
}

// Style letters act in turn. 'b' sets bold, 'i' sets italic and clears bold, an unknown letter
// such as 'x' leaves the style as it is, and 'n' clears both. Size and family never change.
TEST(ReportFrame, FontStylesChangeOnlyTheStyle) {
  RecordingPageCanvas canvas(300);
  canvas.font.size = 14;
  SetReportFontStyle(canvas, 'b');
  EXPECT_TRUE(canvas.font.bold);
  SetReportFontStyle(canvas, 'i');
  EXPECT_TRUE(canvas.font.italic);
  EXPECT_FALSE(canvas.font.bold);
  SetReportFontStyle(canvas, 'x');
  EXPECT_TRUE(canvas.font.italic);
  SetReportFontStyle(canvas, 'n');
  EXPECT_FALSE(canvas.font.italic || canvas.font.bold);
  EXPECT_EQ(canvas.font.size, 14);
  EXPECT_EQ(canvas.font.family, QStringLiteral("Liberation Serif"));
  // 14 pt at 300 dpi is 14 / 72 × 300 = 58.3, shown as 58 dots.
  EXPECT_EQ(canvas.FontHeight(), 58) << "14 pt at 300 dpi";
}

// The frame is checked in both languages on page 4, built from the ContextAt header texts.
TEST(ReportFrame, HeaderAndFooterPlaces) {
  for (ReportLanguage language : {ReportLanguage::Bulgarian, ReportLanguage::English}) {
    ReportContext c = ContextAt(300, language);
    c.header.PageNumber = 4;
    RecordingPageCanvas canvas(300);
    DrawReportPageFrame(canvas, c);
    const ReportGeometry& g = c.geometry;
    const bool english = language == ReportLanguage::English;

    ASSERT_FALSE(canvas.lines.empty());
    // 236 is trunc(20 × 11.81): the rule starts at the left margin and ends at the right edge of
    // the printable area.
    EXPECT_EQ(canvas.lines[0].from, QPoint(295, 236)) << "a 7-dot line at 20 mm";
    EXPECT_EQ(canvas.lines[0].to, QPoint(g.Right(), 236));
    EXPECT_EQ(canvas.lines[0].width, 7);

    const auto* title = canvas.Find(english ? "Holter VK-17M" : "Холтер VK-17М");
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->font.size, 16);
    // The bold 16 pt title ends one millimetre above the 20 mm rule. The clinic name shares its
    // baseline and is right-aligned.
    EXPECT_EQ(title->y, static_cast<int>(20 * g.PrintDotsPerMmY - g.PrintDotsPerMmY - title->height));
    const auto* clinic = canvas.Find("Clinic");
    ASSERT_TRUE(clinic);
    EXPECT_EQ(clinic->x + clinic->width, g.Right()) << "right-aligned";
    EXPECT_EQ(clinic->y, title->y);

    const auto* number = canvas.Find(english ? "Patient No.: 17" : "Пациент No.: 17");
    const auto* birth = canvas.Find(english ? "Birthday: 01/02/50" : "Роден(а): 01/02/50");
    ASSERT_TRUE(number && birth);
    EXPECT_EQ(number->x + number->width, g.Right());
    // The birth date's right end lies 10 mm left of the number's left end. Both sit one millimetre
    // below the rule.
    EXPECT_EQ(birth->x, static_cast<int>(g.PrintPageWidth - (number->width + g.ReportRightMargin + birth->width) -
                                         10 * g.PrintDotsPerMmX))
        << "ends 10 mm left of the number";
    EXPECT_EQ(number->y, static_cast<int>(236 + g.PrintDotsPerMmY));

    const auto* page = canvas.Find(english ? "Page: 4" : "Стр.: 4");
    const auto* printed = canvas.Find(english ? "Print: 03.04.2024" : "Печат: 03.04.2024");
    const auto* analysed = canvas.Find(english ? "Analysed by:" : "Анализирал:");
    const auto* reviewer = canvas.Find("Dr. Reviewer");
    ASSERT_TRUE(page && printed && analysed && reviewer);
    // All four footer texts share one y: the bottom margin's top plus one text height.
    const int footerY = g.PrintPageHeight - g.ReportBottomMargin + printed->height;
    for (const auto* t : {page, printed, analysed, reviewer}) EXPECT_EQ(t->y, footerY) << t->text.toStdString();
    EXPECT_EQ(printed->x, 295);
    // "Analysed by" stands 50 mm right of the left margin, and the reviewer's name follows 5 mm
    // after that label.
    EXPECT_EQ(analysed->x, static_cast<int>(295 + 50 * g.PrintDotsPerMmX));
    EXPECT_EQ(reviewer->x, static_cast<int>(analysed->width + 295 + 50 * g.PrintDotsPerMmX + 5 * g.PrintDotsPerMmX));
    EXPECT_EQ(page->x + page->width, g.Right());
  }
}
