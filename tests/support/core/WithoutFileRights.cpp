/*
 * Reads the calling thread's capability sets, keeps a copy, clears the two file-access
 * capabilities from the effective set and writes the sets back. The destructor writes the copy
 * back only when a capability was actually dropped. A thread holding neither capability is active
 * with nothing changed.
 */
#include "support/core/WithoutFileRights.h"

#include <cerrno>
#include <cstring>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zeph::test {
namespace {

// Version 3 spreads capabilities over two 32-bit data words, hence the two-element array.
bool capabilities(bool set, __user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};  // pid 0: the calling thread
  return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

}  // namespace

WithoutFileRights::WithoutFileRights() {
  __user_cap_data_struct data[2] = {};
  if (!capabilities(false, data)) {
    skipReason_ = QString("cannot read the thread's capabilities: ") + std::strerror(errno);
    return;
  }
  for (int word = 0; word < 2; ++word) {
    saved_[word * 3] = data[word].effective;
    saved_[word * 3 + 1] = data[word].permitted;
    saved_[word * 3 + 2] = data[word].inheritable;
  }
  bool held = false;
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
    // Capability n sits in word n / 32 at bit n % 32; CAP_DAC_READ_SEARCH, 2, is word 0 bit 2.
    std::uint32_t& effective = data[cap / 32].effective;
    held = held || (effective & (1u << (cap % 32)));
    effective &= ~(1u << (cap % 32));
  }
  // Only the effective set is cleared and the permitted set is kept, which is what lets the
  // destructor raise the capabilities again.
  if (held && !capabilities(true, data)) {
    skipReason_ = QString("cannot drop the file capabilities: ") + std::strerror(errno);
    return;
  }
  dropped_ = held;
  active_ = true;
}

WithoutFileRights::~WithoutFileRights() {
  if (!dropped_) return;
  __user_cap_data_struct data[2] = {};
  for (int word = 0; word < 2; ++word) {
    data[word].effective = saved_[word * 3];
    data[word].permitted = saved_[word * 3 + 1];
    data[word].inheritable = saved_[word * 3 + 2];
  }
  capabilities(true, data);
}

}  // namespace zeph::test
