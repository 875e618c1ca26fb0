#pragma once
// A control made with its object name, the name the program and the language switch find it by.
#include <QObject>

#include <utility>

namespace zeph::platform {

template <class Widget, class Parent, class... Args>
Widget* Named(Parent* parent, const char* name, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)..., parent);
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace zeph::platform
