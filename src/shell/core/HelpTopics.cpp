/*
 * Maps help topic numbers to anchor names, chooses the help page by language index, and works out
 * where the help window goes. Names come from a fixed table indexed by topic number. Placement
 * first builds the designed rectangle from the client size, then pulls it inside the screen's
 * available area less the window frame.
 */
#include "shell/core/HelpTopics.h"

#include <algorithm>
#include <array>

namespace zeph::shell {

QString helpTopicName(int topic) {
  // Empty entries are numbers without a topic; valid numbers run 0 to 14.
  static constexpr std::array<const char*, 15> kNames = {
      "",          "recorder_manual", "recorder_auto", "recorder_settings", "recorder_accomulators",
      "",          "",                "tr6_extract",   "",                  "tr6_graphic",
      "tr6_marker", "tr6_zoom",       "tr6_color",     "tr6_arrange",       "tr6_start"};
  // Negative numbers and numbers from 15 up give an empty name instead of reading past the table.
  if (topic < 0 || topic >= static_cast<int>(kNames.size())) return {};
  return QString::fromLatin1(kNames[static_cast<std::size_t>(topic)]);
}

QString helpPagePath(int languageIndex) {
  return languageIndex == 0 ? QStringLiteral(":/help/zeph_bg.html") : QStringLiteral(":/help/tr6_main.html");
}

QRect helpWindowPlacement(int clientWidth, int clientHeight, int screenWidth, const QRect& available, const QMargins& frame) {
  const bool smallScreen = screenWidth == 800;
  // For example, a client width of 1200 gives a width of 800 and a left of 200, or 300 on an
  // 800-pixel screen.
  const int width = clientWidth * 2 / 3;
  const int left = (clientWidth - width) / 2 + (smallScreen ? 100 : 0);
  const int top = smallScreen ? 200 : 150;
  const QRect designed(left, top, width, clientHeight);
  // The window with its frame inside the available area: it keeps its top and is made lower, unless
  // less than half the screen would be left to it.
  const QRect room = available.marginsRemoved(frame);
  if (room.isEmpty()) return designed;
  // With room rows 0..767 and a client height of 600: 768 - min(600, 384) = 384, so the top may
  // lie anywhere from 0 to 384, and 150 stays.
  const int lowestTop = room.bottom() + 1 - std::min(clientHeight, room.height() / 2);
  const int placedTop = std::clamp(top, room.top(), std::max(room.top(), lowestTop));
  // When the width exceeds the room, the max keeps the bound at room.left, and the next line then
  // cuts the width.
  const int placedLeft = std::clamp(left, room.left(), std::max(room.left(), room.right() + 1 - width));
  const int placedWidth = std::min(width, room.right() + 1 - placedLeft);
  const int placedHeight = std::min(clientHeight, room.bottom() + 1 - placedTop);
  return {placedLeft, placedTop, std::max(0, placedWidth), std::max(0, placedHeight)};
}

}  // namespace zeph::shell
