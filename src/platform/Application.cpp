#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/ProgramShow.h"
#include "platform/WindowFit.h"
#include "platform/core/PlatformLanguage.h"
#include "platform/core/SystemErrorText.h"

#include <QShowEvent>
#include <QWidget>

#include <cerrno>
#include <exception>
#include <new>

namespace zeph::platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    const bool result = QApplication::notify(receiver, event);
    // After the window's own show handler has set its captions, before the window appears; a restore
    // changes no caption.
    const bool shown = event->type() == QEvent::Show && shownByProgram(*static_cast<QShowEvent*>(event));
    if (shown || event->type() == QEvent::WindowTitleChange) {
      if (auto* widget = qobject_cast<QWidget*>(receiver); widget && widget->isWindow()) fitWindowToTexts(widget);
    }
    return result;
  } catch (...) {
    ShowException(std::current_exception());
    return false;
  }
}

// The user reads what stopped the action in the interface language; the exception's own text, meant
// for a developer, goes to the log only.
void ShowException(std::exception_ptr error) {
  const QString stopped = platformText("Действието не можа да бъде завършено: ", "The action could not be completed: ");
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    qWarning("ZEPH: an action ran out of memory");
    dialogs().showError(stopped + systemErrorText(ENOMEM) + ".");
  } catch (const std::exception& e) {
    qWarning("ZEPH: an action stopped on an unexpected error: %s", e.what());
    dialogs().showError(stopped + platformText("неочаквана грешка в програмата.", "an unexpected error in the program."));
  } catch (...) {
    qWarning("ZEPH: an action stopped on an unexpected error of unknown kind");
    dialogs().showError(stopped + platformText("неочаквана грешка в програмата.", "an unexpected error in the program."));
  }
}

}  // namespace zeph::platform
