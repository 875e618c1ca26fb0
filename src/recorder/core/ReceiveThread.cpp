#include "recorder/core/ReceiveThread.h"


#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>

namespace zeph::recorder {

namespace {

using Steady = std::chrono::steady_clock;
// While WaitForCommEvents is 0 the thread polls the port this often instead of blocking.
constexpr int kPollingPassMs = 1;

// Breaks the port has seen; -1 where the driver does not count them (pseudo-terminals).
long breakCount(int fd) {
  serial_icounter_struct counters{};
  if (fd < 0 || ioctl(fd, TIOCGICOUNT, &counters) != 0) return -1;
  return counters.brk;
}

}  // namespace

ReceiveThread::ReceiveThread(RecorderLinkState& link, ReceiveThreadFlags& flags, ReceiveThreadHooks hooks,
                             bool createSuspended)
    : link_(link), flags_(flags), hooks_(std::move(hooks)) {
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  callsFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  callsNotifier_ = std::make_unique<QSocketNotifier>(callsFd_, QSocketNotifier::Read);
  QObject::connect(callsNotifier_.get(), &QSocketNotifier::activated, callsNotifier_.get(), [this] { RunCalls(); });
  if (createSuspended) suspensions_ = 1;
  link_.InterruptPortWait = [this] { Wake(); };
  thread_ = std::thread([this] { Execute(); });
}

ReceiveThread::~ReceiveThread() {
  Terminate();
  WaitFor();
  link_.InterruptPortWait = nullptr;
  callsNotifier_.reset();
  for (int fd : {wakeFd_, callsFd_})
    if (fd >= 0) ::close(fd);
}

void ReceiveThread::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

void ReceiveThread::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

void ReceiveThread::Suspend() {
  {
    std::lock_guard lock(gateMutex_);
    ++suspensions_;
  }
  Wake();
}

void ReceiveThread::Resume() {
  {
    std::lock_guard lock(gateMutex_);
    if (suspensions_ > 0) --suspensions_;
  }
  gate_.notify_all();
  Wake();
}

void ReceiveThread::ResumeAll() {
  {
    std::lock_guard lock(gateMutex_);
    suspensions_ = 0;
  }
  gate_.notify_all();
  Wake();
}

int ReceiveThread::SuspendCount() const {
  std::lock_guard lock(gateMutex_);
  return suspensions_;
}

void ReceiveThread::Terminate() {
  {
    std::lock_guard lock(gateMutex_);
    terminated_ = true;
  }
  gate_.notify_all();
  Wake();
}

void ReceiveThread::ResetHandOverStats() {
  handOvers_ = 0;
  longestHandOverUs_ = 0;
}

bool ReceiveThread::WaitAtGate() {
  std::unique_lock lock(gateMutex_);
  gate_.wait(lock, [&] { return terminated_.load() || suspensions_ == 0; });
  return !terminated_;
}

void ReceiveThread::OnMainThread(std::function<void()> call) {
  {
    std::lock_guard lock(callsMutex_);
    calls_.push_back(std::move(call));
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(callsFd_, &one, sizeof one);
}

void ReceiveThread::RunCalls() {
  std::uint64_t count = 0;
  [[maybe_unused]] const auto got = ::read(callsFd_, &count, sizeof count);
  for (;;) {
    std::function<void()> call;
    {
      std::lock_guard lock(callsMutex_);
      if (calls_.empty()) return;
      call = std::move(calls_.front());
      calls_.pop_front();
    }
    call();  // may run a nested event loop (a message box), which runs later calls first
  }
}

// The on-line monitor sets the count to 20 at every beat, at any moment: the count is lowered only
// from the value it still holds, so a new beat is never overwritten.
void ReceiveThread::HeartBlink() {
  std::int16_t count = flags_.HeartBlinkCount.load();
  while (count > 1 && !flags_.HeartBlinkCount.compare_exchange_weak(count, static_cast<std::int16_t>(count - 1))) {
  }
  if (count > 1) {
    --count;
    OnMainThread([this] { hooks_.showHeart(true); });
  }
  if (count == 1 && flags_.HeartBlinkCount.compare_exchange_strong(count, 0)) OnMainThread([this] { hooks_.endHeartBlink(); });
}

void ReceiveThread::CheckBreak(int fd) {
  const long breaks = breakCount(fd);
  if (breaks < 0) return;
  const bool newBreak = lastBreakCount_ >= 0 && breaks != lastBreakCount_;
  lastBreakCount_ = breaks;
  if (!newBreak || flags_.BreakReportCounter == 0) return;
  flags_.WaitForCommEvents = 0;
  flags_.BreakReportCounter = 0;
  const int number = breakEventCount_++;
  OnMainThread([this, number] { hooks_.showBreakEvent(number); });
}

int ReceiveThread::WaitingBytes() {
  std::lock_guard lock(link_.PortWaitMutex);
  const int fd = link_.ComHandle.load();
  int count = 0;
  if (fd < 0 || ioctl(fd, FIONREAD, &count) != 0) return 0;
  return count;
}

bool ReceiveThread::HandOverReceivedBytes(int count) {
  auto done = std::make_shared<std::promise<void>>();
  auto finished = done->get_future();
  const auto requested = Steady::now();
  OnMainThread([this, done, requested, count] {
    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - requested).count();
    if (delay > longestHandOverUs_.load()) longestHandOverUs_ = delay;
    ++handOvers_;
    // A suspension made after the request wins: the bytes belong to whoever suspended the thread.
    for (int i = 0; i < count && !Suspended() && !terminated_; ++i) hooks_.receiveByte();
    done->set_value();
  });
  while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
    if (terminated_) return false;
  return true;
}

bool ReceiveThread::DrainWaitingBytes() {
  for (int waiting = 0; !terminated_ && !Suspended() && (waiting = WaitingBytes()) > 0;)
    if (!HandOverReceivedBytes(waiting)) return false;
  return !terminated_;
}

// The suspension is counted under the gate's mutex, in the same count the main thread resumes: a
// resumption comes either before it (and the thread suspends, counted) or after it (and the thread
// runs on), never between a count and a suspension that the two threads see differently.
bool ReceiveThread::SuspendWhenAsked() {
  if (!flags_.ThreadStopFlag || link_.CardFormatActive != 0) return false;
  flags_.ThreadStopFlag = 0;
  flags_.WaitForCommEvents = 1;
  Suspend();
  return true;
}

bool ReceiveThread::WaitForPort() {
  pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {-1, POLLIN, 0}};
  const int timeout = flags_.WaitForCommEvents ? -1 : kPollingPassMs;
  int ready = 0;
  {
    // Held while the port's descriptor is in use here: the command layer takes it before closing
    // the port, after it has woken this wait.
    std::unique_lock lock(link_.PortWaitMutex);
    fds[1].fd = link_.ComHandle.load();
    if (fds[1].fd < 0) lock.unlock();  // without a port only the wake-up is waited for
    ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout);
    if (ready > 0 && fds[1].fd >= 0) CheckBreak(fds[1].fd);
  }
  if (fds[0].revents & POLLIN) {
    std::uint64_t value = 0;
    [[maybe_unused]] const auto got = ::read(wakeFd_, &value, sizeof value);
  }
  if (ready <= 0 || fds[1].fd < 0) return true;
  if (fds[1].revents & POLLIN) return Suspended() || HandOverReceivedBytes(std::max(1, WaitingBytes()));
  if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) ::poll(nullptr, 0, 10);  // a port without a peer: do not spin
  return true;
}

void ReceiveThread::Execute() {
  while (WaitAtGate()) {
    HeartBlink();
    if (!DrainWaitingBytes()) return;
    if (SuspendWhenAsked() || Suspended()) continue;
    if (!WaitForPort()) return;
  }
}

}  // namespace zeph::recorder
