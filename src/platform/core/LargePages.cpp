/*
 * Rounds a buffer inward to whole 2 MiB stretches and advises the kernel to back them with large
 * pages; the result of madvise is not checked.
 */
#include "platform/core/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace zeph::platform {

void AdviseLargePages(const void* start, std::size_t bytes) {
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(start);
  // First rounds up and last rounds down: a buffer of 5 MiB at 0x201000 gives first 0x400000 and
  // last 0x600000, which is one large page.
  const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
  if (bytes < kLargePage || last <= first) return;
  madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace zeph::platform
