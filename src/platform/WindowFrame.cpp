/*
 * Places windows by their outer frame, whose margins are the difference between frameGeometry and
 * geometry. For a window the window system has not framed yet, the margins of a window already
 * shown stand in. PlaceFrameOnScreen clamps the frame's top left into the available screen area,
 * and CentreFrameOver computes a centred top left and passes it through the same clamp.
 */
#include "platform/WindowFrame.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace zeph::platform {

QMargins FrameMargins(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

QMargins ExpectedFrameMargins(const QWidget& window, const QWidget& framedLike) {
  const QMargins margins = FrameMargins(window);
  return margins.isNull() ? FrameMargins(framedLike) : margins;
}

void PlaceFrame(QWidget& window, const QRect& frame, const QWidget& framedLike) {
  window.setGeometry(frame - ExpectedFrameMargins(window, framedLike));
}

void PlaceFrameOnScreen(QWidget& window, QPoint frameTopLeft, const QWidget& framedLike) {
  const QScreen* screen = framedLike.screen();
  // Without a screen, the area is the window's own rectangle at the point, which leaves the point
  // where it is.
  const QRect available = screen ? screen->availableGeometry() : QRect(frameTopLeft, window.size());
  const QMargins margins = ExpectedFrameMargins(window, framedLike);
  const QSize outer = window.size().grownBy(margins);
  // For example, with an available width of 1920 from 0, an outer width of 800 and x at 1500, the
  // upper bound is 1120, so left becomes 1120. A frame wider than the screen stays at the left
  // edge.
  const int left = std::clamp(frameTopLeft.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width()));
  const int top = std::clamp(frameTopLeft.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height()));
  PlaceFrame(window, QRect(QPoint(left, top), outer), framedLike);
}

void CentreFrameOver(QWidget& window, const QWidget& over) {
  const QSize outer = window.size().grownBy(ExpectedFrameMargins(window, over));
  const QRect around = over.frameGeometry();
  PlaceFrameOnScreen(window, around.center() - QPoint(outer.width() / 2, outer.height() / 2), over);
}

}  // namespace zeph::platform
