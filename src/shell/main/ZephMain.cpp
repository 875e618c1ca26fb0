// The program entry: the application titled "ZEPH", its command line read, its working folder
// claimed, its forms created in their fixed order, a study named on the command line opened once the
// main window is up, and the event loop until the main window closes.
#include "platform/Application.h"
#include "platform/core/QtTranslations.h"
#include "shell/Forms.h"
#include "shell/WorkingFolderClaim.h"
#include "shell/core/Language.h"
#include "shell/core/StartOptions.h"

#include <QDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  zeph::platform::Application app(argc, argv);
  QApplication::setApplicationName("ZEPH");
  const zeph::shell::StartCommandLine command = zeph::shell::ParseStartOptions(QApplication::arguments());
  if (!command.options) {
    std::fputs(qPrintable(command.output), command.exitCode == 0 ? stdout : stderr);
    return command.exitCode;
  }
  const auto lock = zeph::shell::claimWorkingFolder(QDir::currentPath());
  if (!lock) return 1;
  // Until the settings name a language the program speaks Bulgarian, and so does Qt.
  zeph::platform::useQtTexts(LanguageIndex);
  const zeph::shell::StartOptions options = *command.options;
  return RunApplication([&options] {
    CreateForms();
    // Once the window is shown maximised, so that the study's views take its size.
    QTimer::singleShot(0, [options] { OpenStartStudy(options); });
  });
}
