#include "platform/WindowFront.h"

#include <QWidget>

namespace zeph::platform {

void ShowInFront(QWidget& window) {
  // show() alone leaves an open window where it is: behind the window the user clicked last.
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace zeph::platform
