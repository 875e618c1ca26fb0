// Qt's own texts (standard buttons, file dialogs) follow the language the user picks.
#include "shell/PVNMain.h"
#include "support/ProgramForms.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A button box made on the spot takes its Cancel text from the translators installed at that
// moment, so it shows the current language.
QString cancelText() {
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text();
}

}  // namespace

// Choosing Bulgarian and then English from the language menu must each change Qt's standard button
// and file-dialog texts for anything made afterwards.
TEST(QtTextsLanguage, TheLanguageMenuSwitchesQtsOwnTextsInTheDialogsMadeAfterwards) {
  zeph::test::ProgramForms forms;
  TForm1& f = forms.form();
  f.MenuItem("BulgarianLg")->trigger();
  EXPECT_EQ(cancelText(), QString::fromUtf8("Отказ"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8("Преглед на:"));
  f.MenuItem("EnglishLg")->trigger();
  EXPECT_EQ(cancelText(), "Cancel");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
}
