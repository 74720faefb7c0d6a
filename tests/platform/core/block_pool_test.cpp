#include "platform/core/block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace Platform
{
namespace
{

TEST(BlockPool, AGivenBlockIsTakenAgainForItsSizeWhereverItWasGiven)
{
    void* first = BlockPool::Take(40);
    BlockPool::Give(first, 40);
    // Sizes share a list in steps of sixteen bytes.
    void* again = BlockPool::Take(48);
    void* other = BlockPool::Take(40);
    EXPECT_EQ(again, first);
    EXPECT_NE(other, first);
    BlockPool::Give(other, 40);
    BlockPool::Give(again, 48);

    // A block taken on another thread is kept by the one that gives it back.
    void* fromWorker = nullptr;
    std::thread([&] { fromWorker = BlockPool::Take(100); }).join();
    const std::size_t kept = BlockPool::KeptBlocks();
    BlockPool::Give(fromWorker, 100);
    EXPECT_EQ(BlockPool::KeptBlocks(), kept + 1);
    EXPECT_EQ(BlockPool::Take(112), fromWorker);
    BlockPool::Give(fromWorker, 112);

    // Larger blocks are plain allocations, and a thread's kept blocks go with it.
    void* large = BlockPool::Take(BlockPool::LargestBlock + 1);
    BlockPool::Give(large, BlockPool::LargestBlock + 1);
    std::thread([] {
        BlockPool::Give(BlockPool::Take(16), 16);
        EXPECT_EQ(BlockPool::KeptBlocks(), 1);
    }).join();
}

TEST(BlockPool, SharedObjectsMadeOverThePoolAreDestroyedAndTheirBlockReused)
{
    auto counter = std::make_shared<int>(0);
    struct Holder
    {
        std::shared_ptr<int> counter;
        ~Holder() { ++*counter; }
    };
    const void* first = nullptr;
    {
        const auto held = std::allocate_shared<Holder>(PoolAllocator<Holder>(), counter);
        first = held.get();
    }
    EXPECT_EQ(*counter, 1);
    const auto again = std::allocate_shared<Holder>(PoolAllocator<Holder>(), counter);
    EXPECT_EQ(again.get(), first);
}

TEST(BlockPool, AReserveIsTakenFromTheListAndKeepsToTheLimitOfItsSize)
{
    // On a thread of its own, so that the lists start empty.
    std::thread([] {
        EXPECT_EQ(BlockPool::Reserve(160, 3), 3);
        EXPECT_EQ(BlockPool::KeptBlocks(), 3);
        // A reserve takes from the heap only what the list lacks.
        void* taken = BlockPool::Take(150);
        EXPECT_EQ(BlockPool::KeptBlocks(160), 2);
        EXPECT_EQ(BlockPool::Reserve(160, 3), 3);
        BlockPool::Give(taken, 150);
        EXPECT_EQ(BlockPool::KeptBlocks(160), 4);
        std::vector<void*> reserved;
        for (int block = 0; block < 4; ++block)
        {
            reserved.push_back(BlockPool::Take(160));
        }
        EXPECT_EQ(BlockPool::KeptBlocks(160), 0);
        EXPECT_NE(std::find(reserved.begin(), reserved.end(), taken), reserved.end());
        for (void* block : reserved)
        {
            BlockPool::Give(block, 160);
        }

        // A size keeps no more than 64 KiB, reserved or given back: 410 blocks of 160 bytes.
        EXPECT_EQ(BlockPool::Reserve(160, 100000), 410);
        // A block from the heap, as one taken from an empty list would be.
        void* more = std::malloc(160);
        BlockPool::Give(BlockPool::Take(160), 160);
        BlockPool::Give(more, 160);
        EXPECT_EQ(BlockPool::KeptBlocks(160), 410);
        EXPECT_EQ(BlockPool::KeptBlocks(), 410);
        // Larger blocks are never kept.
        EXPECT_EQ(BlockPool::Reserve(BlockPool::LargestBlock + 1, 4), 0);
    }).join();
}

// Only the address sanitizer's build can tell a kept block, so only that build has the case.
#if defined(__has_feature) && __has_feature(address_sanitizer)
TEST(BlockPool, ABlockGivenBackTwiceStopsTheSanitizersBuild)
{
    // Kept twice, the block would be handed to the next two users at once, and to every one after them.
    EXPECT_DEATH(
        {
            void* block = BlockPool::Take(40);
            BlockPool::Give(block, 40);
            BlockPool::Give(block, 40);
        },
        "given back twice");
}
#endif

} // namespace
} // namespace Platform
