#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/WindowFit.h"

#include <QWidget>

#include <exception>

namespace zeph::platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    const bool result = QApplication::notify(receiver, event);
    // After the window's own show handler has set its captions, before the window appears.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) {
      if (auto* widget = qobject_cast<QWidget*>(receiver); widget && widget->isWindow()) fitWindowToTexts(widget);
    }
    return result;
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
