/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call on the main thread through a socket pair. The
 * signal handler writes one byte to one end, and a QSocketNotifier on the other end reads it from
 * the event loop and runs the installed handler. The pair and its notifier are made once, for the
 * first handler that is not empty, and then kept.
 */
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zeph::platform {
namespace {

int signalPipe[2] = {-1, -1};
std::function<void()> installedHandler;

// Only an async-signal-safe write happens in the signal handler itself.
void notifyMainThread(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

bool createSignalPipe() {
  if (signalPipe[0] >= 0) return true;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return false;
  ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char bytes[16];
    [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], bytes, sizeof bytes);
    if (installedHandler) installedHandler();
  });
  return true;
}

}  // namespace

void onTerminationSignal(std::function<void()> handler) {
  installedHandler = std::move(handler);
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  action.sa_handler = installedHandler && createSignalPipe() ? notifyMainThread : SIG_DFL;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace zeph::platform
