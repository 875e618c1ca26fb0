#pragma once
// Runs an action when a watched widget gets a mouse event of a kind (a click, a move), leaving the
// event to the widget's own handlers.
#include <QEvent>
#include <QObject>

#include <functional>
#include <map>
#include <utility>

class ShellEventWatcher : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  void watch(QWidget* widget, QEvent::Type type, std::function<void()> action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::map<std::pair<QObject*, QEvent::Type>, std::function<void()>> actions_;
};
