/*
 * Takes zeroed memory from VirtualAlloc; release passes size 0 because MEM_RELEASE accepts nothing
 * else.
 */
#ifdef _WIN32

#include <windows.h>

#include "core/platform/large_memory.h"

namespace zelmar::platform {

void* allocate_large_memory(std::size_t size) {
  return ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void release_large_memory(void* at, std::size_t) { ::VirtualFree(at, 0, MEM_RELEASE); }

}  // namespace zelmar::platform

#endif
