#include "recorder/RS_ONLine.h"

RS_OnLine::RS_OnLine(bool createSuspended) : suspendCount_(createSuspended ? 1 : 0) {
  thread_ = std::thread([this] { Execute(); });
}

RS_OnLine::~RS_OnLine() {
  Terminate();
  WaitFor();
}

void RS_OnLine::Suspend() {
  std::lock_guard lock(mutex_);
  ++suspendCount_;
}

void RS_OnLine::Resume() {
  {
    std::lock_guard lock(mutex_);
    if (suspendCount_ > 0) --suspendCount_;
  }
  changed_.notify_all();
}

bool RS_OnLine::Suspended() const {
  std::lock_guard lock(mutex_);
  return suspendCount_ > 0;
}

void RS_OnLine::Terminate() {
  {
    std::lock_guard lock(mutex_);
    terminated_ = true;
  }
  changed_.notify_all();
}

void RS_OnLine::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

void RS_OnLine::Execute() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return terminated_; });
}
