#include "platform/WindowFrame.h"

#include <QWidget>

namespace zeph::platform {

QMargins FrameMargins(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

void PlaceFrame(QWidget& window, const QRect& frame, const QWidget& framedLike) {
  QMargins margins = FrameMargins(window);
  if (margins.isNull()) margins = FrameMargins(framedLike);
  window.setGeometry(frame - margins);
}

}  // namespace zeph::platform
