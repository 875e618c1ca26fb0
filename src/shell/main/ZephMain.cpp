// The program entry: the application titled "ZEPH", its forms created in their fixed order, and the
// event loop until the main window closes.
#include "platform/Application.h"
#include "shell/Forms.h"

int main(int argc, char** argv) {
  zeph::platform::Application app(argc, argv);
  QApplication::setApplicationName("ZEPH");
  QApplication::setApplicationDisplayName("ZEPH");
  return RunApplication([] { CreateForms(); });
}
