#include "platform/WindowFrame.h"

#include <QWidget>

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

}  // namespace zeph::platform
