/*
 * Gives each apnoea class its fixed attributes, maps marker codes back to classes, and fills the
 * fixed-capacity event tables of each class.
 */
#include "diagrams/core/ApnoeaResults.h"

#include <algorithm>

namespace zeph::diagrams {

const ApnoeaClassInfo& InfoOf(ApnoeaClass c) {
  static const ApnoeaClassInfo info[] = {
      {1000, 2, 'C', 31, " Central Dur. "},
      {10000, 0, 'O', 32, " Obstructive Dur. "},
      {10000, 1, 'M', 33, " Mixed Dur. "},
      {10000, 3, 'H', 30, " HypoApnea Dur. "},
  };
  // Indexed by the enum's value, so the rows must stay in the order of ApnoeaClass's enumerators.
  return info[int(c)];
}

bool ClassOfMarker(int code, ApnoeaClass& out) {
  // For a code that no class uses, returns false and leaves `out` as it was.
  for (ApnoeaClass c : ApnoeaClasses) {
    if (InfoOf(c).markerCode == code) {
      out = c;
      return true;
    }
  }
  return false;
}

void ApnoeaEventTable::clear() {
  std::fill(DurationMs.begin(), DurationMs.end(), 0);
  std::fill(StartSample.begin(), StartSample.end(), 0);
  count = 0;
  dropped = 0;
}

void ApnoeaEventTable::add(std::int32_t durationMs, std::int32_t startSample) {
  // When the arrays are full, the event is only counted in dropped, so count never exceeds the
  // capacity.
  if (std::size_t(count) >= DurationMs.size()) {
    ++dropped;
    return;
  }
  DurationMs[std::size_t(count)] = durationMs;
  StartSample[std::size_t(count)] = startSample;
  ++count;
}

ApnoeaEventTable& ApnoeaEventTables::of(ApnoeaClass c) {
  switch (c) {
    case ApnoeaClass::Central: return central;
    case ApnoeaClass::Obstructive: return obstructive;
    case ApnoeaClass::Mixed: return mixed;
    // Any value not named above also returns the hypopnoea table.
    default: return hypopnoea;
  }
}

const ApnoeaEventTable& ApnoeaEventTables::of(ApnoeaClass c) const {
  // The non-const overload only selects a member, so casting away const here writes nothing.
  return const_cast<ApnoeaEventTables&>(*this).of(c);
}

void ApnoeaEventTables::clear() {
  for (ApnoeaClass c : ApnoeaClasses) of(c).clear();
}

}  // namespace zeph::diagrams
