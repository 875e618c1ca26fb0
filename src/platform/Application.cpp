#include "platform/Application.h"

#include "platform/Dialogs.h"

#include <exception>

namespace zeph::platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowException(std::current_exception());
    return false;
  }
}

void ShowException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    dialogs().showError(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    dialogs().showError(QStringLiteral("Unknown error"));
  }
}

}  // namespace zeph::platform
