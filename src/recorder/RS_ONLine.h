#pragma once
// The receive thread. It only waits (poll() on the port and an eventfd) and hands the waiting bytes
// to the main thread, where RecorderMainForm::ReceiveByte reads and handles them one by one; it waits
// until the main thread has done so. Suspension is a cooperative gate: Suspend() closes it at once (a hand-over
// still queued then does nothing), the thread stops at its next pass, and Resume() reopens it.
#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class RecorderMainForm;

class RS_OnLine : public QObject {
  Q_OBJECT
 public:
  // Created on the main thread; with createSuspended the gate starts closed (one suspension).
  RS_OnLine(RecorderMainForm& form, bool createSuspended);
  ~RS_OnLine() override;

  void Suspend();
  void Resume();
  // Asks the thread to end; WaitFor (or the destructor) waits until it has.
  void Terminate();
  void WaitFor();
  bool Suspended() const { return suspensions_.load() > 0; }
  // Wakes the thread so that it looks at the port and its flags again (e.g. after the port reopened).
  void Wake();

  // Hand-overs made and the longest time from a hand-over's request to its run on the main thread.
  std::uint64_t HandOverCount() const { return handOvers_.load(); }
  std::int64_t LongestHandOverMicros() const { return longestHandOverUs_.load(); }
  void ResetHandOverStats();

 private:
  void Execute();
  void HeartBlink();
  // Runs ReceiveByte on the main thread once per waiting byte and waits until it has.
  bool HandOverReceivedBytes(int count);
  bool WaitAtGate();
  // A break on the line is shown while BreakReportCounter allows it (real serial ports only).
  void CheckBreak(int fd);

  RecorderMainForm& form_;
  int wakeFd_ = -1;
  std::atomic<bool> terminated_{false};
  std::atomic<int> suspensions_{0};
  std::mutex gateMutex_;
  std::condition_variable gate_;
  std::atomic<std::uint64_t> handOvers_{0};
  std::atomic<std::int64_t> longestHandOverUs_{0};
  long lastBreakCount_ = -1;
  int breakEventCount_ = 0;
  std::thread thread_;
};
