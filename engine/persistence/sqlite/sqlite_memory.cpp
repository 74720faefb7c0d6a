/*
 * Gives SQLite its allocation functions as one table, which Install passes over. A block handed
 * out is preceded by a 16-byte header naming its size class. Take adds that header to the request,
 * rounds up to a class and pops a block from the class's list, going to malloc when the list is
 * empty; Give pushes the block back, or frees it. Resize is made of those two, and SizeOf and
 * RoundUp answer from the same class arithmetic. Each list has a lock of its own, while the total
 * of kept bytes is one atomic shared by them all.
 */
#include "engine/persistence/sqlite/sqlite_memory.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace OrvelEngine::Database::SQLite::SqliteMemory
{
namespace
{

/// Before each block: its class and, for one larger than the classes, its length. It keeps the 16-byte alignment of
/// the heap's blocks.
struct Header
{
    std::uint64_t sizeClass;
    // The whole block, header included. A pooled block holds its class's full size here, not the
    // size asked for.
    std::uint64_t bytes;
};
static_assert(sizeof(Header) == 16);

constexpr std::size_t SmallestClassBytes = 32;
constexpr int SmallestClassShift = 5;
/// Classes grow by a quarter of the power of two below them, so that a block wastes at most a fifth of itself.
constexpr int ClassesPerDoubling = 4;
constexpr std::uint64_t Unpooled = ~std::uint64_t{0};

/// The class of a block of `bytes`, its header included.
constexpr std::size_t ClassOf(std::size_t bytes)
{
    if (bytes <= SmallestClassBytes)
    {
        return 0;
    }
    // Taking one off first puts an exact power of two at the end of its range: 64 gives shift 5
    // and class 4, which is exactly 64 bytes.
    const int shift = std::bit_width(bytes - 1) - 1;
    const std::size_t below = std::size_t{1} << shift;
    const std::size_t step = below / ClassesPerDoubling;
    // For 100 bytes: shift 6, below 64, step 16, so (6 - 5) * 4 + 35 / 16 + 1 = 7. ClassBytes(7)
    // gives 64 + 3 * 16 = 112.
    return static_cast<std::size_t>((shift - SmallestClassShift) * ClassesPerDoubling) + (bytes - 1 - below) / step + 1;
}

constexpr std::size_t ClassBytes(std::size_t sizeClass)
{
    if (sizeClass == 0)
    {
        return SmallestClassBytes;
    }
    const int shift = SmallestClassShift + static_cast<int>((sizeClass - 1) / ClassesPerDoubling);
    const std::size_t below = std::size_t{1} << shift;
    return below + ((sizeClass - 1) % ClassesPerDoubling + 1) * (below / ClassesPerDoubling);
}

constexpr std::size_t LargestClassBytes = LargestPooledBlock + sizeof(Header);
// The largest pooled request, 262,160 bytes with its header, falls in class 53, whose blocks are
// 327,680 bytes.
constexpr std::size_t ClassCount = ClassOf(LargestClassBytes) + 1;
static_assert(ClassBytes(ClassOf(LargestClassBytes)) >= LargestClassBytes);
static_assert(ClassBytes(ClassOf(100)) >= 100 && ClassBytes(ClassOf(100) - 1) < 100);

struct FreeList
{
    std::mutex lock;
    /// Each kept block holds the next one's address where its header was.
    void* first = nullptr;
};

std::array<FreeList, ClassCount> lists;
std::atomic<std::size_t> keptBytes = 0;

Header* HeaderOf(void* memory)
{
    return static_cast<Header*>(memory) - 1;
}

void* Take(int requested)
{
    if (requested < 0)
    {
        return nullptr;
    }
    // A request for 0 still gets a block of the smallest class, so null means only a negative size
    // or a failed malloc.
    const std::size_t bytes = static_cast<std::size_t>(requested) + sizeof(Header);
    if (bytes > LargestClassBytes)
    {
        auto* header = static_cast<Header*>(std::malloc(bytes));
        if (header == nullptr)
        {
            return nullptr;
        }
        *header = {Unpooled, bytes};
        return header + 1;
    }
    const std::size_t sizeClass = ClassOf(bytes);
    void* block = nullptr;
    {
        FreeList& list = lists[sizeClass];
        const std::lock_guard held(list.lock);
        if ((block = list.first) != nullptr)
        {
            // Pops the block: its first bytes hold the next one's address. That link overwrote the
            // header, which is why the header is written anew below.
            std::memcpy(&list.first, block, sizeof(void*));
        }
    }
    if (block != nullptr)
    {
        keptBytes -= ClassBytes(sizeClass);
    }
    else if ((block = std::malloc(ClassBytes(sizeClass))) == nullptr)
    {
        return nullptr;
    }
    auto* header = static_cast<Header*>(block);
    *header = {sizeClass, ClassBytes(sizeClass)};
    return header + 1;
}

void Give(void* memory)
{
    if (memory == nullptr)
    {
        return;
    }
    Header* header = HeaderOf(memory);
    if (header->sizeClass == Unpooled || keptBytes + header->bytes > MostKeptBytes)
    {
        std::free(header);
        return;
    }
    // Added before the block is on its list, so that a thread taking it at once cannot subtract
    // first and wrap the unsigned total.
    keptBytes += header->bytes;
    FreeList& list = lists[header->sizeClass];
    const std::lock_guard held(list.lock);
    // The link goes over the header, so the class and the length must have been read by now.
    std::memcpy(static_cast<void*>(header), &list.first, sizeof(void*));
    list.first = header;
}

int SizeOf(void* memory)
{
    // The usable size, which can exceed the request: 84 bytes are served from a 112-byte block,
    // and this gives 96.
    return memory == nullptr ? 0 : static_cast<int>(HeaderOf(memory)->bytes - sizeof(Header));
}

void* Resize(void* memory, int requested)
{
    if (requested < 0)
    {
        return nullptr;
    }
    const int held = SizeOf(memory);
    // A block keeps its class as it shrinks: SQLite asks for the size again rather than remembering it.
    if (requested <= held)
    {
        return memory;
    }
    void* larger = Take(requested);
    if (larger == nullptr)
    {
        // The old block is untouched and still belongs to the caller.
        return nullptr;
    }
    std::memcpy(larger, memory, static_cast<std::size_t>(held));
    Give(memory);
    return larger;
}

int RoundUp(int requested)
{
    const std::size_t bytes = static_cast<std::size_t>(requested) + sizeof(Header);
    if (bytes > LargestClassBytes)
    {
        return (requested + 7) & ~7;
    }
    // Tells SQLite what it would really get, so 84 becomes 96; asking for 96 leads to the same
    // class.
    return static_cast<int>(ClassBytes(ClassOf(bytes)) - sizeof(Header));
}

int Begin(void*)
{
    return SQLITE_OK;
}

void End(void*) {}

} // namespace

bool Install()
{
    static sqlite3_mem_methods methods{Take, Give, Resize, SizeOf, RoundUp, Begin, End, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}

std::size_t KeptBytes()
{
    return keptBytes;
}

} // namespace OrvelEngine::Database::SQLite::SqliteMemory
