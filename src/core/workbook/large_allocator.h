#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "core/platform/large_memory.h"

namespace zelmar {

/// The allocator of a reader's large buffers (a sheet's cells, a workbook stream): a buffer of
/// a MB or more in large pages (platform::allocate_large_memory), a smaller one from the heap.
/// Elements made without a value are left as the memory holds them (zero for a large buffer),
/// so that a buffer about to be read into is not filled first.
template <class T>
struct LargeAllocator {
  using value_type = T;
  static constexpr std::size_t kLarge = std::size_t{1} << 20;

  LargeAllocator() = default;
  template <class U>
  constexpr LargeAllocator(const LargeAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kLarge) return std::allocator<T>().allocate(n);
    void* at = platform::allocate_large_memory(bytes);
    if (!at) throw std::bad_alloc();
    return static_cast<T*>(at);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) < kLarge)
      std::allocator<T>().deallocate(p, n);
    else
      platform::release_large_memory(p, n * sizeof(T));
  }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const LargeAllocator<U>&) const noexcept {
    return true;
  }
};

/// Bytes read from a file, such as a workbook stream.
using LargeBytes = std::vector<char, LargeAllocator<char>>;

}  // namespace zelmar
