/*
 * Keeps one action per widget and event-type pair. The filter never consumes the event, so the
 * widget still handles it.
 */
#include "shell/ShellEventWatcher.h"

#include <QWidget>

void ShellEventWatcher::watch(QWidget* widget, QEvent::Type type, std::function<void()> action) {
  actions_[{widget, type}] = std::move(action);
  widget->installEventFilter(this);
}

bool ShellEventWatcher::eventFilter(QObject* watched, QEvent* event) {
  const auto found = actions_.find({watched, event->type()});
  if (found != actions_.end()) found->second();
  return false;
}
