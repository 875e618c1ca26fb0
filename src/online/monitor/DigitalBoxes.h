#pragma once
// The digital values of the on-line monitor: SpO2, heart rate, breath rate and blood pressure, each
// in its coloured box at the right of the bands, redrawn only when its value changed; a value outside
// its alarm limits colours its box and raises its alarm flag.
#include "online/monitor/AlarmCycle.h"
#include "online/monitor/ChannelSelection.h"
#include "platform/core/Canvas.h"

#include <QString>

#include <array>
#include <cstdint>

namespace zeph::online {

using FrameBytes = std::array<std::uint8_t, 13>;

// The positions of the limits dialog's alarm up-downs.
struct AlarmLimits {
  int sysMax = 160, sysMin = 100, diaMax = 100, diaMin = 70, hrMax = 110, hrMin = 40, so2Min = 80, brMax = 40, brMin = 5;
};

struct DigitalState {
  std::uint8_t SpO2Shown = 100;
  std::uint16_t HrShown = 255;
  std::uint8_t RespShown = 255;
  std::uint8_t ShownSys = 0, ShownDia = 0, ShownPulse = 0;
  std::uint8_t BpRefreshPending = 0;
  std::uint16_t RespRate = 0;
  std::int32_t ValueTextWidth = 0;  // estimated pixel width of a value: font size times its digits
};

// A value box's canvas and fonts.
struct ValueBox {
  zeph::platform::Canvas* canvas = nullptr;
  int valueFontSize = 24;   // points
  int headerFontSize = 8;
};

struct DigitalValues {
  const FrameBytes* frame = nullptr;
  std::uint16_t heartRate = 0;
  AlarmLimits limits;
};

// One refresh of every box of the digital list (1..6: ListBox1 .. ListBox6).
class DigitalBoxes {
 public:
  DigitalBoxes(DigitalState& state, std::array<std::uint8_t, kAlarmCount>& pending,
               const std::array<ValueBox, 7>& boxes)
      : s_(state), pending_(pending), boxes_(boxes) {}

  // Returns true when the SpO2 box was redrawn (its marker is shown with it).
  bool Refresh(const ChannelLists& lists, const DigitalValues& values);

 private:
  void SpO2(std::uint8_t value, const AlarmLimits& limits);
  void HeartRate(std::uint16_t rate, const AlarmLimits& limits);
  void BreathRate(const AlarmLimits& limits);
  void BloodPressure(const FrameBytes& frame, const AlarmLimits& limits);
  void DrawBloodPressure(const FrameBytes& frame);

  DigitalState& s_;
  std::array<std::uint8_t, kAlarmCount>& pending_;
  const std::array<ValueBox, 7>& boxes_;
  std::array<QColor, 7> colors_{};
};

// The narrowest box of a digital letter (O, N, R or K) that shows its header lines and its widest
// value whole in the given fonts (points); 0 for the other letters.
int digitalBoxMinimumWidth(char letter, int valueFontSize, int headerFontSize);

// The digits of a value as the width estimate counts them: 1 below 10, 2 below 100, else 3.
int valueDigits(int value);

}  // namespace zeph::online
