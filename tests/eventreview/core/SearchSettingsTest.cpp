/*
 * These tests pin down how the level-template search chooses its centre and fills its values, and
 * which points TemplateChartPoints draws for that template with its two tolerances. They also
 * check the upper tolerance read from its scroll position, and the C-locale parse of the pause
 * limit together with its error text.
 */
#include "eventreview/core/ExpressEntry.h"
#include "eventreview/core/SearchSettings.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zeph::eventreview;

TEST(SearchSettings, TemplateCentresOnTheNearerExtremeAndTheLargestOnATie) {
  struct Case {
    std::int64_t maxAt, minAt, centre;
  };
  // Each case puts a peak of 200 and a dip of 50 near the click at 1000. {1003, 997} and {997,
  // 1003} are both 3 away, and the centre goes to the peak. In {1010, 998} the dip is 2 away
  // against 10, so it wins.
  const Case cases[] = {{1003, 997, 1003}, {997, 1003, 997}, {1010, 998, 998}, {990, 1004, 1004}, {986, 999, 999}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> ld(3000, 128);
    ld[c.maxAt] = 200;
    ld[c.minAt] = 50;
    const LevelTemplate t = FindLevelTemplate(ld, 1000);
    EXPECT_EQ(t.centre, c.centre) << c.maxAt << " " << c.minAt;
    EXPECT_EQ(t.values[15], ld[c.centre]);
  }
}

TEST(SearchSettings, ChartShowsTheTemplateInRedBetweenBlueStretches) {
  std::vector<std::uint8_t> ld(3000);
  for (std::size_t i = 0; i < ld.size(); ++i) ld[i] = std::uint8_t(100 + i % 50);
  const LevelTemplate t = FindLevelTemplate(ld, 1500);
  const TemplateChart chart = TemplateChartPoints(ld, t, 12, 7);
  const std::int64_t c = t.centre;
  // The chart runs from c - 60 to c + 59, which is 120 samples. Skipping c - 15 and c + 15 leaves
  // 45 blue points before, 29 red points and 44 blue points after.
  ASSERT_EQ(chart.series1.size(), 45u + 29u + 44u);
  ASSERT_EQ(chart.series2.size(), 29u);
  ASSERT_EQ(chart.series3.size(), 29u);
  const QColor blue(0, 0, 255), red(255, 0, 0);
  for (const ChartPoint& p : chart.series1) {
    const bool inside = p.x > c - 15 && p.x < c + 15;
    EXPECT_EQ(p.color, inside ? red : blue) << p.x;
    // Inside the template each red point carries the level one sample earlier, which matches
    // values[i] = ld[c - 15 + i] being plotted at x = c - 14 + i.
    EXPECT_EQ(p.y, inside ? ld[p.x - 1] : ld[p.x]) << p.x;
    EXPECT_TRUE(p.x != c - 15 && p.x != c + 15);
  }
  EXPECT_EQ(chart.series1.front().x, c - 60);
  EXPECT_EQ(chart.series1.back().x, c + 59);
  for (std::size_t i = 0; i < 29; ++i) {
    EXPECT_EQ(chart.series2[i].x, c - 14 + std::int64_t(i));
    EXPECT_EQ(chart.series2[i].y, t.values[i] - 7);
    EXPECT_EQ(chart.series3[i].y, t.values[i] + 12);
  }
}

// A dip at sample 2 with the click at 5 leaves the template reaching 13 samples before the record.
// The chart must still give 29 envelope points and no negative x, and an empty record must not
// fault.
TEST(SearchSettings, NearTheStartOfTheRecordNothingIsReadOutside) {
  std::vector<std::uint8_t> ld(100, 128);
  ld[2] = 40;
  const LevelTemplate t = FindLevelTemplate(ld, 5);
  EXPECT_EQ(t.centre, 2);
  EXPECT_EQ(t.values[0], 128);  // before the record: no difference
  const TemplateChart chart = TemplateChartPoints(ld, t, 15, 15);
  for (const ChartPoint& p : chart.series1) EXPECT_GE(p.x, 0);
  EXPECT_EQ(chart.series2.size(), 29u);
  FindLevelTemplate({}, 5);
}

TEST(SearchSettings, UpperToleranceGrowsAsItsScrollBarRises) {
  EXPECT_EQ(UpLimitOf(0), 30);
  EXPECT_EQ(UpLimitOf(15), 15);
  EXPECT_EQ(UpLimitOf(30), 0);
}

TEST(ExpressEntry, PauseLimitIsReadInTheCLocale) {
  EXPECT_EQ(ParsePauseLimit("1.5"), 1.5f);
  EXPECT_EQ(ParsePauseLimit(" 2.25 "), 2.25f);
  EXPECT_EQ(ParsePauseLimit("3"), 3.0f);
  for (const char* bad : {"1,5", "", "abc", "1.5s", "nan", "inf"}) EXPECT_FALSE(ParsePauseLimit(bad)) << bad;
  EXPECT_EQ(PauseLimitError("1,5"), "'1,5' is not a valid floating point value");
}
