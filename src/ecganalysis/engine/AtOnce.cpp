#include "ecganalysis/engine/AtOnce.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace zeph::ecganalysis {

// The processors this process may run on (fewer than the machine has when it is bound to some).
int ProcessorCount() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int PiecesFor(std::int64_t samples) {
  constexpr std::int64_t kShortest = std::int64_t{1} << 16;
  return static_cast<int>(std::clamp<std::int64_t>(samples / kShortest, 1, ProcessorCount()));
}

}  // namespace zeph::ecganalysis
