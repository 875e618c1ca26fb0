#pragma once
// Working buffers that read as zero without a zeroing pass: their blocks come from calloc, whose fresh
// pages the system zeroes only when they are first touched, so a buffer a run never uses costs nothing.
// Large blocks are given large pages, which cost a page fault per 2 MiB instead of per 4 KiB.
#include "platform/core/LargePages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace zeph::ecganalysis {

// Value-initialising an element leaves the zero bytes calloc gave it. That holds for a block that is
// new: size these buffers from empty (as the record open does), never shrink and grow them again.
template <typename T>
struct ZeroedAllocator {
  static_assert(std::is_trivial_v<T>);
  using value_type = T;

  ZeroedAllocator() = default;
  template <typename U>
  ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    void* block = std::calloc(n, sizeof(T));
    if (!block) throw std::bad_alloc();
    platform::AdviseLargePages(block, n * sizeof(T));
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t) noexcept { std::free(block); }

  template <typename U>
  void construct(U*) noexcept {}
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }

  template <typename U>
  bool operator==(const ZeroedAllocator<U>&) const noexcept {
    return true;
  }
};

template <typename T>
using ZeroedVector = std::vector<T, ZeroedAllocator<T>>;
using ZeroedBytes = ZeroedVector<std::uint8_t>;

}  // namespace zeph::ecganalysis
