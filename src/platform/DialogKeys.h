#pragma once
// The keys of a form that takes input like a dialog (a dialog, the patient-data page, the report
// form): Enter presses the push or tool button that has the focus, else the form's default button;
// Esc closes the form or does what the form gives it to do. A memo lets Tab move on to the next
// control like every other field, and types a tab character on Ctrl+Tab.
#include <functional>

class QAbstractButton;
class QPlainTextEdit;
class QWidget;

namespace zeph::platform {

struct DialogKeyActions {
  QAbstractButton* defaultButton = nullptr;  // pressed by Enter when no button has the focus
  std::function<void()> escape;              // Esc; empty: the form's window is closed
};

// The keys above for the keys that `form` and its controls leave unused (a memo keeps its Enter, a
// drop-down list its Enter and Esc). `form` may be a part of a window: keys typed elsewhere in the
// window are not its own.
void InstallDialogKeys(QWidget& form, DialogKeyActions actions);

// Tab and Shift+Tab move the focus out of `memo`; Ctrl+Tab types a tab character into it.
void LetTabLeaveMemo(QPlainTextEdit& memo);

}  // namespace zeph::platform
