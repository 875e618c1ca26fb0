#include "shell/services/MainWindow.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace zeph::services {

namespace {

// The main window's own object of that name: a form inside its client area (GR1, marked with the
// property "form") has a popup whose items bear names of the main menu's ("N1").
template <typename T>
T* OwnChild(QWidget* window, const QString& name) {
  for (T* object : window->findChildren<T*>(name)) {
    bool inner = false;
    for (QObject* o = object->parent(); o && o != window && !inner; o = o->parent()) inner = o->property("form").toBool();
    if (!inner) return object;
  }
  return nullptr;
}

}  // namespace

QAction* MainWindowControls::MenuItem(const QString& name) const { return OwnChild<QAction>(Window, name); }

QMenu* MainWindowControls::Menu(const QString& name) const { return OwnChild<QMenu>(Window, name); }

}  // namespace zeph::services
