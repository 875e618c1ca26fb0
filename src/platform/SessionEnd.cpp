#include "platform/SessionEnd.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSessionManager>

#include <utility>

namespace zeph::platform {
namespace {

class SessionListener final : public QObject {
 public:
  explicit SessionListener(SessionEndHandlers handlers) : QObject(qApp), handlers_(std::move(handlers)) {
    // Qt asks for the work from within the session manager's request and answers it once the handler
    // returns: the connection is direct.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
      if (handlers_.saveWork) handlers_.saveWork();
    }, Qt::DirectConnection);
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == qApp && event->type() == QEvent::Quit && handlers_.quit) handlers_.quit();
    return false;
  }

 private:
  SessionEndHandlers handlers_;
};

QPointer<SessionListener> listener;  // gone with the application

}  // namespace

void onSessionEnd(SessionEndHandlers handlers) {
  delete listener.data();
  if ((handlers.saveWork || handlers.quit) && qApp) listener = new SessionListener(std::move(handlers));
}

}  // namespace zeph::platform
