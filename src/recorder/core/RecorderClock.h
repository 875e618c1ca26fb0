#pragma once
// The clock bytes sent to the recorders with 't', and the stopwatches.
#include "recorder/formats/Bcd.h"

#include <QDateTime>

#include <array>
#include <cstdint>

namespace zeph::recorder {

// Seconds, minutes, hours in BCD, day and month as plain numbers, year - 2000 in BCD.
std::array<std::uint8_t, 6> clockBytes(const QDateTime& when);

// Ten millisecond stopwatches on the tick count (slot 0 the on-line beats, slot 1 the link silence).
struct StopWatches {
  std::array<std::uint32_t, 10> StopWatchStart{};
  // elapsed = ticks since the slot's start (wrapping difference); keep false restarts it and gives 0.
  // A slot outside 0..9 gives 0 and changes nothing.
  void StopWatch(std::int32_t& elapsed, int slot, bool keep);
};

}  // namespace zeph::recorder
