#include "DiagramFixture.h"
#include "diagrams/core/PageHeader.h"
#include "diagrams/core/PrintGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace zeph::diagrams;
using zeph::diagrams::test::Sheet;

namespace {

PageHeaderTexts texts() {
  PageHeaderTexts t;
  t.clinicName = "Sofia Heart Clinic";
  t.patientId = "4711";
  t.studyFileName = "Ivanov ID 4711.dat";
  t.reviewer = "Dr. Petrova";
  t.patientName = "Ivan Ivanov";
  t.recordDay = 7;
  t.recordMonth = 5;
  t.recordYear = 2013;
  t.recordHour = 9;
  t.recordMinute = 5;
  t.clockText = "Tue May  7 14:09:05 2013";
  return t;
}

}  // namespace

TEST(PageHeader, ScaleMarginAndPlacesFollowTheResolutionAndOrientation) {
  struct Case {
    int dpi;
    float scale;
    int left, portraitTop, landscapeTop, rightOffset;
  };
  const Case cases[] = {{150, 0.5f, 100, 12, 50, 200}, {300, 1, 200, 50, 200, 300}, {600, 2, 300, 100, 400, 300}};
  for (const Case& c : cases) {
    for (bool landscape : {false, true}) {
      const int w = (landscape ? 4 : 3) * c.dpi, h = (landscape ? 3 : 4) * c.dpi;  // small pages, same rules
      Sheet page(w, h, c.dpi);
      page.frame.PrintPageTitle = "ECG Trend Detail";
      const PageHeaderPlace place = DrawPageHeader(page.surface, page.frame, texts(), landscape);
      EXPECT_EQ(page.frame.PrintScale, c.scale);
      EXPECT_EQ(page.frame.PageLeftMargin, c.left);
      EXPECT_EQ(place.printRight, w);
      const int top = landscape ? c.landscapeTop : c.portraitTop;
      const int line = zeph::diagrams::MulDiv(8, c.dpi, 72);
      const auto* title = page.log.findText("TAVRIX MULTI HOLTER System TR-6");
      ASSERT_NE(title, nullptr);
      EXPECT_EQ(title->from, QPoint(c.left, top)) << c.dpi << " landscape " << landscape;
      const auto* pageTitle = page.log.findText("ECG Trend Detail");
      ASSERT_NE(pageTitle, nullptr);
      const int rightX = landscape ? w / 2 : w / 2 + c.rightOffset;
      EXPECT_EQ(pageTitle->from, QPoint(rightX, top));

      const auto* reviewer = page.log.findText("Reviewed By   : Dr. Petrova");
      const auto* printed = page.log.findTextStarting("Print Date    : ");
      ASSERT_NE(reviewer, nullptr);
      ASSERT_NE(printed, nullptr);
      if (landscape) {  // on header lines 1 and 4
        EXPECT_EQ(reviewer->from.y(), top);
        EXPECT_GT(printed->from.y(), top);
        EXPECT_LT(printed->from.y(), place.ruleY);
        EXPECT_NE(page.log.findText("Date of Record: 7/5/2013     9:5"), nullptr);
      } else {  // at the foot of the page
        EXPECT_EQ(reviewer->from, QPoint(c.left, h - 2 * line));
        EXPECT_EQ(printed->from, QPoint(rightX, h - line));
        EXPECT_EQ(page.log.findTextStarting("Date of Record"), nullptr);
      }
    }
  }
}

TEST(PageHeader, BulgarianTextsAndAResolutionOutsideTheThreeIsDrawnAt300) {
  Sheet page(2480, 3508, 300);
  PageHeaderTexts t = texts();
  t.languageIndex = 0;
  DrawPageHeader(page.surface, page.frame, t, false);
  EXPECT_NE(page.log.findText(QString::fromUtf8("TAVRIX - Многоканална холтер система TR-6")), nullptr);
  EXPECT_NE(page.log.findText(QString::fromUtf8("Височина (cm)")), nullptr);
  EXPECT_EQ(PageDpiFor(72), 300);
  EXPECT_EQ(PageDpiFor(1200), 300);
  EXPECT_EQ(PageDpiFor(600), 600);
  Sheet odd(1000, 1400, 120);
  odd.frame.PrintScale = 7;
  DrawPageHeader(odd.surface, odd.frame, texts(), false);
  EXPECT_EQ(odd.frame.PrintScale, 1.0f);
  EXPECT_EQ(odd.frame.PageLeftMargin, 200);
}

// Every line of the header keeps its texts apart and on the page, in both languages, at each printer
// resolution and orientation: a label or value wider than its column ("Дата на раждане : 01/01/70")
// pushes what follows it on its line to the right instead of running into it.
TEST(PageHeader, TheTextsOfALineStandApartAndOnThePage) {
  for (int language : {0, 1}) {
    for (int dpi : {150, 300, 600}) {
      for (bool landscape : {false, true}) {
        const int shortSide = int(8.27 * dpi), longSide = int(11.69 * dpi);  // A4
        Sheet page(landscape ? longSide : shortSide, landscape ? shortSide : longSide, dpi);
        page.frame.PrintPageTitle = "ECG Trend Detail";
        PageHeaderTexts t = texts();
        t.languageIndex = language;
        t.birthDate = "01/01/70";
        t.weight = "105";
        t.sex = QString::fromUtf8(language == 0 ? "Мъж" : "Male");
        t.height = "182";
        const PageHeaderPlace place = DrawPageHeader(page.surface, page.frame, t, landscape);
        if (qEnvironmentVariableIsSet("ZEPH_SCREENSHOTS"))
          page.canvas.image().copy(0, 0, page.surface.width(), place.ruleY + 10)
              .save(qEnvironmentVariable("ZEPH_SCREENSHOTS") +
                    QString("/page-header-%1-%2dpi-%3.png").arg(language).arg(dpi).arg(landscape ? "landscape" : "portrait"));
        std::map<int, std::vector<QRect>> lines;  // the texts' boxes by their line
        for (const auto& text : page.log.texts()) {
          const QRect box(text.from, text.to - QPoint(1, 1));
          if (text.from.y() < place.ruleY) lines[text.from.y()].push_back(box);
          EXPECT_LE(box.right(), place.printRight) << text.text.toStdString();
        }
        for (auto& [y, boxes] : lines) {
          std::sort(boxes.begin(), boxes.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
          for (std::size_t i = 1; i < boxes.size(); ++i)
            EXPECT_GT(boxes[i].left(), boxes[i - 1].right())
                << "language " << language << ", " << dpi << " dpi, landscape " << landscape << ", line at " << y;
        }
      }
    }
  }
}

// A text's box is taller than the header's line step: the header paints only its letters and its rule,
// so that no text's box cuts off the descenders of the line above it ("Weight (kg)" printed as
// "Weight (kq)", "ID Номер" as "ID Номеp"). On a tinted sheet no white box may appear.
TEST(PageHeader, TheTextsLeaveTheLineAboveThemWhole) {
  const QColor tint(230, 230, 230);
  for (int language : {0, 1}) {
    for (int dpi : {150, 300, 600}) {
      for (bool landscape : {false, true}) {
        Sheet page(landscape ? 4 * dpi : 3 * dpi, landscape ? 3 * dpi : 4 * dpi, dpi);
        page.canvas.image().fill(tint);
        page.frame.PrintPageTitle = "ECG Trend Detail";
        PageHeaderTexts t = texts();
        t.languageIndex = language;
        t.patientName = "Georgi Petrov";
        t.birthDate = "01/01/70";
        t.weight = "75";
        t.sex = QString::fromUtf8(language == 0 ? "Мъж" : "Male");
        t.height = "175";
        DrawPageHeader(page.surface, page.frame, t, landscape);
        EXPECT_EQ(page.pixels(Qt::white), 0)
            << "language " << language << ", " << dpi << " dpi, landscape " << landscape;
      }
    }
  }
}
