#pragma once

/** Heap allocations (malloc, calloc, realloc, and operator new through them)
    made by the whole process since it started. Counting replaces the C
    allocator's entry points in the benchmark executable. */
long long AllocationCount() noexcept;

/** The same, made by the calling thread only: what the message thread allocates
    while the process's other threads (the framework's timer thread posting its
    messages, the meter receiver) go on beside it. */
long long AllocationCountOnThisThread() noexcept;

/** The bytes the calling thread asked the allocator for since it started (freed
    or not; a reallocation counts its new size): an upper bound of what a piece
    of work keeps. */
long long AllocatedBytesOnThisThread() noexcept;

/** The bytes allocated less the bytes freed by the calling thread since it
    started (as the allocator rounds them): what a piece of work keeps. */
long long LiveBytesOnThisThread() noexcept;
