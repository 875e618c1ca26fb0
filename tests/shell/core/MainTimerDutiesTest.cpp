/*
 * Checks helpers of the main timer, the tenth-step controls and the help window with fixed inputs
 * and expected outputs, so no window, timer or device is involved. setTimeBytes turns a date and
 * time into six bytes, and standardDateText formats the result of brokenDownTime.
 * noticeCountdownTick and thresholdSettleTick are called once per simulated tick and change the
 * counter passed to them. stepTenth and oneDecimal move and print values within a range, and
 * helpTopicName and helpWindowPlacement map topic numbers to anchors and sizes to a rectangle.
 */
#include "shell/core/HelpTopics.h"
#include "shell/core/MainTimerDuties.h"
#include "shell/core/TenthSteps.h"

#include <gtest/gtest.h>

using namespace zeph::shell;

// Worked case: 14:09:05 on 7 May 2013 gives seconds, minutes and hours as BCD (0x05, 0x09, 0x14),
// then day 7 and month 5 as plain numbers, then 0x13 for the year's last two digits. The 2000 and
// 2099 cases cover both ends of the year code and of each field.
TEST(MainTimerDuties, SetTimeBytesAreBcdTimeThenPlainDayAndMonthThenTheYearCode) {
  const struct {
    QDateTime when;
    std::array<std::uint8_t, 6> bytes;
  } cases[] = {
      {QDateTime(QDate(2013, 5, 7), QTime(14, 9, 5)), {0x05, 0x09, 0x14, 7, 5, 0x13}},
      {QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)), {0x00, 0x00, 0x00, 1, 1, 0x00}},
      {QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)), {0x59, 0x59, 0x23, 31, 12, 0x99}},
  };
  // The streamed date names the case that failed.
  for (const auto& c : cases) EXPECT_EQ(setTimeBytes(c.when), c.bytes) << c.when.toString().toStdString();
}

// The expected text is the fixed asctime layout with no trailing newline, and the day of the month
// is padded with a space: "May  7".
TEST(MainTimerDuties, TheStatusClockIsTheCLibrarysDateText) {
  EXPECT_EQ(standardDateText(brokenDownTime(QDateTime(QDate(2013, 5, 7), QTime(14, 9, 5)))),
            "Tue May  7 14:09:05 2013");
  EXPECT_EQ(standardDateText(brokenDownTime(QDateTime(QDate(2026, 12, 14), QTime(5, 0, 59)))),
            "Mon Dec 14 05:00:59 2026");
}

// The expected end ticks fall on the tick after which at most one interval is left. 3000 ms at 100
// ms ends on tick 29 (100 ms left), 150 ms ends on tick 1 (50 left), and 3000 ms at 1000 ms ends
// on tick 2. A zero counter never ends.
TEST(MainTimerDuties, ANoticeEndsOnTheTickItsTimeRunsOut) {
  const struct {
    std::int32_t hideMs;
    int interval;
    int endTick;  // 0: never ends
  } cases[] = {{3000, 100, 29}, {2500, 100, 24}, {100, 100, 1}, {150, 100, 1}, {0, 100, 0}, {3000, 1000, 2}};
  for (const auto& c : cases) {
    std::int32_t hideMs = c.hideMs;
    int ended = 0;
    // The loop stops at the first end. 400 ticks is far beyond the 29 the longest case needs, so a
    // notice that never ends leaves ended at 0.
    for (int tick = 1; tick <= 400 && ended == 0; ++tick) {
      if (noticeCountdownTick(hideMs, c.interval)) ended = tick;
    }
    EXPECT_EQ(ended, c.endTick) << c.hideMs << " ms at " << c.interval;
    // A notice that ended leaves its counter at 0, and a zero counter is left untouched.
    EXPECT_EQ(hideMs, c.endTick ? 0 : c.hideMs);
  }
}

// The counter starts at 0 and reports due exactly once, on tick 39. It then rests at 40 through
// the remaining 161 ticks.
TEST(MainTimerDuties, AThresholdSettlesOnce39TicksAfterTheBarMoved) {
  std::int16_t ticks = 0;
  std::vector<int> due;
  for (int tick = 1; tick <= 200; ++tick) {
    if (thresholdSettleTick(ticks)) due.push_back(tick);
  }
  EXPECT_EQ(due, std::vector<int>{39});
  EXPECT_EQ(ticks, 40);
  // A counter already past the settle point is neither changed nor reported as due.
  std::int16_t afterReset = 100;
  EXPECT_FALSE(thresholdSettleTick(afterReset));
  EXPECT_EQ(afterReset, 100);
}

// Five steps take 1.5 down to 1.0, and the other five stay there, so 1.0 is the bottom of
// kPauseRange. oneDecimal keeps the ".0" of a whole number.
TEST(TenthSteps, TenDownStepsOfThePauseStopAtOneAndShowOneDecimal) {
  float pause = 1.5f;
  for (int i = 0; i < 10; ++i) pause = stepTenth(pause, false, kPauseRange);
  EXPECT_EQ(pause, 1.0f);
  EXPECT_EQ(oneDecimal(pause), "1.0");
  EXPECT_EQ(oneDecimal(1.5f), "1.5");
}

TEST(TenthSteps, StepsLandOnExactTenthsAndStayInTheirRange) {
  float level = 0.5f;
  for (int i = 1; i <= 40; ++i) {
    level = stepTenth(level, true, kStLevelRange);
    // The expectation is built from whole tenths each time, so any float drift from repeated
    // adding would fail. The value caps at 3.0 after 25 steps, and the last 15 steps stay there.
    const float expected = static_cast<float>(std::min(5 + i, 30) / 10.0);
    // ASSERT stops at the first step that drifts instead of reporting the other 39.
    ASSERT_EQ(level, expected) << "step " << i;
  }
  EXPECT_EQ(oneDecimal(level), "3.0");
  // Values outside the range are brought into it: 0.0 stepped up gives the pause's 1.0, and 9.9
  // stepped down gives 5.0. A NaN level stepped up lands on 0.6.
  EXPECT_EQ(stepTenth(0.0f, true, kPauseRange), 1.0f);       // a value from an empty settings file
  EXPECT_EQ(stepTenth(9.9f, false, kPauseRange), 5.0f);
  EXPECT_EQ(stepTenth(NAN, true, kStLevelRange), 0.6f);
}

// The listed numbers 1-4, 7 and 9-14 have names. 0, 5, 15, -1 and 255 give an empty name.
TEST(HelpTopics, TopicNumbersNameTheirAnchors) {
  const struct {
    int topic;
    const char* name;
  } cases[] = {{1, "recorder_manual"}, {2, "recorder_auto"}, {3, "recorder_settings"}, {4, "recorder_accomulators"},
               {7, "tr6_extract"},     {9, "tr6_graphic"},   {10, "tr6_marker"},       {11, "tr6_zoom"},
               {12, "tr6_color"},      {13, "tr6_arrange"},  {14, "tr6_start"},        {0, ""},
               {5, ""},                {15, ""},             {-1, ""},                 {255, ""}};
  for (const auto& c : cases) EXPECT_EQ(helpTopicName(c.topic), c.name) << c.topic;
}

// The window takes the middle two thirds of the client width, at about a sixth of it from the
// left: 1200 gives x 200 and width 800. It is 150 pixels down and as tall as the client. On the
// 800-pixel screen it is 233 across and 200 down.
TEST(HelpTopics, TheHelpWindowSitsInTheMiddleTwoThirdsAndLowerOnAn800PixelScreen) {
  const QMargins frame(4, 24, 4, 4);
  EXPECT_EQ(helpWindowPlacement(1200, 700, 1280, QRect(0, 0, 1280, 1024), frame), QRect(200, 150, 800, 700));
  EXPECT_EQ(helpWindowPlacement(800, 400, 800, QRect(0, 0, 800, 800), frame), QRect(233, 200, 533, 400));
}

// A help window as high as the main client area from 150 pixels down would reach below the screen:
// it keeps its place and ends, frame and all, at the bottom of the screen's free area, at 1x (1920 x
// 1080) and at 1.5x (1280 x 720 of the desktop's units), and on a screen with a panel at its foot.
TEST(HelpTopics, TheHelpWindowStaysOnTheScreen) {
  // The frame is 24 pixels at the top and 4 on the other sides, so the bottom check adds 4 below
  // the placed height.
  const QMargins frame(4, 24, 4, 4);
  const struct {
    QSize client;
    int screenWidth;
    QRect available;
    // Trace of the first case: y stays 150 and the height becomes 1080 - 150 - 4 = 926, so the
    // frame ends on the last free row. The same sum gives 566 at 720, 886 above a 40-pixel panel,
    // and 396 from y 200 on the 800 screen.
    QRect placed;
  } cases[] = {
      {{1920, 1037}, 1920, {0, 0, 1920, 1080}, {320, 150, 1280, 926}},
      {{1280, 677}, 1280, {0, 0, 1280, 720}, {213, 150, 853, 566}},
      {{1920, 1000}, 1920, {0, 0, 1920, 1040}, {320, 150, 1280, 886}},
      {{800, 540}, 800, {0, 0, 800, 600}, {233, 200, 533, 396}},
      {{640, 380}, 640, {0, 0, 640, 260}, {107, 140, 426, 116}},
  };
  for (const auto& c : cases) {
    const QRect placed = helpWindowPlacement(c.client.width(), c.client.height(), c.screenWidth, c.available, frame);
    EXPECT_EQ(placed, c.placed) << c.client.width() << "x" << c.client.height();
    // The window rectangle grown by its frame must lie inside the free area, so no part of the
    // frame leaves the screen.
    EXPECT_TRUE(c.available.contains(placed.marginsAdded(frame))) << c.client.width() << "x" << c.client.height();
  }
}
