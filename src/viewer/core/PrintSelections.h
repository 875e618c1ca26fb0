#pragma once
// The table of strips the reviewer chose for printing: 51 entries, entry 0 always empty, entries 1 to
// 50 the selections. An entry whose start and length are both 0 is free.
#include <array>
#include <cstdint>

namespace zeph::viewer {

struct PrintSelection {
  std::int32_t start = 0;   // mark-stream position of the strip's first sample
  std::int32_t length = 0;  // strip length in seconds
  bool operator==(const PrintSelection&) const = default;
};

inline constexpr int PrintSelectionSlots = 50;
using PrintSelectionTable = std::array<PrintSelection, PrintSelectionSlots + 1>;

enum PrintSelectionMode : std::uint8_t { InsertSelection = 1, RemoveSelection = 2, FindSelection = 3 };

// Mode 2 frees the highest slot whose start is `key` and returns 0; mode 3 returns that slot; a key
// not in the table gives 0 in both modes and changes nothing. Any other mode stores (key, value) in
// the highest free slot and returns it, or returns 0 when all 50 slots are taken; an insert does not
// look for an existing entry of the same start.
std::uint8_t UpdatePrintSelections(PrintSelectionTable& table, std::int32_t key, std::int32_t value,
                                   std::uint8_t mode);

}  // namespace zeph::viewer
