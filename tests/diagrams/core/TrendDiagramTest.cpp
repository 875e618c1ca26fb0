#include "DiagramFixture.h"
#include "diagrams/core/DiagramLayout.h"
#include "diagrams/core/TrendDiagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace zeph::diagrams;
using zeph::diagrams::test::Sheet;

namespace {

struct Trend {
  Sheet t{1600, 900};
  TrendInput in;
  std::vector<float> series;
  std::vector<std::uint8_t> letters;
  TrendOutcome out;

  explicit Trend(TrendKind kind) { in.kind = kind; }
  void draw(bool printing = false) {
    in.series = series;
    in.letters = letters;
    in.printing = printing;
    DiagramLayout(t.frame, t.surface, zeph::diagrams::Target::Screen, Shape::Trend, {in.kind, false, false, 1600});
    out = DrawTrendDiagram(t.surface, t.frame, in);
  }
  // Clock labels under the frame, left to right.
  std::vector<QString> clockLabels() const {
    std::vector<QString> labels;
    for (const DrawnItem& item : t.log.texts())
      if (item.from.y() == t.frame.DiagramTop + t.frame.DiagramHeight + 5) labels.push_back(item.text);
    return labels;
  }
  // Value labels left of the frame.
  std::vector<int> valueLabels() const {
    std::vector<int> labels;
    for (const DrawnItem& item : t.log.texts())
      if (item.from.x() == t.frame.DiagramLeft + 2 * t.surface.fontHeight() && item.text != "[%]" && item.text != "[s]")
        labels.push_back(item.text.toInt());
    return labels;
  }
};

// A heart-rate series of `minutes` at 60 beats per minute, ended by 0.
std::vector<float> steadyPulse(int minutes) {
  std::vector<float> s(std::size_t(minutes * 60), 60.0f);
  s.push_back(0);
  return s;
}

}  // namespace

TEST(TrendDiagram, TheTimeAxisEndsAfterTheRecordAndItsClockRollsOverMidnight) {
  struct Case {
    int minutes, startHour, startMinute;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {60, 10, 0, "10:06", "11:01"},  // 61 minutes in steps of 6.1
      {61, 10, 0, "10:07", "11:11"},  // 71 minutes in steps of 7.1
      {60, 23, 30, "23:36", "0:31"},
      {24 * 60, 23, 50, "2:15", "0:00"},  // 1450 minutes: the hour runs past 24 and wraps
  };
  for (const Case& c : cases) {
    Trend tr(TrendKind::Pulse);
    tr.series = steadyPulse(1);
    tr.in.recordLengthMs = c.minutes * 60000.0f;
    tr.in.startHour = c.startHour;
    tr.in.startMinute = c.startMinute;
    tr.in.hrMax = 90;
    tr.in.hrMin = 50;
    tr.draw();
    const auto labels = tr.clockLabels();
    ASSERT_EQ(labels.size(), 10u) << c.minutes;
    EXPECT_EQ(labels.front(), c.first);
    EXPECT_EQ(labels.back(), c.last);
    EXPECT_EQ(TrendAxisMinutes(c.minutes), c.minutes > 60 ? c.minutes + 10 : c.minutes + 1);
  }
}

TEST(TrendDiagram, ScalesNeverCollapseSoTheGridAlwaysAdvances) {
  struct Case {
    TrendKind kind;
    int max, min;
  };
  const Case cases[] = {
      {TrendKind::Pulse, 72, 72},        // a flat heart rate: max = min
      {TrendKind::BreathRate, 0, 70},    // no breath found: the detector's initial values
      {TrendKind::BreathRate, 15, 15},
      {TrendKind::Pulse, 250, 10},       // a range larger than half the box: the scale would be 0
  };
  for (const Case& c : cases) {
    Trend tr(c.kind);
    tr.t.canvas.resize(QSize(1600, 300));
    tr.series = c.kind == TrendKind::Pulse ? steadyPulse(5) : std::vector<float>{15, 15, 15, -1};
    tr.in.recordLengthMs = 300000;
    tr.in.hrMax = tr.in.breathMax = c.max;
    tr.in.hrMin = tr.in.breathMin = c.min;
    tr.draw();
    EXPECT_GE(tr.t.frame.DiagramYScale, 1);
    EXPECT_GT(tr.t.frame.DiagramHeight, 0);
    EXPECT_GT(tr.t.frame.ScaleMax, tr.t.frame.ScaleMin);
    const auto labels = tr.valueLabels();
    const int steps = (tr.t.frame.ScaleMax - tr.t.frame.ScaleMin) / tr.t.frame.YAxisStep;
    ASSERT_EQ(int(labels.size()), steps) << int(c.kind) << " " << c.max;
    for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_EQ(labels[i] - labels[i - 1], tr.t.frame.YAxisStep);
    EXPECT_LE(tr.t.frame.DiagramHeight, 300);
  }
}

// A steady rate within a few beats (68 to 72 a minute) is drawn over the tens around it (60 to 80) in
// half the box, as a wide range is: its frame stays inside the paint box.
TEST(TrendDiagram, ASteadyRateKeepsItsFrameInHalfTheBox) {
  for (TrendKind kind : {TrendKind::Pulse, TrendKind::BreathRate}) {
    Trend tr(kind);
    tr.series = kind == TrendKind::Pulse ? steadyPulse(5) : std::vector<float>{15, 15, 15, -1};
    tr.in.recordLengthMs = 300000;
    tr.in.hrMax = tr.in.breathMax = 72;
    tr.in.hrMin = tr.in.breathMin = 68;
    tr.draw();
    EXPECT_EQ(tr.t.frame.ScaleMin, 60) << int(kind);
    EXPECT_EQ(tr.t.frame.ScaleMax, 80);
    EXPECT_LE(tr.t.frame.DiagramHeight, 900 / 2) << int(kind);
    EXPECT_GE(tr.t.frame.DiagramHeight, 900 / 2 - 20) << int(kind);
  }
}

TEST(TrendDiagram, So2LabelsStopAtHundredAndItsSparseReadsStayInsideTheSeries) {
  for (int samples : {40, 100, 127, 128, 129, 200, 1000}) {  // the tail of 255 is jumped in steps of 64
    Trend tr(TrendKind::So2);
    std::vector<std::uint8_t> image = {'S', 3, 1, 1, 0x08, 0x00};
    image.insert(image.end(), std::size_t(samples), 95);
    tr.series = So2TrendSeries(image);
    tr.in.recordLengthMs = float(image.size()) * 1000 / 32;
    tr.in.sampleRate = 32;
    tr.draw();
    EXPECT_EQ(tr.t.frame.ScaleMax, 110);
    const auto labels = tr.valueLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), 60);
    EXPECT_EQ(*std::max_element(labels.begin(), labels.end()), 100);
  }
}

TEST(TrendDiagram, TheLastSixEntriesBeforeTheEndAreNeverDrawn) {
  Trend tr(TrendKind::BreathRate);
  tr.series = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, -1};
  tr.in.recordLengthMs = 60 * 60000;
  tr.in.breathMax = 19;
  tr.in.breathMin = 10;
  tr.draw();
  std::vector<int> drawn;
  for (const DrawnItem& line : tr.t.log.lines(Qt::cyan)) drawn.push_back(line.to.y());
  ASSERT_FALSE(drawn.empty());
  for (float v : {14, 15, 16, 17, 18, 19})
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), tr.t.frame.valueY(v)), 0) << v;
  EXPECT_GT(std::count(drawn.begin(), drawn.end(), tr.t.frame.valueY(13)), 0);
}

TEST(TrendDiagram, AnEventTrendWithoutEventsDrawsItsFrameButNoCurve) {
  Trend tr(TrendKind::ApnoeaEvents);
  tr.series.assign(5000, 0);
  tr.series.back() = 244;
  tr.letters.assign(5000, 0);
  tr.in.recordLengthMs = 5000 * 1000 / 32.0f;
  tr.draw();
  for (QColor c : {QColor(Qt::yellow), QColor(Qt::red), QColor(Qt::darkGreen), QColor(Qt::blue)}) {
    for (const DrawnItem& line : tr.t.log.lines(c))  // only the legend's short lines right of the frame
      EXPECT_GE(line.from.x(), tr.t.frame.right()) << c.name().toStdString();
  }
  EXPECT_NE(tr.t.log.findText("Apnoea Events Diagram"), nullptr);
  EXPECT_NE(tr.t.log.findText("Hypopnea"), nullptr);
  EXPECT_NE(tr.t.log.findText("[s]"), nullptr);

  // One obstructive event of 20 s: a line from the base line up to 20 in its class colour.
  tr.series[1000] = 20;
  tr.letters[1000] = 'O';
  tr.t.log.clear();
  tr.draw();
  bool eventLine = false;
  for (const DrawnItem& line : tr.t.log.lines(Qt::darkGreen))
    eventLine = eventLine || (line.to.y() == tr.t.frame.valueY(20) && line.from.x() < tr.t.frame.right());
  EXPECT_TRUE(eventLine);
}

TEST(TrendDiagram, SmoothingKeepsEveryColumnInsideTheRangeOfTheRawValues) {
  for (int beats : {3, 10, 40, 400}) {
    Trend tr(TrendKind::Pulse);
    for (int i = 0; i < beats; ++i) tr.series.push_back(i % 2 ? 100.0f : 50.0f);
    tr.series.push_back(0);
    tr.in.recordLengthMs = float(beats) * 900;
    tr.in.hrMax = 100;
    tr.in.hrMin = 50;
    tr.draw();
    if (beats <= 7) {
      EXPECT_EQ(tr.out.lastColumn, -1);  // six entries or fewer before the end: nothing to draw
      continue;
    }
    ASSERT_GE(tr.out.lastColumn, 0) << beats;
    for (int c = 0; c <= tr.out.lastColumn; ++c) {
      EXPECT_GE(tr.out.columns[std::size_t(c)], 50) << beats << " column " << c;
      EXPECT_LE(tr.out.columns[std::size_t(c)], 100);
    }
  }
}

TEST(TrendDiagram, HeartRateLimitLinesAndTheDeviationTrendsReferenceLines) {
  Trend pulse(TrendKind::Pulse);
  pulse.series = steadyPulse(2);
  pulse.in.recordLengthMs = 120000;
  pulse.in.hrMin = 35;
  pulse.in.hrMax = 150;
  pulse.in.maxHeartRate = 150;
  pulse.in.tachycardiaLimit = 120;
  pulse.in.bradycardiaLimit = 40;
  pulse.draw();
  EXPECT_NE(pulse.t.log.findText("Bradycardia"), nullptr);
  EXPECT_NE(pulse.t.log.findText("Taphycardia"), nullptr);
  EXPECT_NE(pulse.t.log.findText("Heart Rate Diagram"), nullptr);
  EXPECT_NE(pulse.t.log.findText("No valid ECG data"), nullptr);

  Trend deviation(TrendKind::HrDeviation);
  deviation.series.assign(400, 75.0f);
  deviation.series.push_back(0);
  const std::vector<std::int32_t> index(99, 104);
  deviation.in.deviation = index;
  deviation.in.deviationMax = 104;
  deviation.in.deviationMin = 104;
  deviation.in.recordLengthMs = 400 * 800;
  deviation.draw();
  EXPECT_NE(deviation.t.log.findText("109 %"), nullptr);
  EXPECT_NE(deviation.t.log.findText("90 %"), nullptr);
  EXPECT_EQ(deviation.t.log.findText("Not ENOUGH data for Analysis !!!"), nullptr);
  // Only beats from 301 on plot: the smoothed curve sits at the index.
  bool atIndex = false;
  for (const DrawnItem& line : deviation.t.log.lines(Qt::blue)) atIndex = atIndex || line.to.y() == deviation.t.frame.valueY(104);
  EXPECT_TRUE(atIndex);
  // The raw curve too starts at beat 301 (two thirds into the axis), not at the frame's left edge.
  const int half = deviation.t.frame.DiagramLeft + 5 * deviation.t.frame.DiagramSpan;
  for (const DrawnItem& line : deviation.t.log.lines(Qt::cyan)) EXPECT_GT(std::min(line.from.x(), line.to.x()), half);

  Trend empty(TrendKind::HrDeviation);
  empty.series = steadyPulse(1);
  empty.in.recordLengthMs = 60000;
  empty.draw();
  EXPECT_NE(empty.t.log.findText("Not ENOUGH data for Analysis !!!"), nullptr);
}

// The printed SO2 trend of a night at 96 % with one desaturation to 83 % lasting 30 s: the page shows
// the dip as the screen does, and nowhere else leaves the baseline.
TEST(TrendDiagram, ThePrintedSo2TrendKeepsADipOfHalfAMinute) {
  constexpr int rate = 32;
  const int samples = 8 * 3600 * rate, dipFrom = 4 * 3600 * rate, dipTo = dipFrom + 30 * rate;
  std::vector<std::uint8_t> image = {'S', 3, 0x07, 0x05, 0x22, 0x30};
  for (int i = 0; i < samples; ++i) image.push_back(i >= dipFrom && i < dipTo ? 83 : 96);
  for (int dpi : {300, 600}) {
    Sheet page = Sheet::page(dpi);
    TrendInput in;
    in.kind = TrendKind::So2;
    const std::vector<float> series = So2TrendSeries(image);
    in.series = series;
    in.recordLengthMs = float(image.size()) * 1000 / rate;
    in.sampleRate = rate;
    in.printing = true;
    const LayoutContext context{TrendKind::So2, true, false, 1920};
    DiagramLayout(page.frame, page.surface, Target::Printer, Shape::Histogram, context);
    DiagramLayout(page.frame, page.surface, Target::Printer, Shape::Trend, context);
    DrawTrendDiagram(page.surface, page.frame, in);

    // The lowest point of the curve in each column of the frame, from the page as printed: the pixels
    // of the curves' colours (the raw curve and the smoothed one).
    const DiagramFrame& f = page.frame;
    const QImage& picture = page.canvas.image();
    const auto curve = [&](int x, int y) {
      const QColor c(picture.pixel(x, y));
      return c == QColor(Qt::cyan) || c == QColor(Qt::blue);
    };
    int deepest = 0, deepestX = 0, baselineLowest = 0;
    for (int x = f.DiagramLeft + 1; x < f.right() - 1; ++x) {
      int lowest = 0;
      for (int y = f.DiagramTop; y < f.DiagramTop + f.DiagramHeight - 3; ++y)
        if (curve(x, y)) lowest = y;
      if (lowest > deepest) {
        deepest = lowest;
        deepestX = x;
      }
    }
    const double msPerColumn = TrendAxisMinutes(double(in.recordLengthMs) / 60000) / 10.0 * 60000 / f.DiagramSpan;
    const int dipX = f.DiagramLeft + int(4 * 3600 * 1000 / msPerColumn);
    EXPECT_GE(deepest, f.valueY(84)) << dpi << " dpi: the dip reaches 83 %";
    EXPECT_NEAR(deepestX, dipX, 3) << dpi;
    for (int x = f.DiagramLeft + 1; x < f.right() - 1; ++x) {
      if (std::abs(x - dipX) < 40) continue;  // the smoothed curve leans towards the dip around it
      for (int y = f.valueY(93); y < f.DiagramTop + f.DiagramHeight - 3; ++y)
        if (curve(x, y)) baselineLowest = std::max(baselineLowest, y);
    }
    EXPECT_EQ(baselineLowest, 0) << dpi << " dpi: away from the dip the curve stays above 93 %";
  }
}
