/*
 * Checks the key handling that InstallDialogKeys and LetTabLeaveMemo add to a form. Enter presses
 * the focused button, or else the form's default button. Esc runs the form's escape action, or
 * else closes the window. Tab moves the focus out of a memo, while Ctrl+Tab types a tab. Each test
 * builds a DialogForm, which installs both before it shows the window, then clicks keys on a
 * chosen widget and checks click counts, focus and text. The field outside the form checks that
 * keys there are not taken as the form's.
 */
#include "platform/DialogKeys.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A form with a field, a check box, a memo, a tool button and a default button, inside a window that
// has a field of its own outside the form.
struct DialogForm {
  QWidget window;
  QWidget* form = new QWidget(&window);
  QLineEdit* outside = new QLineEdit(&window);
  QLineEdit* field = new QLineEdit(form);
  QCheckBox* box = new QCheckBox("box", form);
  QPlainTextEdit* memo = new QPlainTextEdit(form);
  QToolButton* tool = new QToolButton(form);
  QPushButton* ok = new QPushButton("OK", form);
  int escapes = 0;

  // With ownEscape false, actions.escape stays empty, so Esc falls back to closing the window.
  explicit DialogForm(bool ownEscape) {
    auto* layout = new QVBoxLayout(form);
    for (QWidget* w : std::initializer_list<QWidget*>{field, box, memo, tool, ok}) layout->addWidget(w);
    auto* outer = new QVBoxLayout(&window);
    outer->addWidget(form);
    outer->addWidget(outside);
    // ok becomes the default button; the escape action starts empty and is filled in only when
    // asked for.
    zeph::platform::DialogKeyActions actions{ok, {}};
    if (ownEscape) actions.escape = [this] { ++escapes; };
    zeph::platform::InstallDialogKeys(*form, actions);
    zeph::platform::LetTabLeaveMemo(*memo);
    // The window is shown so that setFocus and the simulated keys reach the widgets.
    window.show();
  }
  // The key pressed where the focus is, as a user presses it.
  void press(QWidget* focus, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Focus is set before the click so the key arrives the way a user's would, at the widget that
    // has the focus.
    focus->setFocus();
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
  }
};

TEST(DialogKeys, EnterPressesTheFocusedButtonElseTheDefaultOne) {
  DialogForm d(true);
  QSignalSpy ok(d.ok, &QPushButton::clicked), tool(d.tool, &QToolButton::clicked);
  struct Case {
    const char* where;
    QWidget* focus;
    int key;
    Qt::KeyboardModifiers modifiers;
    int okPresses, toolPresses;
  };
  // The cases run in order on one form. For example, Enter in the check box clicks OK once and the
  // tool button not at all. The memo case leaves a newline in the memo, which is checked after the
  // loop.
  const Case cases[] = {
      {"tool button, Enter", d.tool, Qt::Key_Return, Qt::NoModifier, 0, 1},
      {"OK, keypad Enter", d.ok, Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
      {"field", d.field, Qt::Key_Return, Qt::NoModifier, 1, 0},
      {"check box", d.box, Qt::Key_Return, Qt::NoModifier, 1, 0},
      {"memo (a new line)", d.memo, Qt::Key_Return, Qt::NoModifier, 0, 0},
      {"outside the form", d.outside, Qt::Key_Return, Qt::NoModifier, 0, 0},
  };
  for (const Case& c : cases) {
    // The spies are cleared for each case, so each count belongs to that case alone.
    ok.clear();
    tool.clear();
    d.press(c.focus, c.key, c.modifiers);
    EXPECT_EQ(ok.count(), c.okPresses) << c.where;
    EXPECT_EQ(tool.count(), c.toolPresses) << c.where;
  }
  EXPECT_FALSE(d.box->isChecked()) << "Enter never ticks a box";
  EXPECT_EQ(d.memo->toPlainText(), "\n");
  // Disabling the default button checks that Enter in a field then clicks nothing.
  d.ok->setEnabled(false);
  ok.clear();
  d.press(d.field, Qt::Key_Return);
  EXPECT_EQ(ok.count(), 0) << "a disabled default button is not pressed";
}

TEST(DialogKeys, EscRunsTheFormsEscapeOrClosesItsWindow) {
  DialogForm own(true);
  own.press(own.field, Qt::Key_Escape);
  EXPECT_EQ(own.escapes, 1);
  EXPECT_TRUE(own.window.isVisible());
  own.press(own.outside, Qt::Key_Escape);
  EXPECT_EQ(own.escapes, 1) << "a key outside the form is not the form's";

  DialogForm plain(false);
  plain.press(plain.field, Qt::Key_Escape);
  EXPECT_FALSE(plain.window.isVisible());
}

TEST(DialogKeys, TabLeavesAMemoAndCtrlTabTypesATab) {
  DialogForm d(true);
  d.memo->setFocus();
  // Tab from the memo goes to the next widget in the layout, the tool button, and types nothing
  // into the memo.
  QTest::keyClick(d.memo, Qt::Key_Tab);
  EXPECT_EQ(d.window.focusWidget(), d.tool);
  EXPECT_EQ(d.memo->toPlainText(), "");
  d.memo->setFocus();
  QTest::keyClick(d.memo, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(d.window.focusWidget(), d.box);
  d.memo->setFocus();
  // With Ctrl, the tab goes into the memo's text and the focus stays there.
  QTest::keyClick(d.memo, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(d.memo->toPlainText(), "\t");
  EXPECT_EQ(d.window.focusWidget(), d.memo);
}

}  // namespace
