/*
 * Finds, frees or fills entries of the print table, always scanning from slot 50 down to 1, so
 * slot 0 is never read or written.
 */
#include "viewer/core/PrintSelections.h"

namespace zeph::viewer {

std::uint8_t UpdatePrintSelections(PrintSelectionTable& table, std::int32_t key, std::int32_t value,
                                   std::uint8_t mode) {
  if (mode == RemoveSelection || mode == FindSelection) {
    for (int slot = PrintSelectionSlots; slot >= 1; --slot) {
      if (table[slot].start != key) continue;
      if (mode == FindSelection) return static_cast<std::uint8_t>(slot);
      table[slot] = PrintSelection{};
      return 0;
    }
    return 0;
  }
  for (int slot = PrintSelectionSlots; slot >= 1; --slot) {
    // Only an entry with both start and length 0 counts as free; a strip starting at 0 with a
    // nonzero length stays taken.
    if (table[slot] == PrintSelection{}) {
      table[slot] = PrintSelection{key, value};
      return static_cast<std::uint8_t>(slot);
    }
  }
  return 0;
}

}  // namespace zeph::viewer
