/*
 * Right-aligns the trace window on the free area, clamping width, top and height so that the least
 * size fits wherever the area allows.
 */
#include "recorder/core/TraceWindowPlace.h"

#include <algorithm>

namespace zeph::recorder {

QRect traceWindowFrame(const QRect& available, int belowY, const QSize& wanted, const QSize& smallest) {
  const int width = std::clamp(wanted.width(), std::min(smallest.width(), available.width()), available.width());
  // E.g. with area bottom 1039 and least height 300, the top goes no lower than 740.
  const int lowestTop = std::max(available.top(), available.bottom() + 1 - smallest.height());
  const int top = std::clamp(belowY, available.top(), lowestTop);
  const int room = available.bottom() + 1 - top;
  const int height = std::clamp(wanted.height(), std::min(smallest.height(), room), room);
  return QRect(available.right() + 1 - width, top, width, height);
}

}  // namespace zeph::recorder
