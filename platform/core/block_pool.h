#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <new>
#include <utility>

namespace Platform
{

/// Small blocks for the many short-lived objects that a frame makes and drops (callbacks, tweens and what keeps track
/// of them). A block given back stays on its thread's list for its size, and the next one of that size is taken from
/// there rather than from the heap, so that an animation played again costs no allocation. A block may be given back
/// on another thread than the one that took it. Larger blocks go to the heap as usual.
namespace BlockPool
{

/// The largest block kept; anything larger is a plain allocation.
inline constexpr std::size_t LargestBlock = 1024;

/// Whether blocks of both sizes, each at most LargestBlock and at least 1, are taken from the same list.
bool SameSize(std::size_t bytes, std::size_t otherBytes);

void* Take(std::size_t bytes);
void Give(void* block, std::size_t bytes) noexcept;

/// Fills the calling thread's list for blocks of `bytes` until it keeps `count` of them, so that a screen which
/// knows how many it can have alive at once takes them from the heap as it loads rather than in the frames where it
/// first reaches that many. A reserve stays within what a list may keep for its size, as every block given back does,
/// and takes from the heap only what the list lacks. Returns how many the list keeps then.
std::size_t Reserve(std::size_t bytes, std::size_t count);

/// Blocks kept on the calling thread's lists, for all sizes.
std::size_t KeptBlocks();

/// Blocks kept on the calling thread's list for blocks of `bytes`.
std::size_t KeptBlocks(std::size_t bytes);

} // namespace BlockPool

/// A standard allocator over the block pool, for `std::allocate_shared` and node-based containers.
template <class T>
struct PoolAllocator
{
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>& /*other*/) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if constexpr (alignof(T) > alignof(std::max_align_t))
        {
            return static_cast<T*>(::operator new(count * sizeof(T), std::align_val_t(alignof(T))));
        }
        else
        {
            return static_cast<T*>(BlockPool::Take(count * sizeof(T)));
        }
    }

    void deallocate(T* block, std::size_t count) noexcept
    {
        if constexpr (alignof(T) > alignof(std::max_align_t))
        {
            ::operator delete(block, std::align_val_t(alignof(T)));
        }
        else
        {
            BlockPool::Give(block, count * sizeof(T));
        }
    }

    template <class U>
    bool operator==(const PoolAllocator<U>& /*other*/) const noexcept
    {
        return true;
    }
};

/// An ordered map whose nodes come from the block pool, for records that gain and lose entries every frame.
template <class Key, class Mapped, class Compare = std::less<>>
using PooledMap = std::map<Key, Mapped, Compare, PoolAllocator<std::pair<const Key, Mapped>>>;

} // namespace Platform
