#pragma once

#include <cstdint>

namespace Testing
{

/// How many blocks the calling thread has taken from the C heap so far: every malloc, calloc, realloc and aligned
/// block, and so every operator new, also those of the C libraries underneath. Under a sanitizer its allocator counts
/// them.
std::int64_t HeapAllocations();

} // namespace Testing
