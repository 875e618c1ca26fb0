/*
 * Gives the program one switchable time source: clock() returns an installed clock when set,
 * otherwise a SystemClock. The installed clock is not owned.
 */
#include "platform/core/Clock.h"

#include <QElapsedTimer>
#include <QThread>

namespace zeph::platform {
namespace {
Clock* installed = nullptr;
}

std::uint32_t SystemClock::tickCount() {
  // The timer starts on the first call, so ticks count from then; the cast below wraps at 2^32.
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return static_cast<std::uint32_t>(timer.elapsed());
}

void SystemClock::sleep(std::uint32_t ms) { QThread::msleep(ms); }

QDateTime SystemClock::now() { return QDateTime::currentDateTime(); }

Clock& clock() {
  static SystemClock system;
  return installed ? *installed : system;
}

void setClock(Clock* c) { installed = c; }

}  // namespace zeph::platform
