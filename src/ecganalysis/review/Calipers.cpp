/*
 * Keeps the caliper's four corners in the review state and the drag's progress in CaliperDrag. A
 * press puts down the first corner and arms the drag while SelectionCount is 0. Each right-button
 * move rebuilds the rectangle from the press point, and the release reports whether the drag
 * moved.
 */
#include "ecganalysis/review/Calipers.h"

#include <algorithm>

namespace zeph::ecganalysis {

void SetMeasureMode(ReviewState& r, CaliperDrag& drag, bool on) {
  r.MeasureMode = on;
  // Turning the mode on and turning it off both reset the kind to the time caliper alone.
  r.CaliperKind = kTimeCaliper;
  ClearCaliper(r, drag);
}

void ClearCaliper(ReviewState& r, CaliperDrag& drag) {
  r.CaliperPoints.fill(QPoint());
  drag = CaliperDrag{};
}

bool CaliperSpanned(const ReviewState& r) {
  return std::any_of(r.CaliperPoints.begin(), r.CaliperPoints.end(), [](QPoint p) { return !p.isNull(); });
}

std::uint8_t CaliperKindOf(bool timeDown, bool amplitudeDown) {
  return static_cast<std::uint8_t>((timeDown ? kTimeCaliper : 0) | (amplitudeDown ? kAmplitudeCaliper : 0));
}

void CaliperPress(ReviewState& r, CaliperDrag& drag, QPoint at, bool rightButton) {
  if (!r.MeasureMode) return;
  drag.DragButton = rightButton ? 1 : 2;
  r.CaliperPoints.fill(QPoint());
  drag.PreviousPoints.fill(QPoint());
  r.CaliperPoints[0] = at;
  if (r.SelectionCount == 0) drag.DragState = 1;
}

bool CaliperMove(ReviewState& r, CaliperDrag& drag, QPoint at) {
  if (drag.DragState == 0 || drag.DragButton != 1) return false;
  auto& c = r.CaliperPoints;
  // Press (100,50), move (160,80): corners (160,50), (160,80), (100,80).
  c[1] = QPoint(at.x(), c[0].y());
  c[2] = at;
  c[3] = QPoint(c[0].x(), at.y());
  // A purely vertical drag stays in state 1, so its release returns false.
  if (c[0].x() != at.x()) drag.DragState = 2;
  return true;
}

bool CaliperRelease(CaliperDrag& drag) {
  const bool moved = drag.DragState == 2;
  drag.DragButton = 0;
  drag.DragState = 0;
  return moved;
}

}  // namespace zeph::ecganalysis
