// The monitor's bands on a canvas: which frame byte each letter draws, where, the erase column
// ahead of the sweep, the wrap, the decimated bands, the repaint from the histories and the layout.
#include "online/monitor/MonitorEngine.h"
#include "online/monitor/MonitorLayout.h"

#include <gtest/gtest.h>

#include <memory>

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

TEST(MonitorBands, ALowPaintBoxDrawsWithoutDividingByZero) {
  Monitor m("ECBAWP");
  m.engine.SetUp(0, kWidth);
  EXPECT_EQ(m.state->BandAmpScale, 270000);
  m.frames(20);
  SUCCEED();
}
