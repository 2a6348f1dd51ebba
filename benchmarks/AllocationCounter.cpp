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
    void __libc_free(void* block);
    size_t malloc_usable_size(void* block);
}

namespace
{
std::atomic<long long> allocations{0};
// Constant-initialised and in the executable itself, so reaching it never allocates.
thread_local long long threadAllocations = 0;
thread_local long long threadBytes = 0;
thread_local long long threadLiveBytes = 0;

void* Live(void* block)
{
    if (block != nullptr)
        threadLiveBytes += (long long)malloc_usable_size(block);
    return block;
}
} // namespace

long long AllocationCount() noexcept
{
    return allocations.load(std::memory_order_relaxed);
}

long long AllocationCountOnThisThread() noexcept
{
    return threadAllocations;
}

long long AllocatedBytesOnThisThread() noexcept
{
    return threadBytes;
}

long long LiveBytesOnThisThread() noexcept
{
    return threadLiveBytes;
}

extern "C"
{
    void* malloc(size_t size)
    {
        allocations.fetch_add(1, std::memory_order_relaxed);
        ++threadAllocations;
        threadBytes += (long long)size;
        return Live(__libc_malloc(size));
    }

    void* calloc(size_t count, size_t size)
    {
        allocations.fetch_add(1, std::memory_order_relaxed);
        ++threadAllocations;
        threadBytes += (long long)(count * size);
        return Live(__libc_calloc(count, size));
    }

    // Growing or moving a block counts as an allocation; shrinking in place
    // cannot be told apart from outside, so every call counts.
    void* realloc(void* block, size_t size)
    {
        allocations.fetch_add(1, std::memory_order_relaxed);
        ++threadAllocations;
        threadBytes += (long long)size;
        if (block != nullptr)
            threadLiveBytes -= (long long)malloc_usable_size(block);
        return Live(__libc_realloc(block, size));
    }

    // A block freed on another thread than the one that allocated it moves the
    // balance of both; a piece of work measured on one thread keeps to it.
    void free(void* block)
    {
        if (block != nullptr)
            threadLiveBytes -= (long long)malloc_usable_size(block);
        __libc_free(block);
    }
}
