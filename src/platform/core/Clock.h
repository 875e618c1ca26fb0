#pragma once
// The program's one source of time: the millisecond tick count, pacing sleeps and the calendar clock.
// Tests install a FakeClock and drive time themselves.
#include <QDateTime>
#include <cstdint>

namespace zeph::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some start; wraps at 2^32 like the Windows tick count.
  virtual std::uint32_t tickCount() = 0;
  virtual void sleep(std::uint32_t ms) = 0;
  virtual QDateTime now() = 0;
};

class SystemClock final : public Clock {
 public:
  std::uint32_t tickCount() override;
  void sleep(std::uint32_t ms) override;
  QDateTime now() override;
};

// A clock that moves only when told; sleep advances it.
class FakeClock : public Clock {
 public:
  explicit FakeClock(QDateTime start = QDateTime(QDate(2013, 5, 7), QTime(14, 9, 5)), std::uint32_t ticks = 0)
      : now_(start), ticks_(ticks) {}
  std::uint32_t tickCount() override { return ticks_; }
  void sleep(std::uint32_t ms) override { advance(ms); }
  QDateTime now() override { return now_; }
  void advance(std::uint32_t ms) {
    ticks_ += ms;
    now_ = now_.addMSecs(ms);
  }
  void setNow(const QDateTime& when) { now_ = when; }
  void setTicks(std::uint32_t ticks) { ticks_ = ticks; }

 private:
  QDateTime now_;
  std::uint32_t ticks_;
};

Clock& clock();
// Installs a clock (not owned); nullptr returns to the system clock.
void setClock(Clock* clock);

// Windows-style shorthands used throughout the program.
inline std::uint32_t GetTickCount() { return clock().tickCount(); }
inline void Sleep(std::uint32_t ms) { clock().sleep(ms); }

}  // namespace zeph::platform
