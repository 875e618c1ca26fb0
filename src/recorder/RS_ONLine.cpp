#include "recorder/RS_ONLine.h"

#include "recorder/RecorderMainForm.h"

#include <QMetaObject>

#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <future>

namespace {

using Steady = std::chrono::steady_clock;
// While WaitForCommEvents is 0 the thread polls the port this often instead of blocking.
constexpr int kPollingPassMs = 1;

int waitingBytes(int fd) {
  int count = 0;
  if (fd < 0 || ioctl(fd, FIONREAD, &count) != 0) return 0;
  return count;
}

// Breaks the port has seen; -1 where the driver does not count them (pseudo-terminals).
long breakCount(int fd) {
  serial_icounter_struct counters{};
  if (fd < 0 || ioctl(fd, TIOCGICOUNT, &counters) != 0) return -1;
  return counters.brk;
}

}  // namespace

RS_OnLine::RS_OnLine(RecorderMainForm& form, bool createSuspended) : form_(form) {
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (createSuspended) suspensions_ = 1;
  thread_ = std::thread([this] { Execute(); });
}

RS_OnLine::~RS_OnLine() {
  Terminate();
  WaitFor();
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

void RS_OnLine::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

void RS_OnLine::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

void RS_OnLine::Suspend() {
  ++suspensions_;
  Wake();
}

void RS_OnLine::Resume() {
  {
    std::lock_guard lock(gateMutex_);
    if (suspensions_ > 0) --suspensions_;
  }
  gate_.notify_all();
  Wake();
}

void RS_OnLine::Terminate() {
  {
    std::lock_guard lock(gateMutex_);
    terminated_ = true;
  }
  gate_.notify_all();
  Wake();
}

void RS_OnLine::ResetHandOverStats() {
  handOvers_ = 0;
  longestHandOverUs_ = 0;
}

bool RS_OnLine::WaitAtGate() {
  std::unique_lock lock(gateMutex_);
  gate_.wait(lock, [&] { return terminated_.load() || suspensions_.load() == 0; });
  return !terminated_;
}

void RS_OnLine::HeartBlink() {
  std::int16_t count = form_.HeartBlinkCount.load();
  if (count > 1) {
    form_.HeartBlinkCount = --count;
    QMetaObject::invokeMethod(this, [this] { form_.ShowHeartImage(true); }, Qt::QueuedConnection);
  }
  if (count == 1) {
    QMetaObject::invokeMethod(this, [this] { form_.EndHeartBlink(); }, Qt::QueuedConnection);
    form_.HeartBlinkCount = 0;
  }
}

void RS_OnLine::CheckBreak(int fd) {
  const long breaks = breakCount(fd);
  if (breaks < 0) return;
  const bool newBreak = lastBreakCount_ >= 0 && breaks != lastBreakCount_;
  lastBreakCount_ = breaks;
  if (!newBreak || form_.BreakReportCounter == 0) return;
  form_.WaitForCommEvents = 0;
  form_.BreakReportCounter = 0;
  const int number = breakEventCount_++;
  QMetaObject::invokeMethod(this, [this, number] { form_.ShowBreakEvent(number); }, Qt::QueuedConnection);
}

bool RS_OnLine::HandOverReceivedBytes(int count) {
  auto done = std::make_shared<std::promise<void>>();
  auto finished = done->get_future();
  const auto requested = Steady::now();
  QMetaObject::invokeMethod(
      this,
      [this, done, requested, count] {
        const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - requested).count();
        if (delay > longestHandOverUs_.load()) longestHandOverUs_ = delay;
        ++handOvers_;
        // A suspension made after the request wins: the bytes belong to whoever suspended the thread.
        for (int i = 0; i < count && !Suspended() && !terminated_; ++i) form_.ReceiveByte();
        done->set_value();
      },
      Qt::QueuedConnection);
  while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
    if (terminated_) return false;
  return true;
}

void RS_OnLine::Execute() {
  while (WaitAtGate()) {
    HeartBlink();
    // Drain what is waiting.
    for (int waiting = 0; !terminated_ && !Suspended() && (waiting = waitingBytes(form_.ComHandle.load())) > 0;)
      if (!HandOverReceivedBytes(waiting)) return;
    if (terminated_) return;
    if (form_.ThreadStopFlag && form_.CardFormatActive == 0) {
      form_.ThreadStopFlag = 0;
      form_.WaitForCommEvents = 1;
      ++form_.ThreadSuspendCount;
      Suspend();
      continue;
    }
    if (Suspended()) continue;
    const int fd = form_.ComHandle.load();
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd, POLLIN, 0}};
    const int timeout = form_.WaitForCommEvents ? -1 : kPollingPassMs;
    const int ready = ::poll(fds, fd >= 0 ? 2 : 1, timeout);
    if (fds[0].revents & POLLIN) {
      std::uint64_t value = 0;
      [[maybe_unused]] const auto got = ::read(wakeFd_, &value, sizeof value);
    }
    if (ready <= 0 || fd < 0) continue;
    CheckBreak(fd);
    if (fds[1].revents & POLLIN) {
      if (!Suspended() && !HandOverReceivedBytes(std::max(1, waitingBytes(fd)))) return;
    } else if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      ::poll(nullptr, 0, 10);  // a port without a peer: do not spin
    }
  }
}
