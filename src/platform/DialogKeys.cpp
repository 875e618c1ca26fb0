/*
 * Key handling for dialog-like forms, done through event filters parented to the widget they
 * watch, so each filter is deleted with that widget. The form's filter sees only the key presses
 * that its controls left unused and passed up to it.
 */
#include "platform/DialogKeys.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>

namespace zeph::platform {

namespace {

// A button that Enter presses when it has the focus: a push or tool button, not a check box or a
// radio button, on which Enter means the form's default button as in every other field.
QAbstractButton* FocusedPushButton(const QWidget& form) {
  // The focus is read from the whole window, then kept only when the button lies inside `form`: a
  // focused button of another part of the window does not count.
  auto* button = qobject_cast<QAbstractButton*>(form.window()->focusWidget());
  if (!button || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) return nullptr;
  return form.isAncestorOf(button) ? button : nullptr;
}

void Press(QAbstractButton* button) {
  if (button && button->isEnabled() && button->isVisible()) button->click();
}

class DialogKeyFilter : public QObject {
 public:
  DialogKeyFilter(QWidget& form, DialogKeyActions actions)
      : QObject(&form), form_(form), defaultButton_(actions.defaultButton), escape_(std::move(actions.escape)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &form_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is dropped so that the keypad's Enter counts like Return; any other
    // modifier, as in Ctrl+Enter, leaves the key to others.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier) return false;
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        QAbstractButton* focused = FocusedPushButton(form_);
        // The key is used up even when nothing is pressed, as when the default button is null,
        // deleted or disabled.
        Press(focused ? focused : defaultButton_.data());
        return true;
      }
      case Qt::Key_Escape:
        if (escape_) escape_();
        else form_.window()->close();
        return true;
      default: return false;
    }
  }

 private:
  QWidget& form_;
  QPointer<QAbstractButton> defaultButton_;
  std::function<void()> escape_;
};

class MemoTabFilter : public QObject {
 public:
  explicit MemoTabFilter(QPlainTextEdit& memo) : QObject(&memo), memo_(memo) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &memo_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl alone only; the press is used up even in a read-only memo, where it types nothing.
    if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier) return false;
    if (!memo_.isReadOnly()) memo_.insertPlainText(QStringLiteral("\t"));
    return true;
  }

 private:
  QPlainTextEdit& memo_;
};

}  // namespace

void InstallDialogKeys(QWidget& form, DialogKeyActions actions) {
  form.installEventFilter(new DialogKeyFilter(form, std::move(actions)));
}

void LetTabLeaveMemo(QPlainTextEdit& memo) {
  memo.setTabChangesFocus(true);
  memo.installEventFilter(new MemoTabFilter(memo));
}

}  // namespace zeph::platform
