#pragma once
// Rounds in which the receive thread takes a stop request and suspends itself while the main thread
// resumes it as fast as it can. A resumption lost between the thread's count and its suspension
// leaves the thread suspended for good: that round never ends.
#include <QElapsedTimer>

#include <atomic>
#include <cstdint>
#include <functional>

namespace zeph::test {

// As many rounds as two seconds allow (thousands on any machine); the number of the round that got
// stuck (waited on for half a minute), or -1 when none did.
inline int stuckSelfSuspensionRound(std::atomic<std::uint8_t>& stopFlag, const std::function<void()>& resumeAll) {
  QElapsedTimer stress;
  stress.start();
  for (int round = 0; round < 50000 && stress.elapsed() < 2000; ++round) {
    stopFlag = 1;
    QElapsedTimer stuck;
    stuck.start();
    while (stopFlag != 0 && stuck.elapsed() < 30000) resumeAll();
    if (stopFlag != 0) return round;
  }
  return -1;
}

}  // namespace zeph::test
