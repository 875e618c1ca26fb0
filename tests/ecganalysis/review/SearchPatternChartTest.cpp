#include "ecganalysis/review/SearchPatternChart.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;

namespace {

// A search whose template compared `length` slopes and whose slope buffer holds `samples` values,
// each its own index, so that a point tells where it was read.
SimilarSearch SearchOf(int length, int samples, int tolerance) {
  SimilarSearch search;
  search.TemplateLength = length;
  search.SearchTolerance = tolerance;
  for (int k = 0; k < kSearchPatternLength; ++k) search.SearchSlopePattern[std::size_t(k)] = std::uint8_t(100 + k);
  for (int i = 0; i < samples; ++i) search.SlopeBuffer.push_back(std::int16_t(i));
  return search;
}

}  // namespace

TEST(SearchPatternChart, TheRecordLineStartsTwoHalfWindowsBeforeTheEventAndStaysInsideTheRecord) {
  constexpr int w = 17;
  struct Case {
    std::int64_t event;
    int samples;
    int firstX;  // x of the record line's first point
    int count;
  };
  const Case cases[] = {
      {1000, 5000, 0, kPatternChartPoints},  // in the middle: all 54 points from event - 34
      {2 * w, 5000, 0, kPatternChartPoints}, // the line starts at sample 0
      {10, 5000, 2 * w - 10, kPatternChartPoints - (2 * w - 10)},  // samples before the record are left out
      {4990, 5000, 0, 5000 - (4990 - 2 * w)},                       // so are those after it
  };
  for (const Case& c : cases) {
    SearchPatternChart chart;
    FillPatternChart(chart, SearchOf(30, c.samples, 3), c.event, w);
    const auto& line = chart.Series14.points;
    ASSERT_EQ(int(line.size()), c.count) << c.event;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const int x = c.firstX + int(i);
      EXPECT_EQ(line[i], QPoint(x, int(c.event - 2 * w + x))) << c.event;
    }
  }
}

TEST(SearchPatternChart, TheTemplateLinesHoldTheComparedSlopesOnlyAndStartEmptyForEachEvent) {
  SearchPatternChart chart;
  FillPatternChart(chart, SearchOf(45, 5000, 4), 1000, 17);
  ASSERT_EQ(chart.Series12.points.size(), 45u);
  EXPECT_EQ(chart.Series12.points[44], QPoint(44, 144 + 4));
  EXPECT_EQ(chart.Series13.points[44], QPoint(44, 144 - 4));
  // A pattern of fewer than five samples compared nothing; an empty buffer has no record line.
  FillPatternChart(chart, SearchOf(0, 0, 4), 1000, 17);
  EXPECT_TRUE(chart.Series12.points.empty());
  EXPECT_TRUE(chart.Series13.points.empty());
  EXPECT_TRUE(chart.Series14.points.empty());
}
