#pragma once
// The receive thread of the recorder link. It only waits (poll() on the port and on an eventfd that
// wakes it) and hands the waiting bytes to the main thread, where `receiveByte` reads and handles
// them one by one; it waits until the main thread has done so. Calls for the main thread go through
// a queue under a mutex and an eventfd that the main thread's event loop watches, so every hand-over
// is ordered by a lock both threads take. Suspension is a cooperative gate with
// one count, kept under the gate's mutex: Suspend() closes the gate at once (a hand-over still queued
// then does nothing), the thread stops at its next pass, and every suspension takes one resumption.
// The thread never waits on the port's descriptor while the command layer closes it (see
// RecorderLinkState::PortWaitMutex).
#include "recorder/core/RecorderLink.h"

#include <QSocketNotifier>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zeph::recorder {

// The flags the thread shares with the main thread (main-form members).
struct ReceiveThreadFlags {
  std::atomic<std::uint8_t> ThreadStopFlag{0};     // 1: the thread suspends itself at its next pass
  std::atomic<std::int32_t> WaitForCommEvents{1};  // 1: block until the port has bytes; 0: poll without pause
  std::atomic<std::int16_t> HeartBlinkCount{0};    // the on-line monitor's heart picture, counted down here
  std::atomic<std::uint8_t> BreakReportCounter{0}; // a line break is shown while this is non-zero
};

// What the thread has run on the main thread.
struct ReceiveThreadHooks {
  std::function<void()> receiveByte;          // read one byte from the port and handle it
  std::function<void(bool visible)> showHeart;
  std::function<void()> endHeartBlink;        // the beep (unless the sound is off) and the picture hidden
  std::function<void(int number)> showBreakEvent;
};

class ReceiveThread {
 public:
  // Created on the main thread; with createSuspended the gate starts closed (one suspension).
  ReceiveThread(RecorderLinkState& link, ReceiveThreadFlags& flags, ReceiveThreadHooks hooks, bool createSuspended);
  virtual ~ReceiveThread();
  ReceiveThread(const ReceiveThread&) = delete;
  ReceiveThread& operator=(const ReceiveThread&) = delete;

  // One suspension more; the thread stops at its next pass.
  void Suspend();
  // One suspension less (never below none).
  void Resume();
  // Undoes every suspension counted: the thread runs again.
  void ResumeAll();
  int SuspendCount() const;
  bool Suspended() const { return SuspendCount() > 0; }
  // Asks the thread to end; WaitFor (or the destructor) waits until it has.
  void Terminate();
  void WaitFor();
  // Wakes the thread so that it looks at the port and its flags again (e.g. after the port reopened).
  void Wake();

  // Hand-overs made and the longest time from a hand-over's request to its run on the main thread.
  std::uint64_t HandOverCount() const { return handOvers_.load(); }
  std::int64_t LongestHandOverMicros() const { return longestHandOverUs_.load(); }
  void ResetHandOverStats();

 private:
  void Execute();
  bool WaitAtGate();
  void HeartBlink();
  // Hands over what is waiting; false when the thread was asked to end meanwhile.
  bool DrainWaitingBytes();
  // Clears a stop request by suspending; true when it did.
  bool SuspendWhenAsked();
  // Waits for bytes on the port (or a wake-up); false when the thread was asked to end meanwhile.
  bool WaitForPort();
  int WaitingBytes();
  // Runs receiveByte on the main thread once per waiting byte and waits until it has.
  bool HandOverReceivedBytes(int count);
  // A break on the line is shown while BreakReportCounter allows it (real serial ports only).
  void CheckBreak(int fd);
  // Queues a call for the main thread; RunCalls runs the queue there, in order.
  void OnMainThread(std::function<void()> call);
  void RunCalls();

  RecorderLinkState& link_;
  ReceiveThreadFlags& flags_;
  ReceiveThreadHooks hooks_;
  int wakeFd_ = -1;
  std::mutex callsMutex_;
  std::deque<std::function<void()>> calls_;  // under callsMutex_
  int callsFd_ = -1;                          // readable while calls wait
  std::unique_ptr<QSocketNotifier> callsNotifier_;
  std::atomic<bool> terminated_{false};
  mutable std::mutex gateMutex_;
  std::condition_variable gate_;
  int suspensions_ = 0;  // under gateMutex_
  std::atomic<std::uint64_t> handOvers_{0};
  std::atomic<std::int64_t> longestHandOverUs_{0};
  long lastBreakCount_ = -1;
  int breakEventCount_ = 0;
  std::thread thread_;
};

}  // namespace zeph::recorder
