// The monitor's bands on a canvas: which frame byte each letter draws, where, the erase column
// ahead of the sweep, the wrap, the decimated bands, the repaint from the histories and the layout.
#include "online/monitor/MonitorEngine.h"
#include "online/monitor/DigitalBoxes.h"
#include "online/monitor/MonitorLayout.h"
#include "online/monitor/OnlineLetters.h"
#include "viewer/core/EcgGrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zeph::online;
using zeph::platform::Canvas;

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 300;

struct Monitor {
  explicit Monitor(const std::string& graphic, const std::string& digital = "") {
    for (char letter : graphic) state->GraphicChannels[state->GraphicChannelCount++] = letter;
    for (char letter : digital) state->DigitalChannels[state->DigitalChannelCount++] = letter;
    state->ChannelListsValid = 1;
    surfaces.bands = &bands;
    surfaces.bandsHeight = kHeight;
    for (int b = 1; b <= 6; ++b) {
      boxCanvases[b] = std::make_unique<Canvas>(QSize(100, 60));
      surfaces.boxes[b].canvas = boxCanvases[b].get();
    }
    hooks.limits = [this] { return limits; };
    hooks.filterOn = [this] { return filterOn; };
    hooks.showSpO2Marker = [this] { ++markers; };
    engine.SetUp(graphic.empty() ? 0 : (kHeight - 1) / static_cast<int>(graphic.size()), kWidth);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(frame);
  }
  bool columnBlack(int x, int fromY, int toY) const {
    for (int y = fromY; y <= toY; ++y)
      if (bands.Pixel(x, y) != QColor(Qt::black)) return false;
    return true;
  }

  std::unique_ptr<MonitorState> state = std::make_unique<MonitorState>();
  Canvas bands{QSize(kWidth, kHeight)};
  std::array<std::unique_ptr<Canvas>, 7> boxCanvases;
  MonitorSurfaces surfaces;
  MonitorEngine::Hooks hooks;
  MonitorEngine engine{*state, surfaces, hooks};
  FrameBytes frame{10, 20, 30, 97, 50, 60, 120, 80, 93, 0, 0xAA, 0x55, 0xFF};
  AlarmLimits limits;
  bool filterOn = false;
  int markers = 0;
};

}  // namespace

TEST(MonitorBands, EachLetterDrawsItsFrameByte) {
  struct Case {
    char letter;
    int frameByte;
    int every;
  };
  const Case cases[] = {{'E', 0, 1}, {'C', 2, 1}, {'D', 1, 1}, {'B', 1, 6}, {'A', 2, 6}, {'S', 3, 130}, {'W', 4, 1}, {'P', 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    Monitor m(std::string(1, c.letter));
    m.frame[static_cast<std::size_t>(c.frameByte)] = 77;
    m.frames(c.every * 3);
    const BandHistory& history = m.state->BandHistories[static_cast<std::size_t>(bandLetterIndex(c.letter))];
    EXPECT_EQ(history.position, 3) << "one drawn sample per " << c.every << " frames";
    EXPECT_EQ(history.samples[0], 77);
    EXPECT_FLOAT_EQ(m.state->SweepX[0], 1 + 3.0f);
  }
}

TEST(MonitorBands, SampleLevelsAndTheFilteredEcg) {
  Monitor m("EC");
  const int bh = m.state->BandHeight;
  ASSERT_EQ(bh, 149);
  EXPECT_EQ(m.state->BandAmpScale, 270000 / bh);
  // y = paint-box height - band height x band - v x 1000 / scale - 5; 0..255 spans about 94 % of a band.
  EXPECT_EQ(m.engine.bandY(0, 0), kHeight - 5);
  EXPECT_EQ(m.engine.bandY(1, 0), kHeight - bh - 5);
  EXPECT_NEAR(m.engine.bandY(0, 0) - m.engine.bandY(0, 255), bh * 0.944, 1.5);
  // With the filter the ECG1 band shows the filtered sample, its history still the raw byte.
  m.state->InitOnlineFilter();
  m.filterOn = true;
  m.frame[0] = 114;
  m.frames(2);
  ASSERT_NE(m.state->FilteredEcg, 114);
  EXPECT_EQ(m.state->SweepPrevY[0], m.engine.bandY(0, m.state->FilteredEcg));
  EXPECT_EQ(m.state->BandHistories[0].samples[1], 114);
}

TEST(MonitorBands, AnEraseColumnRunsAheadOfTheSweepAndTheBandWraps) {
  Monitor m("E");
  m.frame[0] = 200;
  m.frames(40);
  const int x = static_cast<int>(m.state->SweepPrevX[0]);
  // The drawn trace, and a black column just ahead of it over the band's height.
  EXPECT_NE(m.bands.Pixel(x - 1, m.engine.bandY(0, 200)), QColor(Qt::black));
  EXPECT_TRUE(m.columnBlack(x + 1, 1, m.state->BandsTotalHeight - 2));
  // The sweep wraps once it passes the width less 3 and starts at the paint box's left again.
  m.frames(kWidth - 3 - 41);
  EXPECT_GT(m.state->SweepX[0], 150);
  m.frames(1);
  EXPECT_FLOAT_EQ(m.state->SweepX[0], 1);
}

TEST(MonitorBands, TheLastBandPacesTheDigitalRefresh) {
  // An air-flow band last: the value boxes follow every 6th frame.
  Monitor m("EA", "O");
  m.frames(5);
  EXPECT_EQ(m.markers, 0);
  m.frames(1);
  EXPECT_EQ(m.markers, 1);
  EXPECT_EQ(m.state->SpO2Shown, 97);
}

TEST(MonitorBands, RepaintReplaysTheHistoriesAndStopsOtherChannelsAtTheirFirstZero) {
  Monitor m("EW");
  m.state->OnLineDisplayActive = 1;
  auto& ecg = m.state->BandHistories[0].samples;
  auto& pulse = m.state->BandHistories[static_cast<std::size_t>(bandLetterIndex('W'))].samples;
  std::fill(ecg.begin(), ecg.end(), 0);
  std::fill(pulse.begin(), pulse.end(), 128);
  std::fill(pulse.begin() + 50, pulse.end(), 0);
  m.bands.Clear(Qt::black);
  m.engine.Repaint();
  // ECG1 is drawn whole, even at 0; the pulse wave stops at its first 0.
  EXPECT_EQ(m.bands.Pixel(150, m.engine.bandY(0, 0)), Aqua);
  EXPECT_EQ(m.bands.Pixel(40, m.engine.bandY(1, 128)), Yellow);
  EXPECT_EQ(m.bands.Pixel(120, m.engine.bandY(1, 128)), QColor(Qt::black));
  EXPECT_EQ(m.bands.Pixel(0, 0), Silver) << "band frames";
}

TEST(MonitorLayout, BoxWidthDivisorByScreenWidth) {
  const std::pair<int, int> cases[] = {{800, 6}, {1024, 8}, {1152, 12}, {1280, 18}, {1366, 13}, {1600, 16}, {50, 1}};
  for (auto [width, divisor] : cases) EXPECT_EQ(boxWidthDivisor(width), divisor) << width;
}

TEST(MonitorLayout, ValueBoxesBesideTheBandsAndNoDivisionByZero) {
  ChannelLists lists;
  lists.GraphicChannels = {'E', 'C'};
  lists.GraphicChannelCount = 2;
  lists.DigitalChannels = {'N', 'L', 'K'};
  lists.DigitalChannelCount = 3;
  MonitorLayoutInput in{1024, QSize(1000, 600), 32, true, &lists, 0};
  MonitorLayout out = layOutMonitor(in);
  EXPECT_EQ(out.listBoxes[2], QRect(1000 - 93, 0, 93, 100));  // 1000 / 8 - 32
  EXPECT_EQ(out.listBoxes[4].top(), 100);
  EXPECT_EQ(out.listBoxes[4].height(), 300);
  EXPECT_EQ(out.listBoxes[3].top(), 400) << "the pressure box comes after the complex's three rows";
  EXPECT_EQ(out.paintBox.width(), 1000 - 93 - 32 - 1);
  EXPECT_EQ(out.bandHeight, 599 / 2);
  EXPECT_EQ(out.complexAmpScale, 255000 / 300);
  EXPECT_TRUE(out.image1Shown);
  // A paint box lower than its bands, a tiny window, no lists at all.
  for (QSize client : {QSize(1000, 3), QSize(0, 0), QSize(5, 1)}) {
    in.client = client;
    out = layOutMonitor(in);
    EXPECT_GE(out.bandHeight, 0);
    EXPECT_GE(out.paintBox.width(), 0);
  }
  in.listsValid = false;
  EXPECT_EQ(layOutMonitor(in).bandHeight, 0);
}

namespace {

ChannelLists listsOf(const char* graphic, const char* digital) {
  ChannelLists lists;
  for (; *graphic; ++graphic) lists.GraphicChannels[lists.GraphicChannelCount++] = *graphic;
  for (; *digital; ++digital) lists.DigitalChannels[lists.DigitalChannelCount++] = *digital;
  return lists;
}

// The shown boxes of a layout by box number.
std::vector<int> shownBoxes(const MonitorLayout& out) {
  std::vector<int> shown;
  for (int b = 1; b <= 6; ++b)
    if (out.boxShown[static_cast<std::size_t>(b)]) shown.push_back(b);
  return shown;
}

}  // namespace

// Below stress panels of any height, and without them, every box of the list stands whole inside the
// window, clear of the panels, the bands and the other boxes, in list order from the top: the
// pressure box first or last, with every value box, on a 1920 x 1080 screen at 1x and at 1.5x.
TEST(MonitorLayout, EveryBoxHasAPlaceOfItsOwnBelowThePanels) {
  const char* const digitalLists[] = {"KJLN", "JLNK", "ONRKLJ", "YLRNOK", "ONRKL", "K", "LK"};
  const struct {
    int screenWidth;
    QSize client;
  } screens[] = {{1920, QSize(1920, 957)}, {1280, QSize(1280, 597)}};
  for (const auto& screen : screens) {
    for (const char* digital : digitalLists) {
      for (int panels : {0, 200, screen.client.height() * 38 / 100, screen.client.height() / 2}) {
        SCOPED_TRACE(testing::Message() << screen.screenWidth << " " << digital << " below " << panels);
        const ChannelLists lists = listsOf("EC", digital);
        const MonitorLayout out = layOutMonitor({screen.screenWidth, screen.client, 32, true, &lists, panels});
        const QRect window(QPoint(0, 0), screen.client);
        const std::vector<int> shown = shownBoxes(out);
        int lastTop = -1;
        std::size_t boxed = 0;
        for (const char* letter = digital; *letter; ++letter) {
          const int b = digitalLetter(*letter)->listBox;
          if (b == 0) continue;
          ++boxed;
          const QRect box = out.listBoxes[static_cast<std::size_t>(b)];
          EXPECT_TRUE(window.contains(box)) << *letter;
          EXPECT_GE(box.top(), panels) << *letter;
          EXPECT_GT(box.top(), lastTop) << *letter << " in list order";
          lastTop = box.top();
          // The bands' last column lies under the complex box: the sweep wraps before it.
          EXPECT_FALSE(box.intersects(out.paintBox.adjusted(0, 0, -1, 0))) << *letter;
          for (int other : shown) {
            if (other != b) {
              EXPECT_FALSE(box.intersects(out.listBoxes[static_cast<std::size_t>(other)])) << *letter << " over box " << other;
            }
          }
        }
        EXPECT_EQ(shown.size(), boxed);
      }
    }
  }
}

// The box column is as wide as the screen gives it, or as its texts need: at 1.5x (a 1280-unit
// desktop) the value boxes hold their headers and three digits, the complex box its legend.
TEST(MonitorLayout, TheBoxesAreWideEnoughForTheirTexts) {
  const ChannelLists lists = listsOf("EC", "ONRKL");
  for (const auto& [screenWidth, client] : {std::pair{1920, QSize(1920, 957)}, std::pair{1280, QSize(1280, 597)},
                                            std::pair{800, QSize(800, 500)}}) {
    SCOPED_TRACE(screenWidth);
    const MonitorLayout out = layOutMonitor({screenWidth, client, 32, true, &lists, 0});
    for (const auto& [letter, box] : {std::pair{'O', 1}, std::pair{'N', 2}, std::pair{'K', 3}, std::pair{'R', 6}}) {
      EXPECT_GE(out.listBoxes[static_cast<std::size_t>(box)].width(),
                digitalBoxMinimumWidth(letter, out.valueFontSize[static_cast<std::size_t>(box)], out.headerFontSize))
          << letter;
    }
    EXPECT_GE(out.listBoxes[4].width(), zeph::viewer::OnLineLegendWidth());
    EXPECT_GE(out.paintBox.width(), client.width() * 2 / 3 - 1) << "the bands keep two thirds";
  }
  // Where the screen's share is wide enough it stays: 1920 / 19 - 32.
  const ChannelLists heartRate = listsOf("E", "N");
  EXPECT_EQ(layOutMonitor({1920, QSize(1920, 957), 32, true, &heartRate, 0}).listBoxes[2].width(), 69);
}

// The stress panels keep their shares of the width and 38 % of the height while their contents fit;
// settings or a clock that need more take it from the charts, a taller panel makes the row higher.
TEST(MonitorLayout, TheStressPanelsTakeTheirSharesOrWhatTheirContentsNeed) {
  StressPanelsInput in;
  in.client = QSize(1200, 800);
  in.minimum.fill(QSize(100, 100));
  StressPanelsLayout out = layOutStressPanels(in);
  EXPECT_EQ(out.height, 304);
  const int designed[] = {384, 384, 324, 108};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out.panels[static_cast<std::size_t>(i)].width(), designed[i]) << i;
  EXPECT_EQ(out.panels[kValuesPanel], QRect(out.panels[kClockPanel].left(), 152, 108, 152));

  for (bool step : {false, true}) {
    SCOPED_TRACE(step);
    in.stepTest = step;
    in.client = QSize(1280, 597);
    in.minimum = {QSize(124, 84), QSize(124, 84), QSize(430, 150), QSize(150, 120), QSize(170, 190)};
    out = layOutStressPanels(in);
    EXPECT_EQ(out.height, 310);
    int left = 0;
    for (int i = 0; i < kStressPanelCount; ++i) {
      const QRect panel = out.panels[static_cast<std::size_t>(i)];
      EXPECT_GE(panel.width(), in.minimum[static_cast<std::size_t>(i)].width()) << i;
      EXPECT_GE(panel.height(), in.minimum[static_cast<std::size_t>(i)].height()) << i;
      EXPECT_EQ(panel.top(), i == kValuesPanel ? out.panels[kClockPanel].bottom() + 1 : 0) << i;
      if (i < kValuesPanel) {
        EXPECT_EQ(panel.left(), left) << i;
        left += panel.width();
      }
    }
    EXPECT_LE(left, in.client.width());
    EXPECT_EQ(out.panels[kValuesPanel].bottom() + 1, out.height);
  }
}

TEST(MonitorBands, ALowPaintBoxDrawsWithoutDividingByZero) {
  Monitor m("ECBAWP");
  m.engine.SetUp(0, kWidth);
  EXPECT_EQ(m.state->BandAmpScale, 270000);
  m.frames(20);
  SUCCEED();
}
