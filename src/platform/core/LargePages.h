#pragma once
// Large buffers on the processor's large pages: a day's record fills buffers of tens of megabytes, and
// touching them page by page of 4 KiB costs thousands of page faults each.
#include <cstddef>

namespace zeph::platform {

// Asks the system to back the whole 2 MiB stretches of [start, start + bytes) with large pages when
// they are first touched. Only advice: a system without them, or a buffer too small, changes nothing.
void AdviseLargePages(const void* start, std::size_t bytes);

}  // namespace zeph::platform
