#include "tools/bench/allocations.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local std::int64_t allocationCount = 0;
}

std::int64_t Bench::AllocationCount()
{
    return allocationCount;
}

// Replaced as well, since a sanitizer's own version would not match the delete below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocationCount;
    return std::malloc(size ? size : 1);
}

void* operator new(std::size_t size)
{
    if (void* memory = operator new(size, std::nothrow))
    {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
