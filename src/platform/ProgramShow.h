#pragma once
// A form's show handler runs when the program shows the form, not when the window system maps an open
// window again: a restore from the task bar or a switch of desktops shows nothing new.
class QShowEvent;

namespace zeph::platform {

// Whether `event` is the program's showing of a window that was hidden (show(), the window's first
// opening or a renewed one). The window system's own show events (a restore of a minimised window, a
// desktop switch; Qt sends those spontaneously) are not, nor is the program's bringing a minimised
// window back to the front (ShowInFront), which shows an open window as it was left. A handler
// guarded by it keeps what the user did in the window across a minimise and a restore.
bool shownByProgram(const QShowEvent& event);

}  // namespace zeph::platform
