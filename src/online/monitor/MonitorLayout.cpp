#include "online/monitor/MonitorLayout.h"

#include "online/monitor/OnlineLetters.h"

#include <algorithm>

namespace zeph::online {

int boxWidthDivisor(int screenWidth) {
  switch (screenWidth) {
    case 800: return 6;
    case 1024: return 8;
    case 1152: return 12;
    case 1280: return 18;
    default: return std::max(1, screenWidth / 100);
  }
}

MonitorLayout layOutMonitor(const MonitorLayoutInput& in) {
  MonitorLayout out;
  const int w = std::max(0, in.client.width());
  const int h = std::max(0, in.client.height());
  const bool at800 = in.screenWidth == 800;
  out.valueFontSize = at800 ? std::array<int, 7>{0, 16, 16, 12, 10, 16, 16} : std::array<int, 7>{0, 24, 24, 12, 10, 24, 24};
  out.headerFontSize = at800 ? 10 : 8;
  out.boxWidthDivisor = boxWidthDivisor(in.screenWidth);

  const int boxWidth = std::max(0, w / out.boxWidthDivisor - in.image1Width);
  const int rowHeight = h / 6;
  for (int b = 1; b <= 6; ++b) out.listBoxes[b] = QRect(w - boxWidth, 0, boxWidth, b == 4 ? 3 * rowHeight : rowHeight);

  const ChannelLists* lists = in.listsValid ? in.lists : nullptr;
  const int digitalCount = lists ? std::min<int>(lists->DigitalChannelCount, kListCapacity) : 0;
  out.paintBox = QRect(1, in.panelsHeight, std::max(0, w - 1), std::max(0, h - in.panelsHeight - 1));
  if (lists) {
    const int bands = std::min<int>(lists->GraphicChannelCount, kListCapacity);
    out.bandHeight = bands > 0 ? out.paintBox.height() / bands : out.paintBox.height();
  }
  if (!lists || digitalCount == 0) {
    out.bandWidth = out.paintBox.width();
    return out;
  }
  const int paintWidth = std::max(0, w - boxWidth - in.image1Width - 1);
  out.paintBox.setWidth(paintWidth);
  out.bandWidth = paintWidth;
  out.listBoxes[4].setLeft(paintWidth);
  out.listBoxes[4].setWidth(std::max(0, w - paintWidth));
  bool afterComplex = false;
  for (int i = 0; i < digitalCount; ++i) {
    const auto digital = digitalLetter(lists->DigitalChannels[static_cast<std::size_t>(i)]);
    const int top = rowHeight * (i + (afterComplex ? 2 : 0));
    if (!digital || digital->listBox == 0) continue;
    const int b = digital->listBox;
    const bool belowStress = digital->box == DigitalBox::Complex || digital->box == DigitalBox::HeartRate;
    out.listBoxes[b].moveTop(top + (belowStress ? in.stressOffset : 0));
    out.boxShown[b] = true;
    switch (digital->box) {
      case DigitalBox::Complex:
        afterComplex = true;
        out.complexAmpScale = out.listBoxes[4].height() > 0 ? 255000 / out.listBoxes[4].height() : 255000;
        break;
      case DigitalBox::HeartRate:
        out.image1 = QRect(paintWidth, out.listBoxes[2].top() + 10, in.image1Width, in.image1Width);
        out.image1Shown = true;
        break;
      case DigitalBox::SpO2:
        out.shape1Shown = true;
        out.shape1 = QPoint(paintWidth, out.listBoxes[1].top() + 10);
        break;
      case DigitalBox::BreathRate:
        out.image2 = QRect(paintWidth, out.listBoxes[6].top() + 10, in.image1Width, in.image1Width);
        break;
      default: break;
    }
  }
  return out;
}

}  // namespace zeph::online
