#pragma once

#include <cstddef>

namespace zelmar::platform {

/// Room for a buffer of many MB: `size` bytes reading as zero, in large pages where the system
/// gives them, so that filling it takes a fault every 2 MB instead of every 4 KB. Null when the
/// memory is not to be had. Give it back with release_large_memory and the same size.
void* allocate_large_memory(std::size_t size);
void release_large_memory(void* at, std::size_t size);

}  // namespace zelmar::platform
