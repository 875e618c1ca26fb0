#pragma once
// Where the on-line monitor puts its parts: the band paint box, the value boxes (ListBox1 to
// ListBox6, the complex box ListBox4 three rows high) in a column at the right, the heart picture
// beside the heart-rate box; the band height and width; the fonts by screen width; and in a stress
// run the five stress panels in a row at the top, above the bands and the boxes.
#include "online/monitor/ChannelSelection.h"

#include <QRect>
#include <QSize>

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
  int panelsHeight = 0;       // the stress panels above the bands and the boxes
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

// The set-up's geometry. The boxes stand in list order in the column at the right, below the stress
// panels, each on rows of its own (the stress letters J and Y take none); when they need more than
// the window's sixths, their rows are lowered until all fit. The column is as wide as the screen's
// divisor gives, or wider where the boxes' fonts or the complex box's legend need it (never more
// than a third of the window). Nothing here divides by zero: a paint box lower than its number of
// bands gives bands of height 0, a window narrower than its divisor boxes of width 0.
MonitorLayout layOutMonitor(const MonitorLayoutInput& in);

// The stress panels in the order they stand from the left; the values panel lies under the clock.
enum StressPanel : int { kLoadChartPanel, kStChartPanel, kSettingsPanel, kClockPanel, kValuesPanel, kStressPanelCount };

struct StressPanelsInput {
  QSize client;                 // the monitor window's client area
  bool narrowScreen = false;    // a screen 800 pixels wide
  bool stepTest = false;        // no stages to set: the clock and values take the room
  std::array<QSize, kStressPanelCount> minimum{};  // what each panel's contents need
};

struct StressPanelsLayout {
  std::array<QRect, kStressPanelCount> panels{};
  int height = 0;  // the row's height: the bands and the value boxes go below it
};

// The panels side by side at the top by their shares of the window's width (load and ST charts 32 %
// each, settings 27 %, clock and values 9 %; 30, 25, 35, 10 % on an 800-pixel screen; a step test's
// settings 12 %, its clock the rest), 38 % of the window high (at least 200 pixels). Panels whose
// contents need more get it, width from the charts, height from the row.
StressPanelsLayout layOutStressPanels(const StressPanelsInput& in);

}  // namespace zeph::online
