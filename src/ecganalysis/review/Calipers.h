#pragma once
// The measuring mode of the strip: a right-button drag spans a caliper; its corners go into the
// review state's CaliperPoints (0 the press point, 1 (current x, press y), 2 the current point,
// 3 (press x, current y)), which the strip's annotations read out in ms, bpm and uV.
#include "ecganalysis/review/ReviewState.h"

#include <QPoint>

#include <array>
#include <cstdint>

namespace zeph::ecganalysis {

enum CaliperKindBits : std::uint8_t { kTimeCaliper = 1, kAmplitudeCaliper = 2 };

// The drag itself; the previous corners are the outline drawn last (erased by drawing it again).
struct CaliperDrag {
  std::array<QPoint, 4> PreviousPoints{};
  std::uint8_t DragState = 0;   // 0 idle, 1 pressed, 2 moved
  std::uint8_t DragButton = 0;  // 1 right, 2 left
  bool HasPrevious() const { return PreviousPoints[0].x() != 0; }
};

// Measuring mode on (the time caliper alone) or off.
void SetMeasureMode(ReviewState& r, CaliperDrag& drag, bool on);
// A record opened: the caliper spanned on the record before goes; measuring mode and its kind stay.
void ClearCaliper(ReviewState& r, CaliperDrag& drag);
// Whether a caliper is spanned (a press has put down its first corner).
bool CaliperSpanned(const ReviewState& r);
// The caliper kind from the Down states of the time and amplitude buttons.
std::uint8_t CaliperKindOf(bool timeDown, bool amplitudeDown);

// A press in measuring mode; the drag starts only while no beat is picked.
void CaliperPress(ReviewState& r, CaliperDrag& drag, QPoint at, bool rightButton);
// A move; true when the right-button drag has a new outline to draw.
bool CaliperMove(ReviewState& r, CaliperDrag& drag, QPoint at);
// The release; true when the drag moved, so the strip shows the caliper.
bool CaliperRelease(CaliperDrag& drag);

inline constexpr const char* kMeasureModeText = "MEASURE MODE";
inline constexpr const char* kAnalyseModeText = "ANALYSE MODE";

}  // namespace zeph::ecganalysis
