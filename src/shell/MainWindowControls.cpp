/*
 * Looks up one of the main window's own actions or menus by object name, through the platform's
 * OwnControl on Window.
 */
#include "services/MainWindow.h"

#include "platform/OwnControls.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace zeph::services {

QAction* MainWindowControls::MenuItem(const QString& name) const { return zeph::platform::OwnControl<QAction>(*Window, name); }

QMenu* MainWindowControls::Menu(const QString& name) const { return zeph::platform::OwnControl<QMenu>(*Window, name); }

}  // namespace zeph::services
