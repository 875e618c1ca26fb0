#pragma once
// The end of the desktop session (a logout): the session manager first asks the program to save its
// work (QGuiApplication::commitDataRequest), then tells it to quit. Nobody is at the screen to answer.
#include <functional>

namespace zeph::platform {

struct SessionEndHandlers {
  // The session manager asks for the work: what the program holds is saved, and the program goes on
  // as it was, since another program may yet cancel the end.
  std::function<void()> saveWork;
  // A quit reached the application: the session manager's at the end of the session, or the
  // program's own at the end of its close (the handler tells them apart).
  std::function<void()> quit;
};

// Installs the handlers, replacing earlier ones; empty handlers stop listening.
void onSessionEnd(SessionEndHandlers handlers);

}  // namespace zeph::platform
