// What a picture thread allocated and the message thread freed goes back to the system once
// the memory is given back, after a large picture freed before had lifted the allocator's
// thresholds.
#include "FreedMemory.h"
#include "MemoryFigures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
double ResidentMB()
{
    long pages = 0, resident = 0;
    if (auto* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return (double)resident * (double)sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

// Seen from outside, so that the compiler keeps every block it could otherwise leave out.
void* volatile g_lastBlock = nullptr;

void* Touched(size_t bytes)
{
    auto* block = std::malloc(bytes);
    if (block != nullptr)
        std::memset(block, 0x5a, bytes);
    g_lastBlock = block;
    return g_lastBlock;
}
} // namespace

TEST(FreedMemory, GivesBackWhatAPictureThreadAllocatedOnceItIsFreed)
{
    if (!MemoryFigures::kMeaningful)
        GTEST_SKIP() << MemoryFigures::kWhyNot;
    Vantor::FreedMemory::SetUpAllocator();

    constexpr size_t kMB = 1024 * 1024;
    // A large picture (a page's backdrop) decoded and let go of: by default this lifts the
    // size from which blocks get a mapping of their own, and what a heap keeps at its top.
    std::free(Touched(24 * kMB));

    const auto before = ResidentMB();
    // A page's pictures, decoded on a thread of their own (so in a heap of that thread's)...
    std::vector<void*> pictures;
    std::thread(
        [&]
        {
            for (int i = 0; i < 40; ++i)
                pictures.push_back(Touched(kMB - 4096 * (size_t)(i % 3)));
        })
        .join();
    ASSERT_GT(ResidentMB(), before + 30.0);

    // ... let go of when the page goes, on the message thread.
    for (auto* picture : pictures)
        std::free(picture);
    Vantor::FreedMemory::GiveBack();
    EXPECT_LT(ResidentMB(), before + 3.0);
}
