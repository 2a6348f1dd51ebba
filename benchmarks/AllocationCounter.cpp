// Kept in a translation unit of its own, apart from the code that allocates.
//
// Counts at the C allocator, which every allocation of the process reaches:
// operator new (the library's calls malloc), the framework's HeapBlock and
// MemoryBlock (malloc, calloc, realloc) and the protocol library. The
// executable's definitions take the place of the C library's for the whole
// process; they forward to the C library's own entry points.
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>

extern "C"
{
    void* __libc_malloc(size_t size);
    void* __libc_calloc(size_t count, size_t size);
    void* __libc_realloc(void* block, size_t size);
}

namespace
{
std::atomic<long long> allocations{0};
// Constant-initialised and in the executable itself, so reaching it never allocates.
thread_local long long threadAllocations = 0;
} // namespace

long long AllocationCount() noexcept
{
    return allocations.load(std::memory_order_relaxed);
}

long long AllocationCountOnThisThread() noexcept
{
    return threadAllocations;
}

extern "C"
{
    void* malloc(size_t size)
    {
        allocations.fetch_add(1, std::memory_order_relaxed);
        ++threadAllocations;
        return __libc_malloc(size);
    }

    void* calloc(size_t count, size_t size)
    {
        allocations.fetch_add(1, std::memory_order_relaxed);
        ++threadAllocations;
        return __libc_calloc(count, size);
    }

    // Growing or moving a block counts as an allocation; shrinking in place
    // cannot be told apart from outside, so every call counts.
    void* realloc(void* block, size_t size)
    {
        allocations.fetch_add(1, std::memory_order_relaxed);
        ++threadAllocations;
        return __libc_realloc(block, size);
    }
}
