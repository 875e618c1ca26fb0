#pragma once
// Every window the program opens comes to the front with the focus: also a window that is open
// already behind another one (a maximised window covers it whole) or minimised to the task bar.
class QWidget;

namespace zeph::platform {

// Shows the top-level `window`, restores it when minimised, raises it above the other windows and
// gives it the focus.
void ShowInFront(QWidget& window);

}  // namespace zeph::platform
