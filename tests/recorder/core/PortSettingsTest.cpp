/*
 * Checks that applyPortTexts replaces the port name and the "speed,n,8,1" mode only for texts that
 * match a listed port and speed, and that texts off by case, a digit or a leading space leave both
 * unchanged.
 */
#include "recorder/core/PortSettings.h"

#include <gtest/gtest.h>

using namespace zeph::recorder;

TEST(PortSettings, TextsMatchingAnItemTakeEffect) {
  struct Case {
    const char* port;
    const char* speed;
    const char* name;
    const char* mode;
  };
  const Case cases[] = {
      {"COM1:", "115200", "COM1:", "115200,n,8,1"}, {"COM2:", "57600", "COM2:", "57600,n,8,1"},
      {"COM3:", "28800", "COM3:", "28800,n,8,1"},   {"COM4:", "38400", "COM4:", "38400,n,8,1"},
      {"COM1:", "19200", "COM1:", "19200,n,8,1"},   {"COM1:", "9600", "COM1:", "9600,n,8,1"},
      {"COM1:", "4800", "COM1:", "4800,n,8,1"},
      {"com2:", "57601", "COM9:", "1,n,8,1"},  // no match: both kept
      {"COM5:", " 9600", "COM9:", "1,n,8,1"},
  };
  for (const Case& c : cases) {
    // Start values that no match produces, so any change shows.
    QString name = "COM9:", mode = "1,n,8,1";
    applyPortTexts(c.port, c.speed, name, mode);
    EXPECT_EQ(name, c.name) << c.port;
    EXPECT_EQ(mode, c.mode) << c.speed;
  }
}
