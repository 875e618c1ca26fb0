#pragma once
// The end of the session or a kill asks the program to end: SIGTERM, SIGINT and SIGHUP are turned into
// a call on the main thread, so the program can end through its ordinary close.
#include <functional>

namespace zeph::platform {

// Installs the handler (replacing an earlier one); it runs from the event loop after a signal. An empty
// handler gives the signals back their default action.
void onTerminationSignal(std::function<void()> handler);

}  // namespace zeph::platform
