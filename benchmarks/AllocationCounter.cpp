// Kept in a translation unit of its own, apart from the code that allocates.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
    std::atomic<long long> allocations { 0 };
}

long long AllocationCount() noexcept
{
    return allocations.load();
}

// The library's operator delete releases with free(), which matches.
void* operator new (std::size_t size)
{
    ++allocations;

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}
