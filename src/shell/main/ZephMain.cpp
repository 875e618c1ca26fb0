// The program entry: creates the forms in their fixed order and runs the event loop.
#include "platform/Application.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"

#include <exception>

int main(int argc, char** argv) {
  zeph::platform::Application app(argc, argv);
  QApplication::setApplicationName("ZEPH");
  QApplication::setApplicationDisplayName("ZEPH");
  try {
    CreateForms();
    Form1->showMaximized();
    const int result = QApplication::exec();
    DestroyForms();
    return result;
  } catch (...) {
    zeph::platform::ShowException(std::current_exception());
    return 0;
  }
}
