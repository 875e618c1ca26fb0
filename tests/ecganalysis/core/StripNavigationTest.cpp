/*
 * Tests the strip view's helpers against hand-worked numbers: the decimation step and the scroll
 * range it sets, the playback speed text, the key-to-command table, the hour ruler's ticks and
 * painting, and the caliper readouts and drag. CaliperDrag starts nothing until TurnOn, and only a
 * right-button press with no beats picked lets Move and Release draw a caliper.
 */
#include "ecganalysis/core/AnalysisKeys.h"
#include "ecganalysis/core/Calipers.h"
#include "ecganalysis/core/StripNavigation.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;

TEST(StripNavigation, DecimationStaysWithinOneToFive) {
  std::uint8_t d = 1;
  // Three presses from 1 reach 4, so each press raises the decimation by one.
  for (int press = 0; press < 3; ++press) d = MoreSamplesPerPixel(d).decimation;
  EXPECT_EQ(d, 4);
  // The scroll maximum is the record less one screen: 100,000 - 4 * 1000 = 96,000 samples.
  EXPECT_EQ(StripScrollMaximum(100'000, d, 1000), 96'000);
  const DecimationStep fifth = MoreSamplesPerPixel(d);
  EXPECT_EQ(fifth.decimation, 5);
  // Stepping into 5 keeps the button enabled; only a press already at 5 disables it, and the same
  // holds at 1.
  EXPECT_TRUE(fifth.slowerEnabled);
  const DecimationStep past = MoreSamplesPerPixel(5);
  EXPECT_EQ(past.decimation, 5);
  EXPECT_FALSE(past.slowerEnabled);
  const DecimationStep below = FewerSamplesPerPixel(1);
  EXPECT_EQ(below.decimation, 1);
  EXPECT_FALSE(below.fasterEnabled);
  // 3000 samples are less than 5 * 1000, so the maximum clamps to 0 instead of going negative.
  EXPECT_EQ(StripScrollMaximum(3000, 5, 1000), 0) << "a record shorter than one screen";
}

TEST(StripNavigation, PlaybackSpeedReadsTheIntervalInSeconds) {
  const std::pair<int, const char*> table[] = {{300, "Speed: 0.30 [s]"}, {1500, "Speed: 1.50 [s]"},
                                               {100, "Speed: 0.10 [s]"}, {5000, "Speed: 5.00 [s]"}};
  // The interval in milliseconds is shown divided by 1000 with two decimals: 300 gives 0.30.
  for (auto [ms, text] : table) EXPECT_EQ(PlaybackSpeedText(ms), text);
}

TEST(StripNavigation, KeysMapByTheirVirtualKeyCodes) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    AnalysisCommand command;
  };
  const Case table[] = {
      {Qt::Key_Return, Qt::NoModifier, AnalysisCommand::Recount},
      {Qt::Key_Enter, Qt::KeypadModifier, AnalysisCommand::Recount},
      {Qt::Key_Escape, Qt::NoModifier, AnalysisCommand::Restore},
      {Qt::Key_Left, Qt::NoModifier, AnalysisCommand::PreviousEvent},
      {Qt::Key_4, Qt::KeypadModifier, AnalysisCommand::PreviousEvent},
      {Qt::Key_Right, Qt::NoModifier, AnalysisCommand::NextEvent},
      {Qt::Key_6, Qt::KeypadModifier, AnalysisCommand::NextEvent},
      {Qt::Key_6, Qt::NoModifier, AnalysisCommand::None},  // the digit above the letters
      {Qt::Key_Delete, Qt::NoModifier, AnalysisCommand::Delete},
      {Qt::Key_A, Qt::NoModifier, AnalysisCommand::Artefact},
      {Qt::Key_N, Qt::ShiftModifier, AnalysisCommand::ToNn},
      {Qt::Key_P, Qt::NoModifier, AnalysisCommand::ToPm},
      {Qt::Key_V, Qt::NoModifier, AnalysisCommand::ToVes},
      {Qt::Key_S, Qt::NoModifier, AnalysisCommand::None},  // no key for SVES
      {Qt::Key_F1, Qt::NoModifier, AnalysisCommand::SearchRobust},
      {Qt::Key_F2, Qt::NoModifier, AnalysisCommand::SearchNormal},
      {Qt::Key_F3, Qt::NoModifier, AnalysisCommand::SearchPrecise},
      {Qt::Key_F4, Qt::NoModifier, AnalysisCommand::None},
      {Qt::Key_F5, Qt::NoModifier, AnalysisCommand::ChooseForPrint},
      {Qt::Key_F10, Qt::NoModifier, AnalysisCommand::DeleteAllOfClass},
  };
  // The key is printed in hex on failure to show which row failed.
  for (const Case& c : table) EXPECT_EQ(CommandOfKey(c.key, c.modifiers), c.command) << std::hex << c.key;
  // Keypad 6 and the top-row 6 share a Qt key, so only the keypad modifier separates them.
  EXPECT_EQ(VirtualKeyOf(Qt::Key_6, Qt::KeypadModifier), 102);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_F10, Qt::NoModifier), 121);
}

TEST(StripNavigation, HourTicksStandAtTheFullClockHoursAndWrapAtMidnight) {
  // A day of samples (23.96 hours at 7.8 ms) from 22:35 over 1152 columns of 9600 samples each.
  const auto ticks = HourTicks(11'059'200, 9600, 22, 35);
  ASSERT_EQ(ticks.size(), 24u);
  // 25 minutes at 7.8 ms are about 192,308 samples; at 9600 per column the first tick falls in
  // column 20.
  EXPECT_EQ(ticks[0].x, 192'308 / 9600) << "23:00 comes 25 minutes in";
  EXPECT_EQ(ticks[0].hour, 23);
  EXPECT_EQ(ticks[1].hour, 0);
  // 461,538 / 9600 is about 48.08 columns, so neighbouring ticks lie 48 or 49 apart.
  EXPECT_NEAR(ticks[1].x - ticks[0].x, 48, 1) << "an hour is 461,538 samples";
  EXPECT_EQ(ticks[23].hour, 22);
  EXPECT_LT(ticks[23].x, 1152);
  // Each 460,800-sample stretch is just under an hour, so from 9:00 sharp only the ticks for 9, 10
  // and 11 fit, the first at column 0.
  const auto onTheHour = HourTicks(3 * 460'800, 4800, 9, 0);
  ASSERT_EQ(onTheHour.size(), 3u);
  EXPECT_EQ(onTheHour[0].x, 0);
  EXPECT_EQ(onTheHour[0].hour, 9);

  zeph::platform::Canvas canvas(QSize(300, 20), Qt::white);
  canvas.brush.color = QColor(240, 240, 240);
  canvas.pen.color = QColor(0, 0, 128);
  PaintHourRuler(canvas, {{0, 9}, {100, 10}, {200, 11}});
  // The tick at x 100 is drawn in the pen colour, while the ruler between ticks takes the brush
  // colour.
  EXPECT_EQ(canvas.Pixel(100, 15), QColor(0, 0, 128));
  EXPECT_EQ(canvas.Pixel(50, 15), QColor(240, 240, 240));
  EXPECT_EQ(canvas.Pixel(50, 2), QColor(Qt::white)) << "the ruler starts 6 pixels down";
}

TEST(Calipers, ReadoutsOfTheTimeAndAmplitudeCalipers) {
  // 64 samples * 7.8 ms = 499.2 ms, and 60,000 / 499.2 rounds to 120 bpm.
  EXPECT_EQ(CaliperTimeText(64, 1), "499.2 ms");
  EXPECT_EQ(CaliperRateText(64, 1), "120 bpm");
  // The sign is dropped and the second argument scales the samples: 3 * 2 * 7.8 = 46.8 ms.
  EXPECT_EQ(CaliperTimeText(-3, 2), "46.8 ms");
  EXPECT_EQ(CaliperRateText(0, 3), "- bpm") << "no interval, no rate";
  EXPECT_EQ(CaliperTimeText(0, 3), "0 ms");
  // The amplitude grows with both arguments, and a zero scale gives 0 uV.
  EXPECT_EQ(CaliperAmplitudeText(30, 400), "750 uV");
  EXPECT_EQ(CaliperAmplitudeText(30, 0), "0 uV");
}

TEST(Calipers, OnlyARightButtonDragWithoutPicksMeasures) {
  CaliperDrag drag;
  drag.Press(QPoint(10, 10), true, false);
  EXPECT_EQ(drag.DragState, 0) << "outside measuring mode nothing starts";
  drag.TurnOn();
  EXPECT_EQ(drag.CaliperKind, kTimeCaliper);
  drag.Press(QPoint(10, 10), false, false);
  EXPECT_FALSE(drag.Move(QPoint(74, 30))) << "the left button draws nothing";
  EXPECT_FALSE(drag.Release());
  drag.Press(QPoint(10, 10), true, true);
  EXPECT_FALSE(drag.Move(QPoint(74, 30))) << "not while beats are picked";
  drag.Press(QPoint(10, 10), true, false);
  EXPECT_TRUE(drag.Move(QPoint(74, 30)));
  // Move spans a rectangle: corner 1 takes the current x with the press y, and corner 3 takes the
  // press x with the current y.
  EXPECT_EQ(drag.CaliperPoints[1], QPoint(74, 10));
  EXPECT_EQ(drag.CaliperPoints[3], QPoint(10, 30));
  EXPECT_TRUE(drag.Release());
  // After release the caliper is 74 - 10 = 64 samples wide, which the readout above shows as 499.2
  // ms.
  EXPECT_EQ(drag.CaliperPoints[2].x() - drag.CaliperPoints[0].x(), 64);
}
