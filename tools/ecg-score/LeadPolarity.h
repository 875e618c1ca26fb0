#pragma once
// Which way the normal beats' QRS points on one channel. The VES detection takes channel 2 to be the
// recorder's second lead, whose QRS is negative; a record whose channel 2 is upright misleads it.
#include <cstdint>
#include <vector>

namespace zeph::scoring {

struct QrsPolarityCount {
  long upright = 0;   // normal beats whose largest deflection from the baseline is positive
  long negative = 0;  // normal beats whose largest deflection is negative
  bool mostlyUpright() const { return upright > negative; }
};

// Counts the normal beats (code 33 in `marks`, which runs parallel to `channel`) by the sign of the
// channel's largest deflection within 94 ms of the beat, measured from the most frequent sample value
// of the second around it. Beats too near either end are left out.
QrsPolarityCount CountQrsPolarity(const std::vector<std::uint8_t>& channel, const std::vector<std::uint8_t>& marks);

}  // namespace zeph::scoring
