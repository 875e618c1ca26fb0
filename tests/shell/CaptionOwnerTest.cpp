// A caption row names a control of its own form's window, never one of a dialog that the form owns.
#include "shell/PVNMain.h"
#include "support/ProgramForms.h"
#include "viewer/GraphicSelect.h"

#include <QRadioButton>

#include <gtest/gtest.h>

TEST(CaptionOwner, TheMainFormsRowsLeaveTheGraphicSelectionsButtonsAlone) {
  zeph::test::ProgramForms forms;
  ASSERT_EQ(GSelect->parent(), Form1) << "the dialog is owned by the main form, as the fault needs";
  const QString one = GSelect->RadioButton1->text(), all = GSelect->RadioButton2->text();
  for (const int language : {0, 1}) {
    forms.form().ApplyLanguage(language);
    EXPECT_EQ(GSelect->RadioButton1->text(), one);
    EXPECT_EQ(GSelect->RadioButton2->text(), all);
  }
}
