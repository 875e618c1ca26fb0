/*
 * Formats the interval as seconds, so 300 ms gives 0.30.
 */
#include "ecganalysis/review/PlaybackSpeed.h"

namespace zeph::ecganalysis {

QString PlaybackSpeedText(int intervalMs) {
  return QStringLiteral("Speed: ") + QString::number(intervalMs * 0.001, 'f', 2) + QStringLiteral(" [s]");
}

}  // namespace zeph::ecganalysis
