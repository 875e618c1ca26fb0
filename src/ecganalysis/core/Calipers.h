#pragma once
// The measuring mode of the strip: a right-button drag spans a caliper whose width is read in
// milliseconds and beats per minute and whose height in microvolts.
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

namespace zeph::ecganalysis {

enum CaliperKindBits : std::uint8_t { kTimeCaliper = 1, kAmplitudeCaliper = 2 };

// The drag on the strip: corner 0 the press point, 1 (current x, press y), 2 the current point,
// 3 (press x, current y); the previous set keeps the corners last drawn, so they can be erased.
struct CaliperDrag {
  bool MeasureMode = false;
  std::uint8_t CaliperKind = 0;
  std::array<QPoint, 4> CaliperPoints{};
  std::array<QPoint, 4> PreviousPoints{};
  std::uint8_t DragState = 0;   // 0 idle, 1 pressed, 2 moved
  std::uint8_t DragButton = 0;  // 1 right, 2 left

  // Measuring mode on: the time caliper alone.
  void TurnOn();
  void TurnOff();
  // A press in measuring mode; the drag starts only while no beat is picked.
  void Press(QPoint at, bool rightButton, bool beatsPicked);
  // A move with the right button held; true when an outline is to be drawn.
  bool Move(QPoint at);
  // The release; true when the drag moved, so the strip shows the caliper.
  bool Release();
  bool HasPrevious() const { return PreviousPoints[0].x() != 0; }
};

// "499.2 ms": the caliper's width in milliseconds as a real number.
QString CaliperTimeText(int widthPixels, int decimation);
// "120 bpm": the rate of that interval; "- bpm" for a width of 0.
QString CaliperRateText(int widthPixels, int decimation);
// "1200 uV": the height times the microvolts per pixel of the strip (10 mV over the plot height).
QString CaliperAmplitudeText(int heightPixels, int plotHeight);

inline constexpr const char* kMeasureModeText = "MEASURE MODE";
inline constexpr const char* kAnalyseModeText = "ANALYSE MODE";

}  // namespace zeph::ecganalysis
