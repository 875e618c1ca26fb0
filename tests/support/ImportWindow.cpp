#include "support/ImportWindow.h"

#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "shell/core/Language.h"

namespace zeph::test {

ImportWindow::ImportWindow(QDateTime now) : clock(now) {
  zeph::platform::setClock(&clock);
  folder.write("Config.TXT", "Language=English\r\n");
  CreateForms();
}

ImportWindow::~ImportWindow() {
  DestroyForms();
  LanguageIndex = 0;
  zeph::platform::setClock(nullptr);
}

TForm1& ImportWindow::form() const { return *Form1; }

QStringList ImportWindow::messageTexts() const {
  QStringList texts;
  for (const ShownMessage& m : dialogs.messages) texts << m.text;
  return texts;
}

}  // namespace zeph::test
