/*
 * Maps anonymous memory, trims it to start on a 2 MB boundary and asks for huge pages where the
 * system knows them.
 */
#ifndef _WIN32

#include <sys/mman.h>

#include <cstdint>

#include "core/platform/large_memory.h"

namespace zelmar::platform {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

void* allocate_large_memory(std::size_t size) {
  // mapped with a large page's worth more, so that the buffer can start on a large page
  const std::size_t mapped = size + kLargePage;
  void* at = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(at);
  // Rounds up to the next multiple of 2 MB: a mapping at 3 MB gives 4 MB, so 1 MB is cut off in
  // front and 1 MB behind. An already aligned start loses the whole extra 2 MB behind.
  const std::uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
  if (aligned > start) ::munmap(at, aligned - start);
  const std::uintptr_t end = aligned + size, mapped_end = start + mapped;
  if (mapped_end > end) ::munmap(reinterpret_cast<void*>(end), mapped_end - end);
#ifdef MADV_HUGEPAGE
  ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
}

void release_large_memory(void* at, std::size_t size) { ::munmap(at, size); }

}  // namespace zelmar::platform

#endif
