/*
 * Checks that an installed FakeClock drives GetTickCount, Sleep and clock().now() together, that
 * setClock(nullptr) removes it, and that SystemClock advances in real time.
 */
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

using namespace zeph::platform;

TEST(Clock, AnInstalledFakeClockDrivesTicksSleepsAndTheCalendar) {
  FakeClock fake(QDateTime(QDate(2013, 12, 31), QTime(23, 59, 59, 800)), 0xFFFFFF00u);
  setClock(&fake);
  const std::uint32_t start = GetTickCount();
  // From tick 0xFFFFFF00 and 23:59:59.800, a 384 ms sleep gives tick 0x80 and 00:00:00.184 on the
  // next day, and unsigned subtraction still yields 0x180.
  Sleep(0x180);
  EXPECT_EQ(GetTickCount(), 0x80u);  // wraps like the Windows tick count
  EXPECT_EQ(GetTickCount() - start, 0x180u);
  EXPECT_EQ(zeph::platform::clock().now(), QDateTime(QDate(2014, 1, 1), QTime(0, 0, 0, 184)));
  fake.setNow(QDateTime(QDate(2020, 2, 29), QTime(12, 0)));
  EXPECT_EQ(zeph::platform::clock().now().date(), QDate(2020, 2, 29));
  setClock(nullptr);
  EXPECT_NE(&zeph::platform::clock(), &fake);
}

TEST(Clock, TheSystemClockMovesForward) {
  SystemClock system;
  const std::uint32_t before = system.tickCount();
  system.sleep(5);
  EXPECT_GE(system.tickCount() - before, 5u);
  EXPECT_LE(std::abs(system.now().secsTo(QDateTime::currentDateTime())), 1);
}
