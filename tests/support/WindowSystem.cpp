/*
 * Minimise and restore go through the platform window rather than the widget, then each waits
 * until the widget reports the change or ten seconds pass. The combined call reads the window's
 * states first, so the restore brings it back maximised or normal as it was.
 */
#include "support/WindowSystem.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace zeph::test {
namespace {

constexpr int kBoundMs = 10000;

}  // namespace

bool MinimiseByWindowSystem(QWidget& window) {
  QWindow* platformWindow = window.windowHandle();
  if (!platformWindow) return false;
  platformWindow->setWindowStates(Qt::WindowMinimized);
  return QTest::qWaitFor([&window] { return window.isMinimized(); }, kBoundMs);
}

bool RestoreByWindowSystem(QWidget& window, int states) {
  QWindow* platformWindow = window.windowHandle();
  if (!platformWindow) return false;
  // Minimised and active are masked out of the saved states, so the restore never asks for
  // minimised again; the rest, such as maximised, is set.
  platformWindow->setWindowStates(Qt::WindowStates(states) & ~(Qt::WindowMinimized | Qt::WindowActive));
  return QTest::qWaitFor([&window] { return !window.isMinimized(); }, kBoundMs);
}

bool MinimiseAndRestoreByWindowSystem(QWidget& window) {
  const int states = window.windowState();
  return MinimiseByWindowSystem(window) && RestoreByWindowSystem(window, states);
}

}  // namespace zeph::test
