#pragma once
// What the window system does to a window at the user's hand on the desktop: a minimise and a restore
// from the task bar. The states are set on the platform window, which reports them back to Qt the way
// a window manager's change comes back (spontaneous hide and show events), also offscreen.
class QWidget;

namespace zeph::test {

// Minimises `window` through the window system; true once it is minimised (waited for, within a bound).
bool MinimiseByWindowSystem(QWidget& window);

// Restores the minimised `window` to `states` (maximised, normal) through the window system; true once
// it is no longer minimised.
bool RestoreByWindowSystem(QWidget& window, int states);

// Both, back to the states the window had.
bool MinimiseAndRestoreByWindowSystem(QWidget& window);

}  // namespace zeph::test
