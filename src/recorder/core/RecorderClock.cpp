/*
 * Builds the six clock bytes sent with 't' and times intervals on the platform tick count.
 */
#include "recorder/core/RecorderClock.h"

#include "platform/core/Clock.h"

#include <algorithm>

namespace zeph::recorder {

std::array<std::uint8_t, 6> clockBytes(const QDateTime& when) {
  const QTime time = when.time();
  const QDate date = when.date();
  // Day and month go out unconverted. The year is clamped to 0..99 before BCD, so any year before
  // 2000 sends 0.
  return {ByteToBcd(static_cast<std::uint8_t>(time.second())), ByteToBcd(static_cast<std::uint8_t>(time.minute())),
          ByteToBcd(static_cast<std::uint8_t>(time.hour())),   static_cast<std::uint8_t>(date.day()),
          static_cast<std::uint8_t>(date.month()),             ByteToBcd(static_cast<std::uint8_t>(std::clamp(date.year() - 2000, 0, 99)))};
}

void StopWatches::StopWatch(std::int32_t& elapsed, int slot, bool keep) {
  // Elapsed stays 0 unless a valid slot is read with keep set.
  elapsed = 0;
  if (slot < 0 || slot >= static_cast<int>(StopWatchStart.size())) return;
  const std::uint32_t now = zeph::platform::GetTickCount();
  if (!keep) {
    StopWatchStart[slot] = now;
    return;
  }
  // Unsigned subtraction survives a tick-count wrap: a start of 0xFFFFFFF0 and a now of 0x10 give
  // 32.
  elapsed = static_cast<std::int32_t>(now - StopWatchStart[slot]);
}

}  // namespace zeph::recorder
