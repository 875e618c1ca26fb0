#pragma once
// The receive thread of the serial link. This version only exists and waits: it is created, suspended
// and resumed with the counting of the Windows thread, and stopped and joined at exit.
#include <condition_variable>
#include <mutex>
#include <thread>

class RS_OnLine {
 public:
  explicit RS_OnLine(bool createSuspended);
  ~RS_OnLine();
  RS_OnLine(const RS_OnLine&) = delete;
  RS_OnLine& operator=(const RS_OnLine&) = delete;

  // Each Suspend adds one to the suspension count and each Resume takes one away; the thread runs
  // while the count is 0.
  void Suspend();
  void Resume();
  bool Suspended() const;
  // Asks the thread to end; WaitFor returns once it has ended.
  void Terminate();
  void WaitFor();

 private:
  void Execute();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int suspendCount_ = 0;
  bool terminated_ = false;
  std::thread thread_;
};
