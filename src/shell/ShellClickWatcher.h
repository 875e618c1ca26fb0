#pragma once
// Runs an action when a watched widget is clicked, leaving the click to the widget's own handlers.
#include <QObject>

#include <functional>
#include <map>

class ShellClickWatcher : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  void watch(QWidget* widget, std::function<void()> action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::map<QObject*, std::function<void()>> actions_;
};
