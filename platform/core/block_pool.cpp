#include "platform/core/block_pool.h"

#include <array>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEL_POISON_KEPT_BLOCKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORVEL_POISON_KEPT_BLOCKS 1
#endif

#ifdef ORVEL_POISON_KEPT_BLOCKS
#include <cstdio>
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace Platform::BlockPool
{
namespace
{

constexpr std::size_t Granule = 16;
constexpr std::size_t Sizes = LargestBlock / Granule;
/// What each size may keep, so that a burst of one size does not hold its memory for good.
constexpr std::size_t KeptBytesPerSize = 64 * 1024;

struct FreeBlock
{
    FreeBlock* next;
};

/// A kept block is poisoned but for its link to the next, so that a use after it was given back is still caught under
/// the address sanitizer, and its leak checker still follows the list.
void Hide([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes)
{
#ifdef ORVEL_POISON_KEPT_BLOCKS
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(FreeBlock), bytes - sizeof(FreeBlock));
#endif
}

/// A block that is given back while it is kept, or after it was freed, would be handed out to two owners at once:
/// its body is poisoned then, so the sanitizer's build stops there as it does at a double free.
void CheckNotKept([[maybe_unused]] void* block)
{
#ifdef ORVEL_POISON_KEPT_BLOCKS
    if (__asan_address_is_poisoned(static_cast<char*>(block) + sizeof(FreeBlock)) != 0)
    {
        std::fprintf(stderr, "BlockPool: block %p was given back twice\n", block);
        __sanitizer_print_stack_trace();
        std::abort();
    }
#endif
}

void Show([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes)
{
#ifdef ORVEL_POISON_KEPT_BLOCKS
    ASAN_UNPOISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(FreeBlock), bytes - sizeof(FreeBlock));
#endif
}

struct Lists
{
    std::array<FreeBlock*, Sizes> heads{};
    std::array<std::size_t, Sizes> counts{};

    ~Lists();
};

/// Set once the thread's lists are gone; blocks given back later, as its last objects are destroyed, are freed.
thread_local bool listsGone = false;
thread_local Lists lists;

Lists::~Lists()
{
    listsGone = true;
    for (std::size_t size = 0; size < Sizes; ++size)
    {
        const std::size_t bytes = (size + 1) * Granule;
        while (FreeBlock* block = heads[size])
        {
            Show(block, bytes);
            heads[size] = block->next;
            std::free(block);
        }
        counts[size] = 0;
    }
}

/// The list index for a block of `bytes`, which is at most LargestBlock and at least 1.
std::size_t SizeOf(std::size_t bytes)
{
    return (bytes - 1) / Granule;
}

/// Whether the list of `size` may keep one more block, under the rule that no size holds more than its share.
bool HasRoom(std::size_t size)
{
    return !listsGone && lists.counts[size] * (size + 1) * Granule < KeptBytesPerSize;
}

/// Puts `block` on the list of `size`, which has room for it.
void Keep(void* block, std::size_t size)
{
    auto* kept = static_cast<FreeBlock*>(block);
    kept->next = lists.heads[size];
    lists.heads[size] = kept;
    ++lists.counts[size];
    Hide(block, (size + 1) * Granule);
}

} // namespace

bool SameSize(std::size_t bytes, std::size_t otherBytes)
{
    return SizeOf(bytes) == SizeOf(otherBytes);
}

void* Take(std::size_t bytes)
{
    if (bytes == 0 || bytes > LargestBlock)
    {
        return ::operator new(bytes);
    }
    const std::size_t size = SizeOf(bytes);
    const std::size_t rounded = (size + 1) * Granule;
    if (!listsGone)
    {
        if (FreeBlock* block = lists.heads[size])
        {
            Show(block, rounded);
            lists.heads[size] = block->next;
            --lists.counts[size];
            return block;
        }
    }
    if (void* block = std::malloc(rounded))
    {
        return block;
    }
    throw std::bad_alloc();
}

void Give(void* block, std::size_t bytes) noexcept
{
    if (block == nullptr)
    {
        return;
    }
    if (bytes == 0 || bytes > LargestBlock)
    {
        ::operator delete(block);
        return;
    }
    CheckNotKept(block);
    const std::size_t size = SizeOf(bytes);
    if (!HasRoom(size))
    {
        std::free(block);
        return;
    }
    Keep(block, size);
}

std::size_t Reserve(std::size_t bytes, std::size_t count)
{
    if (bytes == 0 || bytes > LargestBlock || listsGone)
    {
        return 0;
    }
    const std::size_t size = SizeOf(bytes);
    while (lists.counts[size] < count && HasRoom(size))
    {
        void* block = std::malloc((size + 1) * Granule);
        if (block == nullptr)
        {
            // Too few kept blocks only cost later frames their allocations.
            break;
        }
        Keep(block, size);
    }
    return lists.counts[size];
}

std::size_t KeptBlocks()
{
    if (listsGone)
    {
        return 0;
    }
    std::size_t kept = 0;
    for (const std::size_t count : lists.counts)
    {
        kept += count;
    }
    return kept;
}

std::size_t KeptBlocks(std::size_t bytes)
{
    if (bytes == 0 || bytes > LargestBlock || listsGone)
    {
        return 0;
    }
    return lists.counts[SizeOf(bytes)];
}

} // namespace Platform::BlockPool
