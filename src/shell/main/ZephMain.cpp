// The program entry: the application titled "ZEPH", its working folder claimed, its forms created in
// their fixed order, and the event loop until the main window closes.
#include "platform/Application.h"
#include "platform/core/QtTranslations.h"
#include "shell/Forms.h"
#include "shell/WorkingFolderClaim.h"
#include "shell/core/Language.h"

#include <QDir>

int main(int argc, char** argv) {
  zeph::platform::Application app(argc, argv);
  QApplication::setApplicationName("ZEPH");
  const auto lock = zeph::shell::claimWorkingFolder(QDir::currentPath());
  if (!lock) return 1;
  // Until the settings name a language the program speaks Bulgarian, and so does Qt.
  zeph::platform::useQtTexts(LanguageIndex);
  return RunApplication([] { CreateForms(); });
}
