/*
 * Keeps one action per widget, and watching it again replaces the action. The filter reacts to
 * mouse presses and always returns false.
 */
#include "shell/ShellClickWatcher.h"

#include <QEvent>
#include <QWidget>

void ShellClickWatcher::watch(QWidget* widget, std::function<void()> action) {
  actions_[widget] = std::move(action);
  widget->installEventFilter(this);
}

bool ShellClickWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    const auto found = actions_.find(watched);
    if (found != actions_.end()) found->second();
  }
  return false;
}
