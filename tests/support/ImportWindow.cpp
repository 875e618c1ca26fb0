#include "support/ImportWindow.h"

#include "shell/Forms.h"
#include "shell/PVNMain.h"

namespace zeph::test {

ImportWindow::ImportWindow(QDateTime now) : clock(now) {
  folder.write("Config.TXT", "Language=English\r\n");
  CreateForms();
}

ImportWindow::~ImportWindow() {
  DestroyForms();
}

TForm1& ImportWindow::form() const { return *Form1; }

QStringList ImportWindow::messageTexts() const {
  QStringList texts;
  for (const ShownMessage& m : dialogs.messages) texts << m.text;
  return texts;
}

}  // namespace zeph::test
