#pragma once
// Where the on-line monitor puts its parts: the band paint box, the value boxes (ListBox1 to
// ListBox6, the complex box ListBox4 three rows high) in a column at the right, the heart picture
// beside the heart-rate box; the band height and width; the fonts by screen width.
#include "online/monitor/ChannelSelection.h"

#include <QRect>

#include <array>

namespace zeph::online {

// Box widths are the window's width divided by this: 6 at 800 pixels, 8 at 1024, 12 at 1152, 18 at
// 1280, the screen width / 100 otherwise (never below 1).
int boxWidthDivisor(int screenWidth);

struct MonitorLayoutInput {
  int screenWidth = 800;
  QSize client;               // the monitor window's client area
  int image1Width = 32;       // the heart picture
  bool listsValid = false;
  const ChannelLists* lists = nullptr;
  int stressOffset = 0;       // the stress panels' height above the heart-rate and complex boxes
  int panelsHeight = 0;       // the stress panels above the bands
};

struct MonitorLayout {
  int boxWidthDivisor = 6;
  // Index 1..6: ListBox1 .. ListBox6.
  std::array<QRect, 7> listBoxes{};
  std::array<bool, 7> boxShown{};
  std::array<int, 7> valueFontSize{};   // the boxes' canvas fonts (points)
  int headerFontSize = 8;               // the header lines (points)
  QRect paintBox;
  QRect image1;                          // the heart picture
  bool image1Shown = false;
  QRect image2;                          // the breath picture
  bool shape1Shown = false;              // the SpO2 marker
  QPoint shape1;
  int bandHeight = 0;
  int bandWidth = 0;
  int complexAmpScale = 1000;
};

// The set-up's geometry. Nothing here divides by zero: a paint box lower than its number of bands
// gives bands of height 0, a window narrower than its divisor boxes of width 0.
MonitorLayout layOutMonitor(const MonitorLayoutInput& in);

}  // namespace zeph::online
