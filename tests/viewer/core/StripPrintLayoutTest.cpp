#include "viewer/core/StripPrintLayout.h"

#include <gtest/gtest.h>

namespace zeph::viewer {
namespace {

TEST(StripPrintLayout, MultiChannelStudyAt300Dpi) {
  // 32 samples per second on a 96-dpi screen: 2.9528 pixels per sample at 25 mm/s.
  const float base = 96.0f * 25.0f / (32.0f * 25.4f);
  const auto dots = StripDotsPerSample(base, 96.0f, 300, 1);
  ASSERT_TRUE(dots);
  EXPECT_NEAR(*dots, 9.227f, 0.001f);
  const int n = StripSamplesPerPage(2400, *dots);
  EXPECT_EQ(n, 260);
  std::vector<int> ticks;
  for (int k = 0; k < n; ++k)
    if (IsStripTimeTick(k, n)) ticks.push_back(k);
  EXPECT_EQ(ticks, (std::vector<int>{0, 65, 130, 195}));
  EXPECT_FALSE(StripDotsPerSample(base, 96.0f, 300, 0));
  EXPECT_EQ(StripSamplesPerPage(2400, 0.0f), 0);
}

TEST(StripPrintLayout, TimeLabels) {
  EXPECT_EQ(StripTimeLabel(23, 58, 150 * 32, 32.0f), "0:00:30");
  EXPECT_EQ(StripTimeLabel(7, 5, 9 * 128, 128.0f), "7:05:09");
  EXPECT_EQ(StripTimeLabel(22, 30, std::int64_t(50) * 3600 * 128, 128.0f), "0:30:00");
  EXPECT_EQ(StripTimeLabel(10, 0, 5000, 0.0f), "10:00:00");
}

TEST(StripPrintLayout, BandsScalesAndRightEdge) {
  const auto four = StripBands(100, 1000, 4);
  ASSERT_EQ(four.size(), 4u);
  EXPECT_EQ(four[0].bottom, 1100);
  EXPECT_EQ(four[3].bottom, 350);
  EXPECT_EQ(four[3].height, 250);
  EXPECT_EQ(StripBands(100, 1000, 0).size(), 1u);

  const StripScale ecg = StripVerticalScale('E', 255);
  EXPECT_EQ(StripY({355, 255}, ecg, 255), 100);
  const StripScale so2 = StripVerticalScale('S', 410);
  EXPECT_EQ(StripY({500, 410}, so2, 60), 500);
  EXPECT_EQ(StripY({500, 410}, so2, 100), 100);
  EXPECT_EQ(StripVerticalScale('E', 0).scale, 255000);
  EXPECT_EQ(StripVerticalScale('E', 300000).scale, 1);

  EXPECT_EQ(StripPrintRight(3000, 1), 3000);
  EXPECT_EQ(StripPrintRight(3000, 3), 9000);
  EXPECT_EQ(StripPrintRight(3000, -2), 3000);
}

}  // namespace
}  // namespace zeph::viewer

namespace zeph::viewer {
namespace {

TEST(StripPrintLayout, ApnoeaBoxesStayOnThePage) {
  struct Mark {
    int k;
    int x;
    std::optional<std::int32_t> next;
  };
  struct Case {
    const char* name;
    std::vector<Mark> marks;
    std::vector<std::pair<int, int>> boxes;  // x1, x2
    int lastCode;
  };
  const int leadIn = 100;
  const Case cases[] = {
      {"start and end on the page", {{100, 230, 31}, {300, 690, 0}}, {{230, 690}}, 31},
      {"started before the page", {{40, 92, 0}}, {{0, 92}}, 0},
      {"still open at the page end", {{100, 230, 33}}, {{230, 2400}}, 33},
      {"mark on the last entry", {{100, 230, std::nullopt}, {500, 1150, std::nullopt}}, {{230, 1150}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ApnoeaPrintTracker tracker(leadIn, 0);
    std::vector<std::pair<int, int>> boxes;
    int code = 0;
    for (const Mark& m : c.marks)
      if (const auto box = tracker.mark(m.k, m.x, m.next)) {
        boxes.emplace_back(box->x1, box->x2);
        code = box->code;
      }
    // A strip printed at 5 mm/s is three page widths wide; the open event ends at the page's own edge.
    if (const auto open = tracker.finish(2400)) {
      boxes.emplace_back(open->x1, open->x2);
      code = open->code;
    }
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(code, c.lastCode);
  }
}

}  // namespace
}  // namespace zeph::viewer
