// The record's clock: 128 samples a second from the record's start, whatever shows or prints a time.
#include "ecganalysis/engine/RecordClock.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;

TEST(RecordClock, TextsAddTheStartAndWrapAtMidnight) {
  struct Case {
    std::int64_t sample;
    RecordStart start;
    const char* text;
  };
  const Case cases[] = {
      {0, {9, 5}, "9:05:00"},
      {127, {9, 5}, "9:05:00"},                      // a second begins every 128 samples
      {128 * 61, {9, 5}, "9:06:01"},
      {128 * 3 * 60, {23, 58}, "0:01:00"},           // minutes carry into the hour, the hour wraps
      {128 * (2 * 3600 + 56 * 60), {23, 58}, "2:54:00"},
      {128 * 49 * 3600, {10, 0}, "11:00:00"},
      {128 * (24 * 3600 - 1), {0, 0}, "23:59:59"},   // a day later on the clock, not 2 min 18 s earlier
      {-5, {8, 30}, "8:30:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecordClockText(c.sample, c.start), c.text) << c.sample;
}

TEST(RecordClock, HourTicksStandWhereTheClockReadsTheFullHour) {
  // A day of samples from 22:35 over 1152 columns of 9600 samples each.
  const auto ticks = HourTicks(11'059'200, 9600, 22, 35);
  ASSERT_EQ(ticks.size(), 24u);
  EXPECT_EQ(ticks[0].x, 25 * 60 * 128 / 9600) << "23:00 comes 25 minutes in";
  EXPECT_EQ(ticks[0].hour, 23);
  EXPECT_EQ(ticks[1].hour, 0);
  EXPECT_EQ(ticks[1].x - ticks[0].x, 48) << "an hour is 460,800 samples";
  EXPECT_EQ(ticks[23].hour, 22);
  for (const HourTick& tick : ticks)
    EXPECT_EQ(RecordClockText(static_cast<std::int64_t>(tick.x) * 9600 + 9599, {22, 35}).left(3),
              QString::number(tick.hour) + (tick.hour < 10 ? ":0" : ":"))
        << "the column of a tick ends within its hour";
  const auto onTheHour = HourTicks(3 * 460'800, 4800, 9, 0);
  ASSERT_EQ(onTheHour.size(), 3u);
  EXPECT_EQ(onTheHour[0].x, 0);
  EXPECT_EQ(onTheHour[0].hour, 9);
}
