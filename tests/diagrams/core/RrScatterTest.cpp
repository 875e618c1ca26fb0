#include "DiagramFixture.h"
#include "diagrams/core/DiagramLayout.h"
#include "diagrams/core/RrScatter.h"
#include "support/core/PageMeasures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zeph::diagrams;
using zeph::diagrams::test::Sheet;
using namespace zeph::test;

namespace {

struct Scatter {
  Sheet t{1600, 900};
  std::vector<std::int32_t> rr;
  int plotted = 0;

  void draw(float rate = 128) {
    DiagramLayout(t.frame, t.surface, zeph::diagrams::Target::Screen, Shape::Scatter, {});
    ScatterInput in;
    in.rrSeries = rr;
    in.sampleRate = rate;
    plotted = DrawRrScatter(t.surface, t.frame, in);
  }
  std::vector<QPoint> points() const {
    std::vector<QPoint> out;
    for (const DrawnItem& line : t.log.lines(Qt::red)) out.push_back(line.from);
    return out;
  }
};

// Two intervals' scatter drawn with its title in `language`, on the screen (96 dpi) or on a page at dpi.
void DrawTitledScatter(Sheet& t, int dpi, int language, const EcgDetails& details = {}) {
  t.frame.DiagramSpan = 180;  // on paper, as the heart-rate trend printed before it at 300 dpi leaves it
  DiagramLayout(t.frame, t.surface, dpi == 96 ? Target::Screen : Target::Printer, Shape::Scatter, {});
  std::vector<std::int32_t> rr = {110, 112, 0};
  ScatterInput in;
  in.rrSeries = rr;
  in.languageIndex = language;
  in.printing = dpi != 96;
  in.details = details;
  DrawRrScatter(t.surface, t.frame, in);
}

}  // namespace

TEST(RrScatter, IntervalsUpToTwoSecondsAreKeptLongerOnesDrawnAt1990Ms) {
  Scatter s;
  s.rr = {256, 257, 128, 0, 0};  // 2000 ms, 2007.8 ms, 1000 ms at 128 Hz
  s.draw();
  EXPECT_EQ(s.rr[0], 256);
  EXPECT_EQ(s.rr[1], 254);  // trunc(1990 / 7.8125)
  EXPECT_EQ(s.rr[2], 128);
  ASSERT_EQ(s.plotted, 2);
  const int W = 300, L = 100, T = 100;
  const auto points = s.points();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], QPoint(L + W, int(T + W - 254 * 7.8125 * W * 0.0005)));
  EXPECT_EQ(points[1], QPoint(int(L + 254 * 7.8125 * W * 0.0005), T + W / 2));
  EXPECT_EQ(s.t.frame.ScatterWidth, 300);
}

TEST(RrScatter, FewerThanTwoBeatsPlotNothingAndTheGridIsLabelledTo2000) {
  for (std::vector<std::int32_t> rr : {std::vector<std::int32_t>{}, {0, 0}, {100, 0, 200}}) {
    Scatter s;
    s.rr = rr;
    s.draw();
    EXPECT_EQ(s.plotted, 0);
    EXPECT_TRUE(s.points().empty());
    for (const char* label : {"400", "800", "1200", "1600", "2000"}) EXPECT_NE(s.t.log.findText(label), nullptr) << label;
    EXPECT_EQ(s.t.log.findText("2400"), nullptr);
  }
  Scatter noRate;
  noRate.rr = {100, 100, 100};
  noRate.draw(0);
  EXPECT_EQ(noRate.plotted, 0);
}

TEST(EcgDetails, NoBeatsShowsTheNoticeAndZerosBesideTheNorms) {
  for (std::uint32_t beats : {0u, 1200u}) {
    Sheet t(800, 400);
    const EcgDetails details{beats, 71, 845, 96, 380, 160};
    DrawEcgDetails(t.surface, details, 10, 50, 160, 121);
    EXPECT_NE(t.log.findText(beats ? "ECG details" : "No valid ECG data"), nullptr);
    for (const char* value : {"845", "96", "380", "160", "71"})
      EXPECT_EQ(t.log.findText(value) != nullptr, beats != 0) << value;
    int zeros = 0;
    for (const DrawnItem& text : t.log.texts()) zeros += text.text == "0";
    EXPECT_EQ(zeros, beats ? 0 : 5);
    for (const char* norm : {"1500~500", "70~110", "330~430", "40~120", "Norm", "[bpm]", "QT  interval"})
      EXPECT_NE(t.log.findText(norm), nullptr) << norm;
  }
}

// The normal ranges stand inside the frame of their column, on the screen and on a printed page, as
// wide as the drawers make the box (20 times the font size).
TEST(EcgDetails, TheNormsStayInsideTheirColumnsFrame) {
  for (const int dpi : {96, 150, 300, 600}) {
    SCOPED_TRACE(dpi);
    Sheet t = dpi == 96 ? Sheet(800, 400) : Sheet::page(dpi);
    const int width = 20 * t.surface.fontSize();
    const int height = -11 * t.surface.fontHeight();
    DrawEcgDetails(t.surface, EcgDetails{1200, 71, 845, 96, 380, 160}, 10, 50, width, height);
    const DrawnItem* frame = nullptr;
    for (const DrawnItem& item : t.log.items)
      if (item.kind == DrawnItem::Kind::Rectangle && item.from.x() == 10 + width + 3) frame = &item;
    ASSERT_NE(frame, nullptr);
    for (const char* norm : {"1500~500", "70~110", "330~430", "40~120"}) {
      const DrawnItem* text = t.log.findText(norm);
      ASSERT_NE(text, nullptr) << norm;
      EXPECT_GT(text->from.x(), frame->from.x()) << norm;
      EXPECT_LT(text->to.x(), frame->to.x()) << norm << " ends at " << text->to.x() << ", the frame at " << frame->to.x();
    }
  }
}

// Durations the delineation did not measure (a channel slower than 128 per second) show "-" in their
// rows; the RR and the heart rate stay.
TEST(EcgDetails, UnmeasuredDurationsShowADash) {
  Sheet t(800, 400);
  const EcgDetails details{1200, 71, 845, std::nullopt, std::nullopt, std::nullopt};
  DrawEcgDetails(t.surface, details, 10, 50, 160, 121);
  const auto rowOf = [&](const char* name) { return t.log.findText(name)->from.y(); };
  const auto valueIn = [&](int y) {
    for (const DrawnItem& text : t.log.texts())
      if (text.from.y() == y && text.from.x() == 10 + 80 + 5) return text.text;
    return QString();
  };
  EXPECT_EQ(valueIn(rowOf("R-R interval")), "845");
  EXPECT_EQ(valueIn(rowOf("Heart rate")), "71");
  for (const char* row : {"QRS interval", "QT  interval", "PQ  interval"}) EXPECT_EQ(valueIn(rowOf(row)), "-") << row;
}

// The title stands on the line of the details' heading: in both languages, on the screen and on a
// printed page, it keeps a quarter line clear of every text of the details box ("…на RR" ran into "ECG
// details"), and the box stays on the surface.
TEST(RrScatter, TheTitleKeepsClearOfTheDetailsInBothLanguages) {
  for (const int dpi : {96, 300}) {
    for (const int language : {0, 1}) {
      SCOPED_TRACE(std::to_string(dpi) + " dpi, language " + std::to_string(language));
      Sheet t = dpi == 96 ? Sheet(1280, 620) : Sheet::page(dpi);
      DrawTitledScatter(t, dpi, language, EcgDetails{1200, 71, 845, 96, 380, 160});
      const DrawnItem* title = t.log.findTextStarting(language == 0 ? QString::fromUtf8("Анализ") : "RR Successive");
      ASSERT_NE(title, nullptr);
      // The title and a quarter of its line after it: texts that merely touch read as one ("…на RRECG details").
      const QRect titleBox = QRect(title->from, title->to - QPoint(1, 1)).adjusted(0, 0, (title->to.y() - title->from.y()) / 4, 0);
      for (const DrawnItem& text : t.log.texts()) {
        const QRect box(text.from, text.to - QPoint(1, 1));
        EXPECT_LE(box.right(), t.surface.width()) << text.text.toStdString();
        if (text.text != title->text)
          EXPECT_FALSE(box.intersects(titleBox)) << text.text.toStdString() << " under the title";
      }
    }
  }
}

// The title stands whole over its chart, in both languages, on the screen and on paper at each printer
// resolution: no red pixel of it lies right of the frame ("Анализ на последователността на RR" ran past
// the frame's right edge into the room before the details' heading).
TEST(RrScatter, TheTitleStandsWholeOverItsChartInBothLanguages) {
  for (const int dpi : {96, 150, 300, 600}) {
    for (const int language : {0, 1}) {
      SCOPED_TRACE(std::to_string(dpi) + " dpi, language " + std::to_string(language));
      Sheet t = dpi == 96 ? Sheet(1280, 620) : Sheet::page(dpi);
      DrawTitledScatter(t, dpi, language);
      const QString whole = language == 0 ? QString::fromUtf8("Анализ на последователността на RR")
                                          : QString::fromUtf8("RR Successive Interval Analysе");
      const DrawnItem* title = t.log.findText(whole);
      ASSERT_NE(title, nullptr);
      const int left = t.frame.DiagramLeft, right = left + t.frame.ScatterWidth;
      // The title's line up to the details' heading, 20 pixels right of the frame.
      const InkSpread ink = InkIn(t.canvas.image(), QRect(QPoint(left, title->from.y()), QPoint(right + 19, title->to.y() - 1)), IsRed);
      EXPECT_GT(ink.pixels, 10 * whole.size());
      EXPECT_LE(ink.rightmost, right) << "the frame ends at " << right;
    }
  }
}
