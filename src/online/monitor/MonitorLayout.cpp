/*
 * Computes the on-line monitor's geometry from the window's client area, the screen width and the
 * channel lists, as pure functions with no state. layOutMonitor collects the digital entries that
 * own a box, lets boxColumnWidth size the right-hand column, stacks the boxes in list order below
 * the stress panels, and leaves the rest to the paint box. layOutStressPanels splits the top row
 * by width shares, then grows panels to their contents' minimums.
 */
#include "online/monitor/MonitorLayout.h"

#include "online/monitor/DigitalBoxes.h"
#include "online/monitor/OnlineLetters.h"
#include "viewer/core/EcgGrid.h"

#include <algorithm>
#include <vector>

namespace zeph::online {

namespace {

// The entries of the digital list that have a box, in list order.
std::vector<DigitalLetter> boxedLetters(const ChannelLists* lists) {
  std::vector<DigitalLetter> boxed;
  if (!lists) return boxed;
  // The count is capped at kListCapacity, so a count above the list's size reads nothing past it.
  // Entries that name no digital letter, or that have listBox 0, take no box.
  for (int i = 0; i < std::min<int>(lists->DigitalChannelCount, kListCapacity); ++i) {
    const auto digital = digitalLetter(lists->DigitalChannels[static_cast<std::size_t>(i)]);
    if (digital && digital->listBox != 0) boxed.push_back(*digital);
  }
  return boxed;
}

int rowsOf(const DigitalLetter& digital) { return digital.box == DigitalBox::Complex ? 3 : 1; }

// The value boxes' width: the screen's share, or what the boxes' texts and the complex box's legend
// need, within a third of the window (the complex box is the picture strip wider than the others).
int boxColumnWidth(const MonitorLayoutInput& in, const MonitorLayout& out, const std::vector<DigitalLetter>& boxed) {
  const int w = std::max(0, in.client.width());
  // The screen's share of the width: a 1024-wide window at divisor 8 with a 32-pixel picture gives
  // 1024 / 8 - 32 = 96.
  const int designed = std::max(0, w / out.boxWidthDivisor - in.image1Width);
  int needed = 0;
  for (const DigitalLetter& digital : boxed) {
    const int width = digital.box == DigitalBox::Complex
                          ? zeph::viewer::OnLineLegendWidth() - in.image1Width - 1
                          : digitalBoxMinimumWidth(digital.letter, out.valueFontSize[static_cast<std::size_t>(digital.listBox)],
                                                   out.headerFontSize);
    needed = std::max(needed, width);
  }
  const int widest = std::max(0, w / 3 - in.image1Width - 1);
  // The texts' need is capped at a third of the window, but it never lowers the designed width. At
  // w = 900 and a need of 400, widest is 300 - 33 = 267, so the column is max(designed, 267).
  return std::max(designed, std::min(needed, widest));
}

}  // namespace

int boxWidthDivisor(int screenWidth) {
  switch (screenWidth) {
    case 800: return 6;
    case 1024: return 8;
    case 1152: return 12;
    case 1280: return 18;
    // Any other width gives a divisor of a hundredth of it, 16 at 1600. Below 100 pixels the max
    // keeps it at 1, never 0.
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

  const ChannelLists* lists = in.listsValid ? in.lists : nullptr;
  const std::vector<DigitalLetter> boxed = boxedLetters(lists);
  const int boxWidth = boxColumnWidth(in, out, boxed);
  const int top = std::clamp(in.panelsHeight, 0, h);
  int rows = 0;
  for (const DigitalLetter& digital : boxed) rows += rowsOf(digital);
  // A row is a sixth of the height unless the boxes' rows do not fit below the panels: h = 600,
  // top = 228 and 8 rows give min(100, 46) = 46.
  const int rowHeight = rows > 0 ? std::min(h / 6, (h - top) / rows) : h / 6;
  // Every box first takes the column's top, with ListBox4 three rows high. The boxed ones are
  // moved down below; the rest keep this place with boxShown false.
  for (int b = 1; b <= 6; ++b) out.listBoxes[b] = QRect(w - boxWidth, top, boxWidth, b == 4 ? 3 * rowHeight : rowHeight);

  out.paintBox = QRect(1, top, std::max(0, w - 1), std::max(0, h - top - 1));
  if (lists) {
    const int bands = std::min<int>(lists->GraphicChannelCount, kListCapacity);
    // Integer division leaves the remainder rows below the last band. With no graphic channel, one
    // band takes the whole height.
    out.bandHeight = bands > 0 ? out.paintBox.height() / bands : out.paintBox.height();
  }
  if (boxed.empty()) {
    out.bandWidth = out.paintBox.width();
    return out;
  }
  const int paintWidth = std::max(0, w - boxWidth - in.image1Width - 1);
  out.paintBox.setWidth(paintWidth);
  out.bandWidth = paintWidth;
  out.listBoxes[4].setLeft(paintWidth);
  out.listBoxes[4].setWidth(std::max(0, w - paintWidth));
  int row = 0;
  for (const DigitalLetter& digital : boxed) {
    const int b = digital.listBox;
    // Each box starts where the rows of the boxes before it in the list end, not by its box
    // number.
    out.listBoxes[b].moveTop(top + row * rowHeight);
    row += rowsOf(digital);
    out.boxShown[b] = true;
    switch (digital.box) {
      case DigitalBox::Complex:
        // The 0..255 sample range times 1000 spans the box's height: a 300-pixel box gives 850.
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

StressPanelsLayout layOutStressPanels(const StressPanelsInput& in) {
  std::array<double, 4> shares = in.narrowScreen ? std::array<double, 4>{0.30, 0.25, 0.35, 0.10}
                                                 : std::array<double, 4>{0.32, 0.32, 0.27, 0.09};
  if (in.stepTest) {
    // A step test cuts the settings to 12 % and gives the rest to the clock: 0.09 + 0.27 - 0.12 =
    // 0.24 of the width on a wide screen.
    shares[kClockPanel] += shares[kSettingsPanel] - 0.12;
    shares[kSettingsPanel] = 0.12;
  }
  const auto& minimum = in.minimum;
  const int w = std::max(0, in.client.width());
  std::array<int, 4> widths{};
  for (int i = 0; i < 4; ++i) widths[static_cast<std::size_t>(i)] = static_cast<int>(w * shares[static_cast<std::size_t>(i)]);
  widths[kSettingsPanel] = std::max(widths[kSettingsPanel], minimum[kSettingsPanel].width());
  // The values panel sits under the clock in the same column, so the column must fit both
  // minimums.
  widths[kClockPanel] = std::max({widths[kClockPanel], minimum[kClockPanel].width(), minimum[kValuesPanel].width()});
  // Room the settings and the clock took beyond their shares comes from the charts.
  if (widths[0] + widths[1] + widths[2] + widths[3] > w) {
    const int charts = std::max(0, w - widths[kSettingsPanel] - widths[kClockPanel]);
    widths[kLoadChartPanel] = std::max(minimum[kLoadChartPanel].width(),
                                       static_cast<int>(charts * shares[0] / (shares[0] + shares[1])));
    widths[kStChartPanel] = std::max(minimum[kStChartPanel].width(), charts - widths[kLoadChartPanel]);
  }
  StressPanelsLayout out;
  out.height = std::max({200, std::max(0, in.client.height()) * 38 / 100, minimum[kLoadChartPanel].height(),
                         minimum[kStChartPanel].height(), minimum[kSettingsPanel].height(),
                         minimum[kClockPanel].height() + minimum[kValuesPanel].height()});
  // out.height is at least the clock's and values' minimums together, so the lower bound never
  // exceeds the upper one, as std::clamp requires.
  const int clockHeight = std::clamp(out.height / 2, minimum[kClockPanel].height(), out.height - minimum[kValuesPanel].height());
  int left = 0;
  for (int i = 0; i < 4; ++i) {
    const int width = widths[static_cast<std::size_t>(i)];
    out.panels[static_cast<std::size_t>(i)] = QRect(left, 0, width, i == kClockPanel ? clockHeight : out.height);
    left += width;
  }
  const QRect clock = out.panels[kClockPanel];
  out.panels[kValuesPanel] = QRect(clock.left(), clockHeight, clock.width(), out.height - clockHeight);
  return out;
}

}  // namespace zeph::online
