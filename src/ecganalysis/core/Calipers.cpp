/*
 * The drag of the measuring mode is a small state machine. Press records the start corner, Move
 * sets the other three corners of the box, and Release reports whether the drag moved sideways.
 * The text helpers turn the box's width into milliseconds and a rate, and its height into
 * microvolts.
 */
#include "ecganalysis/core/Calipers.h"

#include "ecganalysis/core/AnalysisEngineState.h"

#include <cstdlib>

namespace zeph::ecganalysis {

void CaliperDrag::TurnOn() {
  MeasureMode = true;
  CaliperKind = kTimeCaliper;
}

void CaliperDrag::TurnOff() {
  MeasureMode = false;
  DragState = 0;
}

void CaliperDrag::Press(QPoint at, bool rightButton, bool beatsPicked) {
  if (!MeasureMode) return;
  DragButton = rightButton ? 1 : 2;
  CaliperPoints.fill(QPoint());
  PreviousPoints.fill(QPoint());
  CaliperPoints[0] = at;
  // If beats are picked, DragState stays 0 and every later Move is ignored.
  if (!beatsPicked) DragState = 1;
}

bool CaliperDrag::Move(QPoint at) {
  if (DragState == 0 || DragButton != 1) return false;
  const QPoint press = CaliperPoints[0];
  CaliperPoints[1] = QPoint(at.x(), press.y());
  CaliperPoints[2] = at;
  CaliperPoints[3] = QPoint(press.x(), at.y());
  // A purely vertical drag leaves DragState at 1, so Release returns false.
  if (press.x() != at.x()) DragState = 2;
  return true;
}

bool CaliperDrag::Release() {
  const bool moved = DragState == 2;
  DragButton = 0;
  DragState = 0;
  return moved;
}

namespace {
double IntervalMs(int widthPixels, int decimation) { return std::abs(widthPixels) * decimation * kMsPerSample; }
}  // namespace

QString CaliperTimeText(int widthPixels, int decimation) {
  return QString::number(IntervalMs(widthPixels, decimation), 'g', 15) + QStringLiteral(" ms");
}

QString CaliperRateText(int widthPixels, int decimation) {
  const double ms = IntervalMs(widthPixels, decimation);
  if (ms <= 0) return QStringLiteral("- bpm");
  // The rate is truncated, so 500 ms gives 120 bpm.
  return QString::number(static_cast<long long>(60000 / ms)) + QStringLiteral(" bpm");
}

QString CaliperAmplitudeText(int heightPixels, int plotHeight) {
  // Integer division: a plot height of 200 gives 50 uV per pixel; a height of 0 or less gives 0
  // uV.
  const int microvoltsPerPixel = plotHeight > 0 ? 10000 / plotHeight : 0;
  return QString::number(std::abs(heightPixels) * microvoltsPerPixel) + QStringLiteral(" uV");
}

}  // namespace zeph::ecganalysis
