/*
 * Keeps one allocation counter for each thread and offers two ways of feeding it. In a sanitized
 * build the sanitizer's own allocator calls a hook; otherwise the allocation functions are defined
 * here, add to the counter and pass the request on to the C library.
 */
#include "tests/support/heap_count.h"

#include <cerrno>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// The test is nested because a compiler without __has_feature could not parse its use in the same
// condition.
#define ORVEL_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVEL_SANITIZED_HEAP 1
#endif

namespace
{
// Being thread-local, it needs no lock, and other threads' allocations do not disturb a
// measurement.
thread_local std::int64_t heapAllocations = 0;
}

#ifdef ORVEL_SANITIZED_HEAP

#include <sanitizer/allocator_interface.h>

namespace
{

void CountMalloc(const volatile void*, std::size_t)
{
    ++heapAllocations;
}

void IgnoreFree(const volatile void*) {}

// Installed during static initialisation, so blocks taken earlier are not counted.
const bool hooked = __sanitizer_install_malloc_and_free_hooks(CountMalloc, IgnoreFree) != 0;

} // namespace

std::int64_t Testing::HeapAllocations()
{
    // -1 tells a caller that there is no count, which 0 would hide.
    return hooked ? heapAllocations : -1;
}

#else

// The C library's own allocator, under the names it exports beside the usual ones.
extern "C"
{
    void* __libc_malloc(std::size_t size);
    void* __libc_calloc(std::size_t count, std::size_t size);
    void* __libc_realloc(void* memory, std::size_t size);
    void* __libc_memalign(std::size_t alignment, std::size_t size);

    void* malloc(std::size_t size) noexcept
    {
        ++heapAllocations;
        return __libc_malloc(size);
    }

    void* calloc(std::size_t count, std::size_t size) noexcept
    {
        ++heapAllocations;
        return __libc_calloc(count, size);
    }

    void* realloc(void* memory, std::size_t size) noexcept
    {
        // A call counts even when the block is resized in place or the request fails.
        ++heapAllocations;
        return __libc_realloc(memory, size);
    }

    // Aligned blocks come from the same heap: the C++ library takes its over-aligned objects so, and a C library
    // or driver may take any of its blocks so.
    void* memalign(std::size_t alignment, std::size_t size) noexcept
    {
        ++heapAllocations;
        return __libc_memalign(alignment, size);
    }

    void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
    {
        ++heapAllocations;
        return __libc_memalign(alignment, size);
    }

    int posix_memalign(void** memory, std::size_t alignment, std::size_t size) noexcept
    {
        // With 8-byte pointers 16 passes, 4 is no multiple of 8, and 24 is refused because 24 & 23
        // is 16. Zero passes both of those tests and needs its own.
        if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0)
        {
            return EINVAL;
        }
        ++heapAllocations;
        void* block = __libc_memalign(alignment, size);
        if (!block)
        {
            // The caller's pointer stays untouched on failure.
            return ENOMEM;
        }
        *memory = block;
        return 0;
    }
}

std::int64_t Testing::HeapAllocations()
{
    return heapAllocations;
}

#endif
