/*
 * Finds a beat's class fill and converts artefact-zone seconds into samples.
 */
#include "ecganalysis/core/MarkStreamCodes.h"

namespace zeph::ecg {

std::uint8_t BeatFill(MarkSpan marks, std::int64_t r) {
  if (Inside(marks, r + 2) && marks[r + 2] < 0xC0) return ClassBits(marks[r + 2]);
  if (Inside(marks, r)) return ClassBits(marks[r]);
  return 0;
}

std::int64_t ZoneSamples(unsigned seconds) {
  // Example: 2 s is 2000 / 7.8 = 256.4, truncated to 256 samples.
  return static_cast<std::int64_t>(seconds * 1000.0 / kMsPerSample);
}

}  // namespace zeph::ecg
