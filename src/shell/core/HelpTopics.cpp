#include "shell/core/HelpTopics.h"

#include <array>

namespace zeph::shell {

QString helpTopicName(int topic) {
  static constexpr std::array<const char*, 15> kNames = {
      "",          "recorder_manual", "recorder_auto", "recorder_settings", "recorder_accomulators",
      "",          "",                "tr6_extract",   "",                  "tr6_graphic",
      "tr6_marker", "tr6_zoom",       "tr6_color",     "tr6_arrange",       "tr6_start"};
  if (topic < 0 || topic >= static_cast<int>(kNames.size())) return {};
  return QString::fromLatin1(kNames[static_cast<std::size_t>(topic)]);
}

QString helpPagePath(int languageIndex) {
  return languageIndex == 0 ? QStringLiteral(":/help/zeph_bg.html") : QStringLiteral(":/help/tr6_main.html");
}

QRect helpWindowPlacement(int clientWidth, int clientHeight, int screenWidth) {
  const bool smallScreen = screenWidth == 800;
  const int width = clientWidth * 2 / 3;
  const int left = (clientWidth - width) / 2 + (smallScreen ? 100 : 0);
  const int top = smallScreen ? 200 : 150;
  return {left, top, width, clientHeight};
}

}  // namespace zeph::shell
