// The value boxes: what each letter shows, when a box is redrawn and which alarm flag it raises.
#include "online/monitor/DigitalBoxes.h"
#include "online/monitor/OnlineLetters.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

using namespace zeph::online;
using zeph::platform::Canvas;

namespace {

struct Boxes {
  explicit Boxes(const std::string& digital) {
    for (char letter : digital) lists.DigitalChannels[lists.DigitalChannelCount++] = letter;
    for (int b = 1; b <= 6; ++b) {
      canvases[b] = std::make_unique<Canvas>(QSize(120, 80));
      boxes[b].canvas = canvases[b].get();
    }
  }
  bool refresh() { return digital.Refresh(lists, {&frame, heartRate, limits}); }
  // The box was painted since it was last cleared to white.
  bool painted(int box) const { return canvases[box]->Pixel(1, 79) != QColor(Qt::white); }
  void whiten() {
    for (int b = 1; b <= 6; ++b) canvases[b]->Clear(Qt::white);
  }
  QColor background(int box) const { return canvases[box]->Pixel(118, 78); }

  ChannelLists lists;
  DigitalState state;
  std::array<std::uint8_t, kAlarmCount> pending{};
  std::array<std::unique_ptr<Canvas>, 7> canvases;
  std::array<ValueBox, 7> boxes{};
  DigitalBoxes digital{state, pending, boxes};
  FrameBytes frame{0, 0, 0, 97, 0, 0, 120, 80, 93, 0, 0xAA, 0x55, 0xFF};
  std::uint16_t heartRate = 0;
  AlarmLimits limits;
};

}  // namespace

TEST(DigitalBoxes, SpO2RedrawnOnChangeAndNavyBelowItsLimit) {
  Boxes b("O");
  b.whiten();
  EXPECT_TRUE(b.refresh());
  EXPECT_TRUE(b.painted(1));
  EXPECT_EQ(b.background(1), QColor(Qt::black));
  b.whiten();
  EXPECT_FALSE(b.refresh()) << "the same value is not drawn again";
  EXPECT_FALSE(b.painted(1));
  b.frame[3] = 70;
  b.refresh();
  EXPECT_EQ(b.background(1), Navy);
  EXPECT_EQ(b.pending[kSpO2Alarm], 1);
  b.frame[3] = 95;
  b.refresh();
  EXPECT_EQ(b.pending[kSpO2Alarm], 0);
}

TEST(DigitalBoxes, HeartRateOutOfLimitsIsYellowAndNoRateRaisesTheAlarm) {
  Boxes b("N");
  b.refresh();
  EXPECT_EQ(b.pending[kHeartRateAlarm], 1) << "no heart rate yet lies below the minimum";
  EXPECT_EQ(b.background(2), Yellow);
  const std::pair<int, int> cases[] = {{39, 1}, {40, 0}, {110, 0}, {111, 1}, {75, 0}};
  for (auto [rate, flag] : cases) {
    b.heartRate = static_cast<std::uint16_t>(rate);
    b.refresh();
    EXPECT_EQ(b.pending[kHeartRateAlarm], flag) << rate;
    EXPECT_EQ(b.background(2), flag ? Yellow : QColor(Qt::black)) << rate;
  }
}

TEST(DigitalBoxes, BreathRateOutOfLimitsIsGrey) {
  Boxes b("R");
  b.state.RespRate = 12;
  b.refresh();
  EXPECT_EQ(b.pending[kBreathRateAlarm], 0);
  EXPECT_EQ(b.state.RespShown, 12);
  b.state.RespRate = 50;
  b.refresh();
  EXPECT_EQ(b.pending[kBreathRateAlarm], 1);
  EXPECT_EQ(b.background(6), Gray);
}

TEST(DigitalBoxes, PressuresRedrawnWhenEitherChangesAndColouredByTheDiastolic) {
  Boxes b("K");
  b.state.ShownSys = 120;
  b.state.ShownDia = 80;
  b.whiten();
  b.refresh();
  EXPECT_FALSE(b.painted(3)) << "unchanged pressures";
  b.frame[7] = 85;  // the diastolic alone
  b.refresh();
  EXPECT_TRUE(b.painted(3));
  EXPECT_EQ(b.state.ShownDia, 85);
  // Systolic out of range, diastolic in range: flag 4 raised, the box stays black.
  b.frame[6] = 200;
  b.refresh();
  EXPECT_EQ(b.pending[kSystolicAlarm], 1);
  EXPECT_EQ(b.pending[kDiastolicAlarm], 0);
  EXPECT_EQ(b.background(3), QColor(Qt::black));
  b.frame[7] = 110;
  b.refresh();
  EXPECT_EQ(b.pending[kDiastolicAlarm], 1);
  EXPECT_EQ(b.background(3), Silver);
}

TEST(DigitalBoxes, LettersOutsideTheTableAreIgnored) {
  Boxes b("JYZ");
  b.whiten();
  EXPECT_FALSE(b.refresh());
  for (int box = 1; box <= 6; ++box) EXPECT_FALSE(b.painted(box)) << box;
  EXPECT_EQ(b.pending, (std::array<std::uint8_t, kAlarmCount>{}));
}

// A box as wide as digitalBoxMinimumWidth shows its value whole, and a box lower than its header,
// its value at full size and (for the pressure) its mean-pressure line writes the value smaller
// between them, never over them.
TEST(DigitalBoxes, TheValueStaysWholeAndClearOfTheOtherLinesInASmallBox) {
  const struct {
    char letter;
    int box;
    int valuePoints;
    QColor ink;
  } cases[] = {{'N', 2, 24, Red}, {'K', 3, 12, Yellow}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    const int width = digitalBoxMinimumWidth(c.letter, c.valuePoints, 8);
    const auto draw = [&](int height) {
      Boxes b(std::string(1, c.letter));
      b.canvases[c.box] = std::make_unique<Canvas>(QSize(width, height));
      b.boxes[c.box] = {b.canvases[c.box].get(), c.valuePoints, 8};
      b.heartRate = 150;
      b.refresh();
      return b.canvases[c.box]->image().copy();
    };
    // The ink in each row of `from` .. `to`.
    const auto inkRows = [&](const QImage& image, int from, int to) {
      std::vector<int> rows;
      for (int y = from; y < to; ++y) {
        int ink = 0;
        for (int x = 0; x < image.width(); ++x) ink += image.pixelColor(x, y) == c.ink;
        rows.push_back(ink);
      }
      return rows;
    };
    QFont header("Arial");
    header.setPointSize(8);
    const int headerHeight = 2 * QFontMetrics(header).height();
    QFont mean("Arial");
    mean.setPointSize(6);
    const int meanLines = c.letter == 'K' ? 2 * QFontMetrics(mean).height() : 0;
    const QImage tall = draw(200);
    for (int height : {headerHeight + meanLines + 20, headerHeight + meanLines + 30, 80}) {
      SCOPED_TRACE(height);
      const QImage low = draw(height);
      EXPECT_EQ(inkRows(low, 0, headerHeight), inkRows(tall, 0, headerHeight)) << "the header as it is";
      EXPECT_EQ(inkRows(low, height - meanLines, height), inkRows(tall, 200 - meanLines, 200)) << "the mean pressure as it is";
      const std::vector<int> value = inkRows(low, headerHeight, height - meanLines);
      EXPECT_GT(std::accumulate(value.begin(), value.end(), 0), 20) << "the value between them";
      EXPECT_EQ(value.back(), 0) << "the value ends above what follows it";
    }
    // The value at full size, whole: its columns leave the box's edges free (the mean pressure starts
    // at the left edge).
    for (int y = 0; y < tall.height() - meanLines; ++y) {
      EXPECT_NE(tall.pixelColor(0, y), c.ink) << y;
      EXPECT_NE(tall.pixelColor(tall.width() - 1, y), c.ink) << y;
    }
  }
}
