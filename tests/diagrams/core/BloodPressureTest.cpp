#include "DiagramFixture.h"
#include "diagrams/core/BpDiagram.h"
#include "diagrams/core/BpHistograms.h"
#include "diagrams/core/DiagramLayout.h"
#include "synthetic-study/SyntheticStudy.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <map>

using namespace zeph::diagrams;
using zeph::diagrams::test::Sheet;
using zeph::synthetic::BpReading;
using zeph::synthetic::StudyStart;

namespace {

BpData bpData(const std::vector<BpReading>& readings, StudyStart start = {7, 5, 10, 15}, int trailing = 0) {
  const auto file = zeph::synthetic::BpFile(readings, start, trailing);
  return ReadBpData(file);
}

struct Diagram {
  Sheet t{1600, 900};
  BpData d;
  BpDiagramOutcome out;

  explicit Diagram(BpData bp, int screenWidth = 1600) : d(std::move(bp)) {
    DiagramLayout(t.frame, t.surface, zeph::diagrams::Target::Screen, Shape::BloodPressure, {TrendKind::Pulse, false, false, screenWidth});
    BpDiagramInput in;
    in.data = &d;
    out = DrawBpDiagram(t.surface, t.frame, in);
  }
  std::vector<QString> clockLabels() const {
    std::vector<QString> labels;
    for (const DrawnItem& item : t.log.texts())
      if (item.from.y() == t.frame.DiagramTop + t.frame.DiagramHeight + 5) labels.push_back(item.text);
    return labels;
  }
};

// A histogram chart as it is drawn, read from its picture: the plot's frame (its four long black lines),
// the left axis's numbers (the picture left of the frame down to its bottom line, and the rows of each
// number's ink, top down) and the bars (bin, and height above the frame's bottom line in pixels).
struct DrawnHistogram {
  QRect frame;
  QImage numbers;
  std::vector<std::pair<int, int>> numberRows;
  std::map<int, int> bars;
};

DrawnHistogram DrawAndRead(const BpPeriodHistogram& h) {
  QImage image(1000, 660, QImage::Format_RGB32);
  image.fill(Qt::gray);
  QPainter painter(&image);
  DrawBpHistogramChart(painter, image.rect(), BpChartTextsOf(0), h);
  painter.end();
  const auto black = [&](int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); };
  const auto ink = [&](int x, int y) { return qGray(image.pixel(x, y)) < 200; };

  int left = -1, right = -1, top = -1, bottom = -1;
  for (int x = 0; x < image.width(); ++x) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) n += black(x, y);
    if (n > image.height() / 2) (left < 0 ? left : right) = x;
  }
  for (int y = 0; y < image.height(); ++y) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += black(x, y);
    if (n > image.width() / 2) (top < 0 ? top : bottom) = y;
  }
  DrawnHistogram d;
  d.frame = QRect(QPoint(left, top), QPoint(right, bottom));
  if (left < 0 || right < 0 || top < 0 || bottom < 0) return d;

  // The numbers stand right-aligned left of the frame, clear of the rotated axis title at the edge.
  const QRect numbers(QPoint(left * 2 / 5, 0), QPoint(left - 2, bottom));
  d.numbers = image.copy(numbers);
  for (int y = numbers.top(); y <= numbers.bottom(); ++y) {
    bool inked = false;
    for (int x = numbers.left(); x <= numbers.right(); ++x) inked = inked || ink(x, y);
    if (!inked) continue;
    if (!d.numberRows.empty() && d.numberRows.back().second == y - 1) d.numberRows.back().second = y;
    else d.numberRows.push_back({y, y});
  }

  // Each bar's cyan foot just above the frame's bottom line; its top is its first black row above.
  const double slot = d.frame.width() / 20.0;
  const int foot = bottom - 2;
  const auto cyan = [&](int x) { return qRed(image.pixel(x, foot)) < 100 && qBlue(image.pixel(x, foot)) > 150; };
  for (int x = left + 1; x < right; ++x) {
    if (!cyan(x)) continue;
    int end = x;
    while (end + 1 < right && cyan(end + 1)) ++end;
    const int middle = (x + end) / 2;
    int y = foot;
    while (y > 0 && !black(middle, y)) --y;
    d.bars[int((middle - left) / slot)] = bottom - y;
    x = end;
  }
  return d;
}

}  // namespace

TEST(BpFile, OnlyWholeRecordsAndMoreThanTwentyNineBytesCount) {
  const std::vector<BpReading> three = {{120, 80, 93, 70, 10, 20}, {125, 82, 96, 72, 10, 50}, {118, 78, 91, 68, 11, 20}};
  const auto full = zeph::synthetic::BpFile(three, {7, 5, 10, 15});
  ASSERT_EQ(full.size(), 30u);
  EXPECT_TRUE(ReadBpData(full).present);
  EXPECT_FALSE(ReadBpData(std::span(full).first(29)).present);
  const BpData partial = ReadBpData(zeph::synthetic::BpFile(three, {7, 5, 10, 15}, 3));  // 6 + 8k + 3
  ASSERT_EQ(partial.records.size(), 3u);
  EXPECT_EQ(partial.endHour, 11);  // the last whole record, not the file's last two bytes
  EXPECT_EQ(partial.endMinute, 20);
  EXPECT_EQ(BpDurationSeconds(partial), 65 * 60);
  EXPECT_FALSE(ReadBpData({}).present);
}

TEST(BpFile, ListLinesSeparatorsErrorTextsAndRepeatedTimes) {
  struct Case {
    BpReading r;
    const char* line;  // nullptr: no line
  };
  const Case cases[] = {
      {{40, 10, 0, 9, 9, 5}, "40  10    0    9    9:5"},       // systolic 40 is a measurement
      {{41, 11, 11, 10, 9, 6}, "41   11   11   10  9:6"},
      {{99, 99, 39, 11, 9, 7}, "99   99   39   11   9:7"},
      {{100, 100, 100, 100, 23, 59}, "100  100  100  100  23:59"},
      {{1, 0, 0, 0, 0, 0}, "Err:Pulse not found 0:0"},
      {{10, 0, 0, 0, 1, 2}, "Err:AirV.is brocken 1:2"},
      {{0, 0, 0, 0, 1, 3}, nullptr},
      {{11, 0, 0, 0, 1, 4}, nullptr},
      {{39, 0, 0, 0, 1, 5}, nullptr},
  };
  for (const Case& c : cases) {
    const auto lines = BpListLines(bpData({c.r}));
    if (!c.line) {
      EXPECT_TRUE(lines.empty()) << c.r.systolic;
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.line);
  }
  const BpData repeated = bpData({{120, 80, 93, 70, 10, 20}, {3, 0, 0, 0, 10, 20}, {121, 81, 94, 71, 10, 21}});
  EXPECT_EQ(BpListLines(repeated).size(), 2u);
  EXPECT_EQ(BpTableRows(repeated).size(), 2u);

  const auto rows = BpTableRows(bpData({{40, 70, 80, 60, 9, 5}, {3, 0, 0, 0, 9, 6}, {130, 85, 100, 75, 12, 7}}));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0].error);  // printed as an error row without text
  EXPECT_TRUE(rows[0].errorText.isEmpty());
  EXPECT_EQ(rows[0].time, " 9:05");
  EXPECT_EQ(rows[1].errorText, "Err:Next measurement will pump Up to  220mmHg");
  EXPECT_EQ(rows[2].sysDia, "130 / 85");
  EXPECT_EQ(rows[2].time, "12:07");
}

TEST(BpDiagram, MidnightAndARunEndingInItsStartHourGoOnIntoTheNextDay) {
  struct Case {
    StudyStart start;
    BpReading last;
    int durationMinutes;
    const char* lastLabel;
  };
  const Case cases[] = {
      {{7, 5, 22, 30}, {120, 80, 93, 70, 6, 30}, 8 * 60, "6:40"},      // 490 minutes in steps of 49
      {{7, 5, 10, 15}, {120, 80, 93, 70, 10, 5}, 24 * 60 - 10, "10:15"},  // ends in its start hour
  };
  for (const Case& c : cases) {
    const BpData d = bpData({{120, 80, 93, 70, c.start.hour, c.start.minute}, {125, 85, 95, 72, 0, 10}, c.last}, c.start);
    EXPECT_EQ(BpDurationSeconds(d), c.durationMinutes * 60);
    Diagram diagram(d);
    const auto labels = diagram.clockLabels();
    ASSERT_EQ(labels.size(), 10u);
    EXPECT_EQ(labels.back(), c.lastLabel);
    // Every measurement lies inside the frame, in time order.
    int previous = 0;
    for (int k = 1; k <= 3; ++k) {
      const int x = diagram.out.positions[std::size_t(k)];
      EXPECT_GE(x, diagram.t.frame.DiagramLeft);
      EXPECT_LT(x, diagram.t.frame.right());
      EXPECT_GT(x, previous);
      previous = x;
    }
  }
  // A reading past midnight lies right of one before it.
  EXPECT_EQ(BpOffsetSeconds(0, 10, 22, 30), (60 + 30 + 10) * 60);
  EXPECT_EQ(BpOffsetSeconds(22, 29, 22, 30), 86400 - 60);
}

TEST(BpDiagram, AClickSelectsTheLineOfTheFirstMeasurementRightOfIt) {
  std::vector<BpReading> readings;
  for (int k = 0; k < 12; ++k) readings.push_back({120, 80, 93, 70, 10 + k, 45});
  Diagram d(bpData(readings));
  const auto& x = d.out.positions;
  const int y = d.t.frame.DiagramTop + 10;
  EXPECT_EQ(BpClickLine(d.t.frame.DiagramLeft + 1, y, d.t.frame, x)->selected, 0);  // left of the first
  const auto eighth = BpClickLine(x[8] + 1, y, d.t.frame, x);
  ASSERT_TRUE(eighth.has_value());
  EXPECT_EQ(eighth->selected, 8);
  EXPECT_EQ(eighth->topIndex, 3);
  EXPECT_EQ(BpClickLine(x[3], y, d.t.frame, x)->topIndex, 0);
  EXPECT_FALSE(BpClickLine(d.t.frame.DiagramLeft, y, d.t.frame, x));  // on the frame edge
  EXPECT_FALSE(BpClickLine(x[3], d.t.frame.DiagramTop + d.t.frame.DiagramHeight, d.t.frame, x));
  EXPECT_EQ(d.out.listLines.size(), 12u);
  EXPECT_EQ(d.out.listLeft, d.t.frame.right() + 115);
}

TEST(BpDiagram, EveryMeasurementOfADenseRecordingIsDrawn) {
  std::vector<BpReading> readings;
  for (int k = 0; k < 10000; ++k) {  // about seven readings a minute over a day
    const int minute = k * 1439 / 10000;
    readings.push_back({120 + k % 20, 80, 93, 70, minute / 60, minute % 60});
  }
  Diagram d(bpData(readings, {7, 5, 0, 0}));
  int dots = 0;
  for (const DrawnItem& item : d.t.log.items) dots += item.kind == DrawnItem::Kind::Ellipse;
  EXPECT_EQ(dots, 4 * 10000);
}

TEST(BpDiagram, ThePrintedTablePagesItselfAndEnds) {
  const auto readings = zeph::synthetic::BpSchedule({7, 5, 8, 0}, 24, 15);
  const BpData d = bpData(readings, {7, 5, 8, 0});
  std::vector<std::unique_ptr<Sheet>> pages;
  pages.push_back(std::make_unique<Sheet>(1240, 1754, 150));
  Sheet& first = *pages.front();
  first.frame.PrintScale = 0.5f;
  DiagramLayout(first.frame, first.surface, zeph::diagrams::Target::Printer, Shape::BloodPressure, {TrendKind::Pulse, false, true, 1600});
  BpDiagramInput in;
  in.data = &d;
  in.printing = true;
  in.printTable = true;
  in.nextPage = [&]() -> DiagramSurface* {
    pages.push_back(std::make_unique<Sheet>(1240, 1754, 150));
    return &pages.back()->surface;
  };
  const BpDiagramOutcome out = DrawBpDiagram(first.surface, first.frame, in);
  EXPECT_EQ(out.tablePages, int(pages.size()));
  EXPECT_GT(pages.size(), 1u);
  for (std::size_t p = 0; p + 1 < pages.size(); ++p) EXPECT_NE(pages[p]->log.findText("=========== Next Page ==========="), nullptr);
  EXPECT_NE(pages.back()->log.findText("=========== END ==========="), nullptr);
  EXPECT_NE(pages.back()->log.findText("Pulse Rate"), nullptr);  // the heading again on every page
  int rows = 0;
  for (const auto& page : pages)
    for (const DrawnItem& text : page->log.texts()) rows += text.text.contains(" / ");
  int expected = 0;
  for (const BpTableRow& row : BpTableRows(d)) expected += !row.error;
  EXPECT_EQ(rows, expected);
}

TEST(BpHistograms, PeriodsBinsAndTheValuesBeyondTheAxis) {
  const BpData d = bpData({{120, 80, 93, 70, 22, 59},
                         {205, 95, 130, 210, 23, 0},
                         {135, 88, 104, 65, 7, 59},
                         {40, 80, 93, 70, 12, 0},   // an error record: in no histogram
                         {5, 0, 0, 0, 12, 10}});
  const auto h = CountBpHistograms(d);
  EXPECT_EQ(h[0].active.count, 1);
  EXPECT_EQ(h[0].active.bins[12], 1);
  EXPECT_EQ(h[0].relax.count, 2);
  EXPECT_EQ(h[0].relax.bins[13], 1);
  int binned = 0;
  for (auto b : h[0].relax.bins) binned += b;
  EXPECT_EQ(binned, 1);  // 205 is counted in the period only
  EXPECT_EQ(h[3].relax.count, 2);
  EXPECT_EQ(h[3].relax.bins[6], 1);

  const auto empty = CountBpHistograms(bpData({{120, 80, 93, 70, 12, 0}, {121, 80, 93, 70, 13, 0}, {122, 80, 93, 70, 14, 0}}));
  EXPECT_EQ(empty[0].relax.count, 0);  // the relax charts' axis maximum

  // Bins of more than 255 measurements: counters do not wrap.
  std::vector<BpReading> many(300, {125, 80, 93, 70, 10, 0});
  EXPECT_EQ(CountBpHistograms(bpData(many))[0].active.bins[12], 300);

  QImage image(800, 1000, QImage::Format_RGB32);
  QPainter painter(&image);
  DrawBpHistogramGrid(painter, image.rect(), h);
  painter.end();
  EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::white));
}

// The left axis reads "Measurements [%]": it is numbered 0..100 whatever the period's count, and each
// bar is its bin's share of the period's measurements, so the bars of a period whose values all lie
// below 200 sum to 100 %; a value of 200 or more keeps its share off the chart.
TEST(BpHistograms, TheBarsAreSharesOfTheirPeriodOnAnAxisToOneHundredPercent) {
  EXPECT_EQ(kBpPercentAxis.front(), 0);
  EXPECT_EQ(kBpPercentAxis.back(), 100);
  struct Case {
    const char* name;
    std::vector<BpReading> readings;
    double activeSum, relaxSum;
  };
  std::vector<BpReading> fourteen;
  for (int k = 0; k < 14; ++k) fourteen.push_back({100 + 7 * k, 70, 85, 60, 9, 0});
  const Case cases[] = {
      {"one reading", {{120, 80, 93, 70, 12, 0}}, 100, 0},
      {"fourteen readings", fourteen, 100, 0},
      {"both periods", {{120, 80, 93, 70, 12, 0}, {130, 80, 93, 70, 12, 5}, {110, 70, 80, 60, 2, 0}}, 100, 100},
      {"a value beyond the axis", {{120, 80, 93, 70, 23, 0}, {205, 95, 130, 70, 23, 30}}, 0, 50},
  };
  for (const Case& c : cases) {
    const auto h = CountBpHistograms(bpData(c.readings));
    const auto sum = [](const BpPeriodHistogram& period) {
      double total = 0;
      for (double share : BpBinPercents(period)) {
        EXPECT_GE(share, 0);
        EXPECT_LE(share, 100);
        total += share;
      }
      return total;
    };
    EXPECT_DOUBLE_EQ(sum(h[0].active), c.activeSum) << c.name;  // an empty period: no bar, no division by 0
    EXPECT_DOUBLE_EQ(sum(h[0].relax), c.relaxSum) << c.name;
  }
  // Seven readings in each of two bins: two bars of 50 %.
  std::vector<BpReading> split(7, {121, 80, 93, 70, 10, 0});
  split.insert(split.end(), 7, {145, 80, 93, 70, 10, 0});
  const auto shares = BpBinPercents(CountBpHistograms(bpData(split))[0].active);
  EXPECT_DOUBLE_EQ(shares[12], 50);
  EXPECT_DOUBLE_EQ(shares[14], 50);
}

// The chart as drawn reads in percent: the left axis bears the same five numbers at the quarters of
// the plot whatever the period's count, each bar rises to its bin's share of the period's
// measurements, and a bar of 25, 50, 75 or 100 % ends level with its number.
TEST(BpHistograms, TheDrawnChartReadsEachBinsShareOnTheAxisInPercent) {
  const struct {
    const char* name;
    std::map<int, int> bins;
    int count;
  } cases[] = {
      {"one measurement", {{12, 1}}, 1},
      {"three measurements", {{12, 1}, {14, 2}}, 3},
      {"four measurements", {{10, 1}, {12, 3}}, 4},
      {"fourteen measurements", {{9, 2}, {11, 5}, {13, 7}}, 14},
      {"a value beyond the axis", {{12, 1}}, 2},
      {"a hundred measurements", {{11, 25}, {12, 50}, {13, 25}}, 100},
  };
  QImage firstNumbers;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BpPeriodHistogram h;
    h.count = c.count;
    for (const auto& [bin, n] : c.bins) h.bins[std::size_t(bin)] = n;
    const DrawnHistogram drawn = DrawAndRead(h);
    ASSERT_TRUE(drawn.frame.isValid());
    ASSERT_EQ(drawn.numberRows.size(), 5u) << "0, 25, 50, 75 and 100";
    if (firstNumbers.isNull()) firstNumbers = drawn.numbers;
    EXPECT_EQ(drawn.numbers, firstNumbers) << "the same numbers as for " << cases[0].name;
    for (std::size_t k = 0; k < 5; ++k) {
      const int quarter = drawn.frame.bottom() - (drawn.frame.height() * int(4 - k)) / 4;
      EXPECT_LE(drawn.numberRows[k].first, quarter) << "number " << k << " from the top";
      EXPECT_GE(drawn.numberRows[k].second, quarter) << "number " << k << " from the top";
    }

    std::map<int, int> expectedBins;
    for (const auto& [bin, n] : c.bins) expectedBins[bin] = 0;
    std::map<int, int> drawnBins;
    for (const auto& [bin, height] : drawn.bars) drawnBins[bin] = 0;
    EXPECT_EQ(drawnBins, expectedBins) << "one bar for each bin holding measurements";
    for (const auto& [bin, n] : c.bins) {
      if (!drawn.bars.count(bin)) continue;
      const int height = drawn.bars.at(bin);
      EXPECT_NEAR(height, double(drawn.frame.height()) * n / c.count, 1.0) << "bin " << bin;
      if ((4 * n) % c.count != 0) continue;  // a share of 25, 50, 75 or 100 %
      const auto& number = drawn.numberRows[std::size_t(4 - 4 * n / c.count)];
      const int barTop = drawn.frame.bottom() - height;
      EXPECT_GE(barTop, number.first) << "bin " << bin << " ends level with its number";
      EXPECT_LE(barTop, number.second) << "bin " << bin << " ends level with its number";
    }
  }
}

// The axes' numbers keep apart and the percents stay left of the plot, in the small font of a chart on
// the screen and the large one of the printed page: at the corner the lowest percent, centred on the
// bottom axis, touched the first value under it ("0" on "0").
TEST(BpHistograms, TheAxesNumbersKeepClearOfEachOther) {
  for (const int pixelSize : {8, 12, 16, 24, 36, 48}) {
    SCOPED_TRACE("font of " + std::to_string(pixelSize) + " pixels");
    QFont font;
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    const int line = metrics.height();
    const QRect plot(3 * line, 2 * line, 30 * line, 12 * line);
    const std::vector<BpAxisLabel> labels = BpAxisLabels(plot, metrics);
    ASSERT_EQ(labels.size(), kBpPercentAxis.size() + 10);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (i < kBpPercentAxis.size()) EXPECT_LT(labels[i].box.right(), plot.left()) << labels[i].text.toStdString() << " %";
      for (std::size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_FALSE(labels[i].box.intersects(labels[j].box))
            << labels[i].text.toStdString() << " and " << labels[j].text.toStdString();
    }
  }
}
