// The keys of the program's dialogs, its patient-data page and its report form, pressed as a user
// presses them: Enter on the focused button presses that button and in a field the default button, Esc
// cancels (the report form, which has no Cancel, closes), Tab leaves a memo and Ctrl+Tab types a tab.
#include "ecganalysis/PrintReport.h"
#include "online/OnLineControl.h"
#include "online/ShowProgress.h"
#include "recorder/ConfigDev.h"
#include "recorder/RS232.h"
#include "shell/PVNMain.h"
#include "shell/ParamSet.h"
#include "support/ProgramForms.h"
#include "viewer/GraphicSelect.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// The tests show each dialog, put the focus on one control with Press and count button clicks with
// QSignalSpy to see what Enter or Esc did. Press asserts that the control really holds its
// window's focus before the key goes in, so a control that takes no focus fails by name instead of
// the key landing elsewhere. Each test builds its own ProgramForms and reaches the forms through
// their globals.
void Press(QWidget* focus, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  focus->setFocus();
  ASSERT_EQ(focus->window()->focusWidget(), focus) << focus->objectName().toStdString() << " takes no focus";
  QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

// One row per dialog: where Enter and Esc are pressed, and which buttons' clicks are counted.
struct DialogCase {
  const char* name;
  QWidget* dialog;
  QAbstractButton* cancel;
  QAbstractButton* ok;
  QWidget* field;  // Enter here presses OK; none where OK would start an on-line run
};

TEST(DialogKeysInForms, EveryDialogTakesEnterOnTheFocusedButtonEnterInAFieldAndEsc) {
  zeph::test::ProgramForms forms;
  const DialogCase dialogs[] = {
      {"Set Parameters", PSetForm, PSetForm->BitBtn3, PSetForm->BitBtn4, PSetForm->Edit1},
      {"Holter Configuration", Config, Config->BitBtn2, Config->BitBtn1, Config->RadioButton1},
      {"RS 232 Parameters", RS232SET, RS232SET->BitBtn3, RS232SET->BitBtn1, RS232SET->ComboBox2},
      {"Number of Graphics", GSelect, GSelect->SpeedButton2, GSelect->SpeedButton1, GSelect->RadioButton1},
      {"ON-LINE Control Configuration", ControlForm, ControlForm->BitBtn2, ControlForm->BitBtn1, nullptr},
  };
  for (const DialogCase& d : dialogs) {
    // The spies live for all three presses of one dialog, so their counts add up: Esc expects 2
    // because Enter on Cancel already made 1.
    QSignalSpy cancel(d.cancel, &QAbstractButton::clicked), ok(d.ok, &QAbstractButton::clicked);
    d.dialog->show();
    Press(d.cancel, Qt::Key_Return);
    EXPECT_EQ(cancel.count(), 1) << d.name << ": Enter on the focused Cancel";
    EXPECT_EQ(ok.count(), 0) << d.name << ": Enter on Cancel never presses OK";
    EXPECT_FALSE(d.dialog->isVisible()) << d.name;

    d.dialog->show();
    Press(d.cancel, Qt::Key_Escape);
    EXPECT_EQ(cancel.count(), 2) << d.name << ": Esc is Cancel";
    EXPECT_FALSE(d.dialog->isVisible()) << d.name;

    // A case with no field, here the on-line control dialog, checks only Cancel.
    if (!d.field) continue;
    d.dialog->show();
    Press(d.field, Qt::Key_Return);
    EXPECT_EQ(ok.count(), 1) << d.name << ": Enter in a field presses OK";
    // Hidden here whether or not OK closed it, so the next case starts from a hidden dialog.
    d.dialog->hide();
  }
}

TEST(DialogKeysInForms, AToolButtonWithTheFocusIsPressedByEnter) {
  zeph::test::ProgramForms forms;
  QSignalSpy vo2(ControlForm->SpeedButton1, &QToolButton::clicked), ok(ControlForm->BitBtn1, &QPushButton::clicked);
  ControlForm->show();
  // Enabled by hand so that the key reaches the tool button at all.
  ControlForm->SpeedButton1->setEnabled(true);
  // Key_Enter with KeypadModifier is the keypad's Enter, a different key from Return.
  Press(ControlForm->SpeedButton1, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(vo2.count(), 1);
  EXPECT_EQ(ok.count(), 0);
  ControlForm->hide();
}

TEST(DialogKeysInForms, ThePatientPageTakesEnterAndItsEscNeverPutsTheMonitorAway) {
  zeph::test::ProgramForms forms;
  TProgressForm& page = *ProgressForm;
  QSignalSpy ok(page.BitBtn1, &QPushButton::clicked), cancel(page.BitBtn2, &QPushButton::clicked);
  // Alone, the page may be cancelled; ShowPageOverMonitor below switches it to the mode where Esc
  // must do nothing.
  page.ShowPageAlone(true);
  page.show();
  Press(page.BitBtn1, Qt::Key_Return);
  EXPECT_EQ(ok.count(), 1) << "Enter on the focused OK";
  Press(page.Edit3, Qt::Key_Return);
  EXPECT_EQ(ok.count(), 2) << "Enter in a field presses OK";
  EXPECT_EQ(cancel.count(), 0);
  Press(page.Edit1, Qt::Key_Escape);
  EXPECT_EQ(cancel.count(), 1) << "Esc cancels the page standing alone";
  EXPECT_FALSE(page.isVisible());

  // Over the monitor Esc does nothing: the window is the monitor, and a run would end with it.
  page.show();
  page.ShowPageOverMonitor(0);
  Press(page.Edit1, Qt::Key_Escape);
  // Still 1 from the Esc pressed while the page stood alone.
  EXPECT_EQ(cancel.count(), 1);
  EXPECT_TRUE(page.isVisible());
  EXPECT_TRUE(page.PatDataPanel->isVisible());
  page.hide();
}

TEST(DialogKeysInForms, TheReportFormLetsTabLeaveItsMemosTakesEnterAndClosesOnEsc) {
  zeph::test::ProgramForms forms;
  TForm6& report = *Form6;
  report.show();
  Press(report.Memo1, Qt::Key_Tab);
  EXPECT_NE(report.focusWidget(), report.Memo1) << "Tab leaves the conclusion";
  EXPECT_EQ(report.Memo1->toPlainText(), "");
  // Plain Tab left the memo empty; with Ctrl the tab goes into the text.
  Press(report.Memo1, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(report.Memo1->toPlainText(), "\t") << "Ctrl+Tab types a tab";
  // The memo keeps Return as a line break, so the text grows from "\t" to "\t\n".
  Press(report.Memo1, Qt::Key_Return);
  EXPECT_EQ(report.Memo1->toPlainText(), "\t\n") << "Enter in a memo is a new line";

  QSignalSpy print(report.BitBtn1, &QPushButton::clicked), contrast(report.SpeedButton1, &QToolButton::clicked);
  Press(report.Edit1, Qt::Key_Return);
  EXPECT_EQ(print.count(), 1) << "Enter in the reviewer's field presses PRINT";
  // PRINT with nothing analysed answers with exactly one message.
  EXPECT_EQ(forms.dialogs.messages.size(), 1u) << "no analysed record to print";
  Press(report.SpeedButton1, Qt::Key_Return);
  EXPECT_EQ(contrast.count(), 1) << "Enter on the focused tool button";
  // From here PRINT is disabled, so the next Enter in the field must leave its count at 1.
  ASSERT_FALSE(report.BitBtn1->isEnabled()) << "the grid contrast panel disables PRINT";
  Press(report.Edit1, Qt::Key_Return);
  EXPECT_EQ(print.count(), 1) << "a disabled PRINT is not pressed";
  Press(report.SpeedButton1, Qt::Key_Return);
  EXPECT_EQ(contrast.count(), 2);

  Press(report.Edit1, Qt::Key_Escape);
  EXPECT_FALSE(report.isVisible()) << "Esc closes the form";
  // Closing with Esc adds no message to the one PRINT already gave.
  EXPECT_EQ(forms.dialogs.messages.size(), 1u);
}

}  // namespace
