#pragma once
// Where the protocol trace window opens: at the right of the screen's free area, below the main
// window's tool bar, so that it hides neither the menus nor the tool bar; its frame stays whole on the
// free area, smaller than designed on a small screen.
#include <QRect>
#include <QSize>

namespace zeph::recorder {

// The window's frame in global coordinates. `available` is the screen's free area, `belowY` the first
// line under the main window's tool bar, `wanted` the frame's designed size and `smallest` the least
// it can take. A free area too low for `smallest` under the tool bar moves the frame up over it.
QRect traceWindowFrame(const QRect& available, int belowY, const QSize& wanted, const QSize& smallest);

}  // namespace zeph::recorder
