#include "shell/services/MainWindow.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace zeph::services {

QAction* MainWindowControls::MenuItem(const QString& name) const { return Window->findChild<QAction*>(name); }

QMenu* MainWindowControls::Menu(const QString& name) const { return Window->findChild<QMenu*>(name); }

}  // namespace zeph::services
