/*
 * Feeds ArrangeGraphWindows several open and closed patterns for windows 1 to 4 in one fixed area.
 * Each placed rectangle is compared with the expected one. Slot 0 of every array is never checked.
 */
#include "viewer/core/ArrangeLayout.h"

#include <gtest/gtest.h>

namespace zeph::viewer {
namespace {

TEST(WindowsArrange, TilesZeroToFourOpenWindows) {
  const ArrangeArea area{63, 1000, 730, 20, 30};  // 680 pixels of height to share
  struct Case {
    std::array<bool, 5> open;
    std::array<std::optional<QRect>, 5> expected;
  };
  // Open windows stack in one column and share the height evenly. Two get 340 each, the second at
  // 63 + 340 = 403. Three get 226 each, since 680 / 3 drops the remainder. Four form two columns
  // 500 wide, with two 340-high rows in each.
  const Case cases[] = {
      {{false, false, false, false, false}, {}},
      {{false, false, false, true, false}, {std::nullopt, std::nullopt, std::nullopt, QRect(0, 63, 1000, 680)}},
      {{false, true, false, false, true},
       {std::nullopt, QRect(0, 63, 1000, 340), std::nullopt, std::nullopt, QRect(0, 403, 1000, 340)}},
      {{false, true, true, false, true},
       {std::nullopt, QRect(0, 63, 1000, 226), QRect(0, 289, 1000, 226), std::nullopt, QRect(0, 515, 1000, 226)}},
      {{false, true, true, true, true},
       {std::nullopt, QRect(0, 63, 500, 340), QRect(0, 403, 500, 340), QRect(500, 63, 500, 340),
        QRect(500, 403, 500, 340)}},
  };
  for (const Case& c : cases) {
    const auto placed = ArrangeGraphWindows(c.open, area);
    // An empty `expected` entry means the closed window must come back with no rectangle.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(placed[n], c.expected[n]) << "window " << n;
  }
}

}  // namespace
}  // namespace zeph::viewer
